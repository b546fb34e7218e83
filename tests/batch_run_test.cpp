// talverine-batch end to end: the real batch program over manifests built on the example
// season, each run compared with a lone talverine run of the same directory.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>

#include "batch/csv.h"
#include "batch/manifest.h"
#include "tests/example_inputs.h"
#include "tests/run_fixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using tv::example::readFile;
using tv::fixture::TempDir;

struct BatchRun {
  int status = -1;
  std::string output;
};

BatchRun batch(const TempDir& dir, const std::string& args) {
  const std::string cmd = "cd '" + dir.path().string() + "' && '" TALVERINE_BATCH_BIN "' " + args +
                          " > .batch-out 2>&1";
  const int raw = std::system(cmd.c_str());
  BatchRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, dir.read(".batch-out")};
  fs::remove(dir / ".batch-out");
  return r;
}

// The example as base/ and a second weather year beside it.
void makeSite(const TempDir& dir) {
  fs::create_directories(dir / "base");
  for (const auto& e : fs::directory_iterator(tv::example::seasonDir()))
    fs::copy_file(e.path(), dir / "base" / e.path().filename());
  // A cooler year: every temperature of the example two degrees lower.
  std::istringstream in(readFile(dir / "base" / "WEATHER.P"));
  std::string out, line;
  std::getline(in, line);
  out = line + "\n";
  while (std::getline(in, line)) {
    char buf[8];
    for (size_t at : {18u, 24u}) {
      std::snprintf(buf, sizeof buf, "%5.1f", std::stof(line.substr(at, 5)) - 2.0f);
      line.replace(at, 5, buf);
    }
    out += line + "\n";
  }
  dir.write("cool.P", out);
}

std::vector<std::vector<std::string>> rows(const std::string& csvText) {
  std::vector<std::vector<std::string>> r;
  for (auto& rec : tv::batch::parseCsv(csvText).records) r.push_back(rec.fields);
  return r;
}

std::map<std::string, std::string> rowOf(const std::string& csvText, const std::string& id) {
  const auto r = rows(csvText);
  for (const auto& row : r)
    if (row[0] == id) {
      std::map<std::string, std::string> m;
      for (size_t i = 0; i < row.size(); ++i) m[r[0][i]] = row[i];
      return m;
    }
  return {};
}

// Every file of two directories, byte for byte.
void expectSameFiles(const fs::path& a, const fs::path& b) {
  std::set<std::string> names;
  for (const auto& d : {a, b})
    for (const auto& e : fs::directory_iterator(d)) names.insert(e.path().filename());
  for (const auto& n : names) {
    ASSERT_TRUE(fs::exists(a / n) && fs::exists(b / n)) << n << " is not in both " << a;
    EXPECT_EQ(readFile(a / n), readFile(b / n)) << n << " differs in " << a;
  }
}

const char* kManifest =
    "id,base,IIRR,MAXIRR,file:WEATHER.P,KAVRIL\n"
    "example,base,,,,\n"
    "auto,base,5,30,,\n"
    "cool,base,,,cool.P,\n"
    "outside,base,7,,,\n"
    "racy,base,2,400,,\n"
    "kavril,base,,,,7\n";

