// Batch runs of the example experiment through the real program: a run of a batch is the
// same season as that treatment run alone, and as a run without selection on the working
// files it extracted; a failed selection ends the program with status 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/fixed.h"
#include "tests/example_inputs.h"
#include "tests/run_fixture.h"

namespace {

namespace fs = std::filesystem;
using tv::fixture::TempDir;

const char* kReports[] = {"REPORT1.POT", "REPORT2.POT", "REPORT3.POT", "REPORT4.POT", "REPORT5.POT",
                          "OUT1",        "OUT2",        "OUT3",        "OUT4"};

using Files = std::map<std::string, std::string>;

Files outputsOf(const TempDir& dir) {
  Files f;
  for (const char* name : kReports) f[name] = dir.read(name);
  f["OUT5"] = dir.read("OUT5");
  return f;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::string joined(const std::vector<std::string>& lines, size_t from = 0) {
  std::string text;
  for (size_t i = from; i < lines.size(); ++i) text += lines[i] + "\n";
  return text;
}

void prepare(const TempDir& dir, std::map<std::string, std::string> keywords,
             const std::vector<std::pair<int, int>>& runs) {
  keywords.emplace("REP_DAILY", "31");
  tv::example::prepare(dir.path(), keywords, "experiment");
  std::string batch = "RUNS OF THE TEST\n";
  for (const auto& [e, t] : runs) batch += tv::fx::I(e, 4) + tv::fx::I(t, 4) + "\n";
  dir.write("BATCH.P", batch + "   0   0\n");
}

// A run alone is run 1 of its invocation; in the batch it is run k: its run header's first
// line and the counter in its run title (columns 42-44) say so.
std::string asRun(const std::string& text, int k) {
  std::string out;
  for (std::string line : linesOf(text)) {
    if (line == " RUN  1") line = " RUN" + tv::fx::I(k, 3);
    if (line.rfind("PT:", 0) == 0 && line.size() >= 108)
      line.replace(line.size() - 108 + 41, 3, tv::fx::I(k, 3));
    out += line + "\n";
  }
  return out;
}

struct BatchCase {
  const char* name;
  std::map<std::string, std::string> keywords;
  std::vector<std::pair<int, int>> runs;
};

void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

class SelectBatch : public ::testing::TestWithParam<BatchCase> {};

TEST_P(SelectBatch, EachRunIsItsTreatmentAloneAndTheRunOnItsWorkingFiles) {
  const BatchCase& c = GetParam();
  TempDir batchDir("selbatch");
  prepare(batchDir, c.keywords, c.runs);
  const auto all = tv::fixture::runTalverine(batchDir);
  ASSERT_EQ(all.status, 0) << all.output;
  const Files batch = outputsOf(batchDir);

  Files expected;
  std::vector<std::string> seasonLines;  // OUT5 records of the runs
  for (size_t k = 0; k < c.runs.size(); ++k) {
    TempDir alone("selalone");
    prepare(alone, c.keywords, {c.runs[k]});
    const auto one = tv::fixture::runTalverine(alone);
    ASSERT_EQ(one.status, 0) << one.output;
    const Files files = outputsOf(alone);
    for (const char* name : kReports) expected[name] += asRun(files.at(name), int(k) + 1);
    const auto out5 = linesOf(asRun(files.at("OUT5"), int(k) + 1));
    ASSERT_EQ(out5.size(), 3u);
    if (k == 0) expected["OUT5"] = joined({out5[0], out5[1]});
    expected["OUT5"] += out5[2] + "\n";

    // The same season without selection, on the working files this run extracted: the
    // daily reports are the same, OUT1-OUT4 lack only the experiment line and run header.
    alone.write("IPARM.P", tv::example::setKeywords(alone.read("IPARM.P"), {{"SELECT", "0"}}));
    const auto plain = tv::fixture::runTalverine(alone);
    ASSERT_EQ(plain.status, 0) << plain.output;
    for (int r = 1; r <= 5; ++r) {
      const std::string name = "REPORT" + std::to_string(r) + ".POT";
      EXPECT_EQ(alone.read(name), files.at(name)) << name << " of run " << k + 1;
    }
    EXPECT_EQ(alone.read("OUT1"), joined(linesOf(files.at("OUT1")), 8)) << "run " << k + 1;
    EXPECT_EQ(alone.read("OUT2"), joined(linesOf(files.at("OUT2")), 7)) << "run " << k + 1;
  }
  for (const auto& [name, text] : expected) EXPECT_EQ(batch.at(name), text) << name;
}

const BatchCase kBatchCases[] = {
    // Every treatment of both trials: several soils, varieties, nitrogen rates, scheduled,
    // automatic and no irrigation, each treatment's own irrigation option (IIRR = -1).
    {"experiment", {}, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}},
    // Forecast mode switches irrigation and nitrogen to automatic on day 200 of each season;
    // the next season starts from the schedules again. The same treatment twice, too.
    {"forecast", {{"FORECAST", "200"}, {"IIRR", "2"}}, {{1, 1}, {2, 1}, {1, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SelectBatch, ::testing::ValuesIn(kBatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SelectRuns, AFailedSelectionEndsTheProgramAndKeepsTheLastRunsFiles) {
  TempDir dir("selfail");
  prepare(dir, {}, {{1, 4}, {2, 9}, {1, 1}});
  const auto run = tv::fixture::runTalverine(dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("Selected Treatment not found in reading Treatment file, IE= 5"),
            std::string::npos)
      << run.output;
  // The working files are those of the first run (trial 1, treatment 4: variety 2).
  EXPECT_EQ(dir.read("GENETICS.P").substr(0, 20), "   2 EXAMPLE EARLY  ");
  EXPECT_EQ(linesOf(dir.read("OUT1"))[0], " EXP= 1 TRT= 4 SOIL=  1 VARIETY=  2");
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

TEST(SelectRuns, WithoutBatchFileTheMenusChooseUntil99) {
  TempDir dir("selnobatch");
  tv::example::prepare(dir.path(), {}, "experiment");
  fs::remove(dir / "BATCH.P");
  const auto run = tv::fixture::runTalverine(dir, "1\n2\n2\n4\n99\n");
  EXPECT_EQ(run.status, 0) << run.output;
  std::vector<std::string> experiments;
  for (const auto& l : linesOf(dir.read("OUT1")))
    if (l.rfind(" EXP=", 0) == 0) experiments.push_back(l);
  EXPECT_EQ(experiments, (std::vector<std::string>{" EXP= 1 TRT= 2 SOIL=  1 VARIETY=  1",
                                                   " EXP= 2 TRT=22 SOIL=  2 VARIETY=  3"}));
  EXPECT_EQ(linesOf(run.output).back(),
            std::string(11, ' ') + "Enter Option: Stop - Program terminated.");
}

TEST(SelectRuns, TheEndOfConsoleInputStopsTheMenus) {
  TempDir dir("seleof");
  tv::example::prepare(dir.path(), {{"BATCH", "0"}}, "experiment");
  const auto run = tv::fixture::runTalverine(dir, "1\n1\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("the experiment selection menu"), std::string::npos) << run.output;
  EXPECT_NE(dir.read("OUT1").find(" EXP= 1 TRT= 1"), std::string::npos);
}

// The committed example experiment is exactly what the generator writes.
TEST(ExampleExperiment, CommittedFilesAreTheGeneratorsOutput) {
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  TempDir dir("selgen");
  const fs::path script = fs::path(TALVERINE_SOURCE_DIR) / "examples" / "generate.py";
  const std::string cmd =
      "python3 '" + script.string() + "' --experiment '" + dir.path().string() + "' > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::set<std::string> written, committed;
  for (const auto& e : fs::directory_iterator(dir.path())) written.insert(e.path().filename());
  for (const auto& e : fs::directory_iterator(tv::example::exampleDir("experiment")))
    committed.insert(e.path().filename());
  EXPECT_EQ(written, committed);
  for (const std::string& name : written)
    EXPECT_EQ(dir.read(name), tv::example::readFile(tv::example::exampleDir("experiment") / name))
        << name;
}

}  // namespace