TEST(BatchRun, EachRunIsALoneRunAndTheResultsAreItsReports) {
  TempDir dir("batch");
  makeSite(dir);
  dir.write("manifest.csv", kManifest);
  const auto r = batch(dir, "manifest.csv -o out -j 3 --daily");
  EXPECT_EQ(r.status, 1) << r.output;  // one run fails on its own
  // The base is never written.
  expectSameFiles(dir / "base", tv::example::seasonDir());

  // Each run's directory holds exactly what a lone run of the same inputs writes.
  const std::pair<const char*, std::map<std::string, std::string>> lone[] = {
      {"example", {}},
      {"auto", {{"IIRR", "5"}, {"MAXIRR", "30."}}},
      {"cool", {}},
      {"outside", {{"IIRR", "7"}}},
      {"kavril", {{"KAVRIL", "7"}}}};
  for (const auto& [id, keywords] : lone) {
    TempDir one("lone");
    tv::example::prepare(one.path(), keywords);
    if (std::string(id) == "cool")
      fs::copy_file(dir / "cool.P", one / "WEATHER.P", fs::copy_options::overwrite_existing);
    const auto lr = tv::fixture::runTalverine(one);
    expectSameFiles(dir / "out" / "runs" / id, one.path());
    EXPECT_EQ(readFile(dir / "out" / "logs" / (std::string(id) + ".txt")), lr.output) << id;
  }

  const std::string runs = readFile(dir / "out" / "runs.csv");
  const auto all = rows(runs);
  ASSERT_EQ(all.size(), 7u);
  EXPECT_EQ(all[1][0], "example");  // manifest order
  EXPECT_EQ(all[5][0], "racy");
  EXPECT_EQ(all[6][0], "kavril");
  // The example season, as its OUT1 and reports give it.
  const auto ex = rowOf(runs, "example");
  const std::map<std::string, std::string> expected = {{"status", "ok"},
                                                       {"exit_status", "0"},
                                                       {"message", ""},
                                                       {"seasons", "1"},
                                                       {"days", "144"},
                                                       {"last_day", "258"},
                                                       {"sowing_day", "121"},
                                                       {"germination_day", "121"},
                                                       {"emergence_day", "145"},
                                                       {"tuber_initiation_day", "172"},
                                                       {"maturity_day", "258"},
                                                       {"max_lai", "4.76"},
                                                       {"fresh_yield_kg_ha", "49866.61"},
                                                       {"dry_yield_kg_ha", "9973"},
                                                       {"biomass_kg_ha", "12943"},
                                                       {"plant_n_uptake_kg_ha", "175.3"},
                                                       {"irrigation_mm", "285"},
                                                       {"irrigations", "9"},
                                                       {"fertiliser_kg_ha", "150"},
                                                       {"fertilisations", "2"},
                                                       {"drainage_mm", "176.19"},
                                                       {"leaching_kg_ha", "25.34"},
                                                       {"root_depth_m", "0.749"},
                                                       {"pred_maturity_date", "259"},
                                                       {"obs_maturity_date", "258"},
                                                       {"pred_fresh_yield_t_ha", "49.9"},
                                                       {"obs_fresh_yield_t_ha", "47"},
                                                       {"obs_tubers_plant", "8"},
                                                       {"pred_tuber_n_pct", "1.11"},
                                                       {"obs_tuber_n_pct", "1.35"}};
  for (const auto& [col, value] : expected) EXPECT_EQ(ex.at(col), value) << col;
  // A keyword out of its bounds is that run's own failure, with the program's words.
  const auto out = rowOf(runs, "outside");
  EXPECT_EQ(out.at("status"), "failed");
  EXPECT_EQ(out.at("exit_status"), "1");
  EXPECT_EQ(out.at("message"), "Fatal error reading IPARM.P.  Please refer to POT.ERR");
  EXPECT_EQ(out.at("days"), "");
  EXPECT_EQ(rowOf(runs, "auto").at("status"), "ok");
  EXPECT_EQ(rowOf(runs, "cool").at("status"), "ok");
  EXPECT_NE(rowOf(runs, "cool").at("fresh_yield_kg_ha"), ex.at("fresh_yield_kg_ha"));
  // With outside-network output the stages come from OUT1's phenology table and the totals
  // from the OUT5 season record (whole mm); OUT1 has no run summary then.
  const auto kav = rowOf(runs, "kavril");
  for (const char* c : {"sowing_day", "germination_day", "emergence_day", "tuber_initiation_day",
                        "rapid_tuber_growth_day", "maturity_day", "irrigations", "fertiliser_kg_ha",
                        "fertilisations", "dry_yield_kg_ha", "max_lai"})
    EXPECT_EQ(kav.at(c), ex.at(c)) << c;
  EXPECT_EQ(kav.at("irrigation_mm"), "285");
  EXPECT_EQ(kav.at("days"), "");

  // daily.csv: one row per report line, the reports' own numbers.
  const auto daily = rows(readFile(dir / "out" / "daily.csv"));
  const auto& head = daily[0];
  auto col = [&](const char* name) {
    return static_cast<size_t>(std::find(head.begin(), head.end(), name) - head.begin());
  };
  size_t exampleRows = 0;
  for (const auto& d : daily) {
    if (d[0] != "example") continue;
    ++exampleRows;
    if (d[col("DAY")] == "116") {
      // REPORT2: " 116  0.0  3.5  3.6  14.3 11.90  4.40 14.80  0.000.210.28..."; no crop line.
      EXPECT_EQ(d[col("day_number")], "1");
      EXPECT_EQ(d[col("ET")], "3.5");
      EXPECT_EQ(d[col("RAIN")], "14.8");
      EXPECT_EQ(d[col("SW1")], "0.21");
      EXPECT_EQ(d[col("LAI")], "");
      EXPECT_EQ(d[col("LAYER10")], "0");
    }
    if (d[col("DAY")] == "258") {
      EXPECT_EQ(d[col("day_number")], "143");
      EXPECT_EQ(d[col("S")], "3");
      EXPECT_EQ(d[col("TUBRWT")], "221.6");
      EXPECT_EQ(d[col("TDRAIN")], "176.19");
    }
  }
  EXPECT_EQ(exampleRows, 144u);  // days 116 to 259
}

TEST(BatchRun, RefusesABadManifestBeforeAnyRunAndAnOutputFolderInUse) {
  TempDir dir("batch");
  makeSite(dir);
  dir.write("bad.csv", "id,base,IIRR\na,base,5\nb,base,x\n");
  auto r = batch(dir, "bad.csv -o out");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("bad.csv line 3: column IIRR: \"x\" is not an integer"),
            std::string::npos)
      << r.output;
  EXPECT_FALSE(fs::exists(dir / "out"));

  dir.write("one.csv", "id,base\na,base\n");
  ASSERT_EQ(batch(dir, "one.csv -o out -q").status, 0);
  r = batch(dir, "one.csv -o out");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("already holds the results of a batch"), std::string::npos);
  dir.write("out/mine.txt", "kept");
  EXPECT_EQ(batch(dir, "one.csv -o out -q --force").status, 0);
  EXPECT_EQ(dir.read("out/mine.txt"), "kept");  // --force removes only the batch's own
  r = batch(dir, "kept.csv -o out2 --resume");
  EXPECT_EQ(r.status, 2);
  // An output folder where the inputs live would overwrite them (and --force delete them).
  dir.write("manifest.csv", "id,base\na,base\n");
  r = batch(dir, "manifest.csv -o . --force");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("holds the manifest itself"), std::string::npos) << r.output;
  EXPECT_EQ(dir.read("manifest.csv"), "id,base\na,base\n");
  r = batch(dir, "manifest.csv -o base");
  EXPECT_NE(r.output.find("is the base directory of run a"), std::string::npos) << r.output;
  expectSameFiles(dir / "base", tv::example::seasonDir());
}

// An output folder that cannot take a run's record (a full disk; here a folder in the way of
// the file) stops the batch; the message names that record first, then runs.csv.
TEST(BatchRun, AnOutputFolderThatFailsNamesTheFirstFailure) {
  TempDir dir("batch");
  makeSite(dir);
  dir.write("m.csv", "id,base\na,base\nb,base\n");
  ASSERT_EQ(batch(dir, "m.csv -o out -q").status, 0);
  fs::remove(dir / "out" / "records" / "runs" / "b.csv");
  for (const char* blocked : {"records/runs/b.csv.tmp", "runs.csv.tmp"})
    fs::create_directories(dir / "out" / blocked / "x");
  const auto r = batch(dir, "m.csv -o out -q --resume");
  EXPECT_EQ(r.status, 2);
  const size_t record = r.output.find("cannot write out/records/runs/b.csv.tmp: ");
  EXPECT_EQ(record, r.output.find("talverine-batch: ") + 17) << r.output;
  EXPECT_NE(r.output.find("; then cannot write", record), std::string::npos) << r.output;
}

TEST(BatchRun, ShardsMergedAreTheOneMachineRun) {
  TempDir dir("batch");
  makeSite(dir);
  dir.write("manifest.csv", kManifest);
  batch(dir, "manifest.csv -o whole -q --daily");
  for (int i = 0; i < 3; ++i)
    batch(dir, "manifest.csv -o part" + std::to_string(i) + " -q --daily --shard " +
                   std::to_string(i) + "/3");
  EXPECT_EQ(rows(readFile(dir / "part1" / "runs.csv")).size(),
            3u);  // header, rows 2 and 5 of the manifest
  auto r = batch(dir, "--merge part2 part0 part1 -o merged -q");
  EXPECT_EQ(r.status, 1);  // the failed run is merged as failed
  EXPECT_EQ(readFile(dir / "merged" / "runs.csv"), readFile(dir / "whole" / "runs.csv"));
  EXPECT_EQ(readFile(dir / "merged" / "daily.csv"), readFile(dir / "whole" / "daily.csv"));
  // A shard left out is named.
  r = batch(dir, "--merge part0 part1 -o merged2");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("2 runs of the manifest are in no folder: cool kavril"),
            std::string::npos)
      << r.output;
  // --prune keeps the rows and logs, and the files of the failed run only.
  batch(dir, "manifest.csv -o pruned -q --daily --prune");
  EXPECT_EQ(readFile(dir / "pruned" / "runs.csv"), readFile(dir / "whole" / "runs.csv"));
  EXPECT_EQ(readFile(dir / "pruned" / "daily.csv"), readFile(dir / "whole" / "daily.csv"));
  EXPECT_TRUE(fs::exists(dir / "pruned" / "runs" / "outside" / "POT.ERR"));
  EXPECT_FALSE(fs::exists(dir / "pruned" / "runs" / "example"));
  EXPECT_TRUE(fs::exists(dir / "pruned" / "logs" / "example.txt"));
  r = batch(dir, "--merge part0 part0 -o merged3");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("run example is in both"), std::string::npos) << r.output;
}

// Report lines every seventh day only bracket the stage changes: no stage day is taken from
// them; the season summary's values stay.
TEST(BatchRun, ReportsOfEverySeventhDayGiveNoStageDays) {
  TempDir dir("batch");
  makeSite(dir);
  dir.write("m.csv", "id,base,OUTPUT_FREQUENCY,REP_FREQ\nweekly,base,7,11\n");
  ASSERT_EQ(batch(dir, "m.csv -o out -q --daily").status, 0);
  const auto r = rowOf(readFile(dir / "out" / "runs.csv"), "weekly");
  for (const char* c : {"germination_day", "emergence_day", "tuber_initiation_day",
                        "rapid_tuber_growth_day", "maturity_day"})
    EXPECT_EQ(r.at(c), "") << c;
  EXPECT_EQ(r.at("sowing_day"), "121");
  EXPECT_EQ(r.at("pred_tuber_growth_day"), "172");
  EXPECT_EQ(r.at("max_lai"), "4.76");
  // daily.csv: days 1, 8, 15, ... of the season, through the repeated headers.
  const auto daily = rows(readFile(dir / "out" / "daily.csv"));
  ASSERT_GE(daily.size(), 4u);
  EXPECT_EQ(daily[1][3], "116");
  EXPECT_EQ(daily[2][3], "123");
  EXPECT_EQ(daily[2][4], "8");
  EXPECT_EQ(daily.size(), 22u);  // header and 21 lines: days 1 to 141 of 144
}

// Ids that only a suffix tells apart keep their own records.
TEST(BatchRun, IdsThatDifferByASuffixKeepTheirOwnRows) {
  TempDir dir("batch");
  makeSite(dir);
  dir.write("m.csv", "id,base,IIRR\na,base,\na.daily,base,5\n");
  ASSERT_EQ(batch(dir, "m.csv -o out -q --daily").status, 0);
  const auto runs = readFile(dir / "out" / "runs.csv");
  EXPECT_EQ(rowOf(runs, "a").at("irrigations"), "9");
  EXPECT_EQ(rowOf(runs, "a.daily").at("irrigations"), "5");
  size_t a = 0, b = 0;
  for (const auto& d : rows(readFile(dir / "out" / "daily.csv"))) {
    a += d[0] == "a";
    b += d[0] == "a.daily";
  }
  EXPECT_EQ(a, 144u);
  EXPECT_EQ(b, 144u);
}

// A season program that crashes on the rows whose keyword file asks for automatic irrigation
// and runs the real one otherwise.
TEST(BatchRun, ACrashingSeasonIsRecordedAndTheOthersGoOn) {
  TempDir dir("batch");
  makeSite(dir);
  dir.write("crashy.sh", std::string("#!/bin/sh\ngrep -q 'IIRR = 5' IPARM.P && kill -SEGV $$\n"
                                     "exec '") +
                             TALVERINE_BIN + "'\n");
  fs::permissions(dir / "crashy.sh", fs::perms::owner_all);
  dir.write("manifest.csv", kManifest);
  const auto r = batch(dir, "manifest.csv -o out -q --talverine ./crashy.sh");
  EXPECT_EQ(r.status, 1);
  const std::string runs = readFile(dir / "out" / "runs.csv");
  EXPECT_EQ(rowOf(runs, "auto").at("message"), "killed by signal 11 (Segmentation fault)");
  EXPECT_EQ(rowOf(runs, "auto").at("exit_status"), "139");
  EXPECT_EQ(rowOf(runs, "example").at("fresh_yield_kg_ha"), "49866.61");
  EXPECT_EQ(rowOf(runs, "racy").at("status"), "ok");
  // A program that cannot be started at all: every run failed, with no exit status.
  dir.write("nowhere.sh", "#!/no/such/interpreter\n");
  fs::permissions(dir / "nowhere.sh", fs::perms::owner_all);
  EXPECT_EQ(batch(dir, "manifest.csv -o out2 -q --talverine ./nowhere.sh").status, 1);
  const auto none = rowOf(readFile(dir / "out2" / "runs.csv"), "example");
  EXPECT_EQ(none.at("status"), "failed");
  EXPECT_EQ(none.at("exit_status"), "");
  EXPECT_EQ(none.at("message").substr(0, 13), "cannot start ");
}

// A huge -j where the system gives fewer threads than asked (here a user's limit of 40
// processes, threads counted): the batch runs with the workers it could start and leaves room
// for their seasons; every season succeeds. Root is not held by the limit, so the batch runs
// as another user.
TEST(BatchRun, AHugeJobCountRunsWithTheThreadsTheSystemGives) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the leak checker at each season's end needs a process of its own";
#endif
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run the batch as another user";
  TempDir dir("batch");
  makeSite(dir);
  std::string m = "id,base\n";
  for (int i = 0; i < 60; ++i) m += "r" + std::to_string(i) + ",base\n";
  dir.write("m.csv", m);
  fs::permissions(dir.path(), fs::perms::all);
  // A user id of its own, so that no other process (another copy of this test) counts.
  const std::string uid = std::to_string(200000 + getpid() % 100000);
  const std::string as = "setpriv --reuid=" + uid + " --regid=" + uid + " --clear-groups ";
  const std::string self = "'" TALVERINE_BATCH_BIN "' --version > /dev/null 2>&1";
  if (std::system((as + self).c_str()) != 0)
    GTEST_SKIP() << "another user cannot run the batch here";
  const std::string cmd = "cd '" + dir.path().string() + "' && " + as +
                          "prlimit --nproc=40 '" TALVERINE_BATCH_BIN
                          "' m.csv -o out -j 4096 > .batch-out 2>&1";
  const int raw = std::system(cmd.c_str());
  const std::string said = dir.read(".batch-out");
  ASSERT_TRUE(WIFEXITED(raw)) << said;
  EXPECT_EQ(WEXITSTATUS(raw), 0) << said;
  EXPECT_NE(said.find("worker threads could be started"), std::string::npos) << said;
  const auto all = rows(readFile(dir / "out" / "runs.csv"));
  ASSERT_EQ(all.size(), 61u);
  for (size_t i = 1; i < all.size(); ++i) EXPECT_EQ(all[i][1], "ok") << all[i][0];
}

// Many rows of the example, for a batch that takes long enough to be interrupted.
std::string longManifest(int n) {
  std::string m = "id,base,NMML\n";
  for (int i = 0; i < n; ++i)
    m += "r" + std::to_string(i) + ",base," + std::to_string(60 + i) + "\n";
  return m;
}

pid_t startBatch(const TempDir& dir, const std::string& out) {
  const std::string manifest = (dir / "long.csv").string(), o = (dir / out).string();
  const char* argv[] = {
      TALVERINE_BATCH_BIN, manifest.c_str(), "-o", o.c_str(), "-j", "2", "-q", nullptr};
  pid_t pid = 0;
  posix_spawn(&pid, TALVERINE_BATCH_BIN, nullptr, nullptr, const_cast<char**>(argv), environ);
  return pid;
}

size_t records(const fs::path& dir) {
  std::error_code ec;
  size_t n = 0;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".csv") ++n;
  return n;
}

TEST(BatchRun, AnInterruptedBatchKeepsItsFinishedRunsAndResumeCompletesIt) {
  TempDir dir("batch");
  makeSite(dir);
  dir.write("long.csv", longManifest(150));
  batch(dir, "long.csv -o whole -q");
  for (const int sig : {SIGINT, SIGKILL}) {
    const std::string out = sig == SIGINT ? "cut" : "killed";
    const pid_t pid = startBatch(dir, out);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (records(dir / out / "records" / "runs") < 10 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    kill(pid, sig);
    int st = 0;
    waitpid(pid, &st, 0);
    const size_t kept = records(dir / out / "records" / "runs");
    if (sig == SIGINT) {
      ASSERT_TRUE(WIFEXITED(st));
      EXPECT_EQ(WEXITSTATUS(st), 128 + SIGINT);
      // runs.csv already holds the finished runs, in manifest order.
      EXPECT_EQ(rows(readFile(dir / out / "runs.csv")).size(), kept + 1);
    }
    EXPECT_LT(kept, 150u) << "the batch ended before the interrupt";
    const auto r = batch(dir, "long.csv -o " + out + " -q --resume");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(readFile(dir / out / "runs.csv"), readFile(dir / "whole" / "runs.csv"));
    // The finished runs were not run again.
    EXPECT_EQ(records(dir / out / "records" / "runs"), 150u);
  }
  // Resume with another manifest is refused.
  dir.write("other.csv", longManifest(3));
  EXPECT_EQ(batch(dir, "other.csv -o cut --resume").status, 2);
}

}  // namespace

namespace {

// The example ensemble's generator builds on the example generator: its base is the bundled
// season and its 2023 weather the bundled weather, and every run of its manifest is valid.
TEST(BatchExample, TheEnsembleIsBuiltOnTheBundledSeason) {
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  TempDir dir("ensemble");
  const std::string cmd = "python3 '" TALVERINE_SOURCE_DIR "/examples/ensemble/generate.py' '" +
                          (dir / "e").string() + "' > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  expectSameFiles(dir / "e" / "base", tv::example::seasonDir());
  EXPECT_EQ(readFile(dir / "e" / "weather" / "WEATHER_2023.P"),
            readFile(tv::example::seasonDir() / "WEATHER.P"));
  EXPECT_NE(readFile(dir / "e" / "weather" / "WEATHER_2014.P").find("GRVL2014  1 "),
            std::string::npos);
  const auto m = tv::batch::readManifest(dir / "e" / "manifest.csv");
  EXPECT_EQ(m.runs.size(), 120u);
  EXPECT_EQ(m.runs.front().id, "y2014-irrigated-n050-late");
}

}  // namespace

namespace {

// An invocation with a batch of treatments simulates several seasons: runs.csv counts them and
// gives the last one's values (the example experiment's ninth treatment, as its OUT1 and OUT5
// show it).
TEST(BatchRun, ABatchOfTreatmentsGivesItsSeasonCountAndTheLastSeason) {
  TempDir dir("batch");
  dir.write("exp.csv", "id,base\nexp," TALVERINE_SOURCE_DIR "/examples/experiment\n");
  ASSERT_EQ(batch(dir, "exp.csv -o out -q").status, 0);
  const auto r = rowOf(readFile(dir / "out" / "runs.csv"), "exp");
  const std::map<std::string, std::string> expected = {{"seasons", "9"},
                                                       {"sowing_day", "130"},
                                                       {"emergence_day", "174"},
                                                       {"tuber_initiation_day", "198"},
                                                       {"maturity_day", "245"},
                                                       {"max_lai", "3.01"},
                                                       {"dry_yield_kg_ha", "5632"},
                                                       {"obs_dry_yield_kg_ha", "6900"},
                                                       {"pred_maturity_date", "246"},
                                                       {"irrigations", "0"},
                                                       {"fertiliser_kg_ha", "150"},
                                                       {"days", ""}};
  for (const auto& [col, value] : expected) EXPECT_EQ(r.at(col), value) << col;
}

}  // namespace
