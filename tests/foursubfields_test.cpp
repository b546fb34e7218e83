// Several sub-fields with the sprinkler model and runoff redistribution: the bundled
// four-sub-field example end to end (golden files, the real program under a faked system
// clock and in-process with the clock fixed), sub-fields in step, the water balance of the
// runoff exchange every day, area-weighted results, and the mended rules for later sub-fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "capacity.h"
#include "common/fixed.h"
#include "irrigation/irrigation.h"
#include "model/water.h"
#include "tests/example_inputs.h"
#include "tests/run_fixture.h"
#include "tests/water_fixture.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using fixture::TempDir;

const fs::path kExample = fs::path(TALVERINE_SOURCE_DIR) / "examples" / "subfields";
const fs::path kGolden = fs::path(TALVERINE_SOURCE_DIR) / "tests" / "golden" / "subfields";
const DosTime kFixed{13, 5, 7, 0};  // the sprinkler seed 47107

bool updating() {
  const char* v = std::getenv("TALVERINE_UPDATE_GOLDEN");
  return v != nullptr && std::string(v) == "1";
}

std::set<std::string> copyExample(const TempDir& dir) {
  dir.copyFrom(kExample);
  fs::remove(dir / "run.mk");
  std::set<std::string> inputs;
  for (const auto& e : fs::directory_iterator(dir.path())) inputs.insert(e.path().filename());
  return inputs;
}

// The files a run wrote (the keyword echo aside).
std::map<std::string, std::string> written(const TempDir& dir, const std::set<std::string>& in) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    const std::string name = e.path().filename();
    if (!in.count(name) && name != "POT.LIS" && name[0] != '.') files[name] = dir.read(name);
  }
  return files;
}

std::map<std::string, std::string> golden() {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(kGolden))
    if (e.is_regular_file() && e.path().filename() != "README.md")
      files[e.path().filename()] = example::readFile(e.path());
  return files;
}

void expectGolden(const std::map<std::string, std::string>& actual, const char* how) {
  const auto expected = golden();
  for (const auto& [name, text] : expected) {
    const auto a = actual.find(name);
    if (a == actual.end()) {
      ADD_FAILURE() << how << ": no " << name;
    } else {
      EXPECT_TRUE(a->second == text)
          << how << ": " << name << " differs from tests/golden/subfields/" << name;
    }
  }
  for (const auto& [name, text] : actual)
    EXPECT_TRUE(expected.count(name)) << how << " wrote " << name << ", which has no golden copy";
}

// The real program with the system clock faked to 13:05:07: the sprinkler seed is the clock's
// seconds since midnight, so the season is the same every time.
TEST(FourSubFields, ExampleSeasonThroughTheProgramUnderAFakedClock) {
  if (NF < 4) GTEST_SKIP() << "needs a build with NF >= 4";
  if (std::system("command -v faketime >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "faketime is not installed";
  TempDir dir("subfields_bin");
  const auto inputs = copyExample(dir);
  dir.write(".stdin", "");
  const std::string cmd = "cd '" + dir.path().string() + "' && faketime '2027-01-02 13:05:07' '" +
                          TALVERINE_BIN + "' < .stdin > .console 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << dir.read(".console");
  const auto files = written(dir, inputs);
  if (updating()) {
    fs::create_directories(kGolden);
    for (const auto& [name, text] : files) example::writeFile(kGolden / name, text);
    GTEST_SKIP() << "golden copies written";
  }
  expectGolden(files, "the program under faketime");
}

// The same season in-process with the simulation's clock fixed at the same time.
TEST(FourSubFields, ExampleSeasonInProcessWithTheClockFixed) {
  if (NF < 4) GTEST_SKIP() << "needs a build with NF >= 4";
  if (updating()) GTEST_SKIP();
  TempDir dir("subfields_inproc");
  const auto inputs = copyExample(dir);
  example::Simulation sim(dir.path());
  sim.state().clock.fixed = kFixed;
  ASSERT_EQ(sim.run(), 0) << sim.screen();
  expectGolden(written(dir, inputs), "in-process");
}

// In step: every day of the exchange keeps the water; each sub-field's drainage and soil
// evaporation see the redistributed infiltration; the run's results are area-weighted.
TEST(FourSubFields, RunoffExchangeConservesWaterEveryDay) {
  if (NF < 4) GTEST_SKIP() << "needs a build with NF >= 4";
  TempDir dir("subfields_balance");
  copyExample(dir);
  example::Simulation sim(dir.path());
  State& s = sim.state();
  s.clock.fixed = kFixed;
  // Each sub-field's profile balance of the day: change = infiltration after the exchange -
  // drainage - soil evaporation - transpiration.
  const auto profileMM = [](const State& st) {
    double mm = 0;
    for (int32_t L = 1; L <= st.soil().NLAYERS; ++L)
      mm += double(st.soil().SW[L]) * st.soil().LAYTHK[L] * 10;
    return mm;
  };
  std::array<double, NF + 1> before{};
  int checked = 0;
  s.dayWatch = [&](const State& st, DayPoint p) {
    const size_t f = static_cast<size_t>(st.FIELD);
    if (p == DayPoint::START) before[f] = profileMM(st);
    if (p != DayPoint::WATER) return;
    const int32_t day = st.run().CURDAY;  // the day being simulated (before the advance)
    const RunoffLog& log = st.irr.runlog;
    const size_t d = static_cast<size_t>(day);
    ASSERT_EQ(log.SEEN[d], 1) << "day " << day;
    const Water& w = st.water();
    EXPECT_NEAR(w.INFILT, log.INF0[d][f] + log.DINF[d][f], 1e-4f)
        << "day " << day << " sub-field " << st.FIELD;
    EXPECT_EQ(w.RUNOFF, log.RUNF[d][f]) << "runoff keeps its value";
    const double transp = st.run().ISTAGE < 4 ? w.EP : 0.0;
    EXPECT_NEAR(profileMM(st) - before[f], w.INFILT - w.DRAIN - w.SOILEVAP - transp, 2e-3)
        << "day " << day << " sub-field " << st.FIELD;
    ++checked;
  };
  ASSERT_EQ(sim.run(), 0) << sim.screen();
  EXPECT_GT(checked, 4 * 100);

  const RunoffSettings& set = s.irr.roff;
  const RunoffLog& log = s.irr.runlog;
  int runoffDays = 0;
  for (int32_t day = 1; day <= NDAYS; ++day) {
    const size_t d = static_cast<size_t>(day);
    if (log.SEEN[d] == 0) continue;
    float runoff = 0, excess = 0, micro = 0, received = 0;
    for (size_t k = 1; k <= 4; ++k) {
      runoff += log.RUNF[d][k];
      const float e = std::max(log.RUNF[d][k] - set.MICRO[k], 0.0f);
      excess += e;
      micro += log.RUNF[d][k] - e;
      received += log.DINF[d][k];
    }
    // Received = micro-storage + macro-pores + ponded; runoff = received + off-field.
    EXPECT_NEAR(received, micro + (1 - set.POFF) * excess, 1e-4f) << "day " << day;
    EXPECT_NEAR(runoff, received + set.POFF * excess, 1e-4f) << "day " << day;
    if (runoff > 0) ++runoffDays;
  }
  EXPECT_GE(runoffDays, 2) << "the storm runs off";

  // Area-weighted results; costs and counts are sub-field 1's, the last day the latest.
  float yield = 0;
  int32_t last = 0;
  for (size_t k = 1; k <= 4; ++k) {
    yield += 0.25f * s.fields[k].res.YIELD;
    last = std::max(last, s.fields[k].res.LASTDAY);
  }
  EXPECT_NEAR(s.res.YIELD, yield, 1e-2f);
  EXPECT_EQ(s.res.LASTDAY, last);
  EXPECT_EQ(s.res.IRRCOUNT, s.fields[1].res.IRRCOUNT);
  EXPECT_EQ(s.res.WATCOST, s.fields[1].res.WATCOST);
}

// With the sprinkler model the day's net amounts average to the mean plus the drift, and
// REPORT9.POT's net columns are what reached each sub-field.
TEST(FourSubFields, NetAmountsAverageToTheMeanPlusTheDrift) {
  if (NF < 4) GTEST_SKIP() << "needs a build with NF >= 4";
  TempDir dir("subfields_net");
  copyExample(dir);
  example::Simulation sim(dir.path());
  State& s = sim.state();
  s.clock.fixed = kFixed;
  ASSERT_EQ(sim.run(), 0) << sim.screen();
  const IrrLog& log = s.irr.irrlog;
  const IrrSystem& sys = s.irr.sys;
  int days = 0;
  for (int32_t day = 1; day <= NDAYS; ++day) {
    const size_t d = static_cast<size_t>(day);
    if (log.FIRST[d] == 0) continue;
    ++days;
    const Weather& w = s.fields[1].wth;
    const float T = (w.TEMPX[d] + w.TEMPN[d]) / 2;
    float L = 0, V = 0;
    for (int32_t i = 1; i <= sys.NNOZ; ++i) {
      const SprayLoss one = SPRAYLOSS(w.WIND[d], sys.P[i], sys.D[i], T, w.RHUM[d]);
      L += sys.S[i] * one.L;
      V += sys.S[i] * one.V;
    }
    const float G = log.GROSS[d];
    const float target = G * (1 - L / 100) + G * L / 100 * V / 100;
    float sum = 0;
    for (size_t k = 1; k <= 4; ++k) sum += log.NET[d][k];
    EXPECT_NEAR(sum / 4, target, 1e-3f) << "day " << day;
  }
  EXPECT_EQ(days, 9);
}

// Sub-fields one after the other in an automatic season: each later sub-field irrigates and
// fertigates what sub-field 1 decided on each day (mended: read literally they irrigated the
// empty schedule and stopped with code 40 placing fertiliser of type 0).
TEST(FourSubFields, LaterSubFieldsFollowAutomaticIrrigationAndFertigation) {
  if (NF < 2) GTEST_SKIP() << "needs a build with NF >= 2";
  TempDir dir("subfields_auto");
  example::prepare(dir.path(), {{"NUM_FIELDS", "2"}, {"IIRR", "5"}, {"NNRR", "5"}});
  const std::string loam = example::readFile(example::seasonDir() / "SPROFILE.P");
  // The second block repeats the first profile (its surface line gives only SWCON).
  dir.write("SPROFILE.P", loam + loam);
  example::Simulation sim(dir.path());
  ASSERT_EQ(sim.run(), 0) << sim.screen();
  const State& s = sim.state();
  const SeasonResults &a = s.fields[1].res, &b = s.fields[2].res;
  EXPECT_GT(a.IRRCOUNT, 0);
  EXPECT_GT(a.NCOUNT, 0);
  EXPECT_EQ(b.IRRCOUNT, a.IRRCOUNT);
  EXPECT_EQ(b.IRRTOT, a.IRRTOT);
  EXPECT_EQ(b.NCOUNT, a.NCOUNT);
  EXPECT_EQ(b.NAPPL, a.NAPPL);
  // The same profile and the same water and nitrogen: the same season.
  EXPECT_EQ(b.YIELD, a.YIELD);
}

// A later sub-field irrigating on a day sub-field 1 did not runs the sprinkler model itself
// (mended: its efficiency was the table's 0, water paid for and none arriving).
TEST(SprayDay, LaterSubFieldAloneOnItsDayRunsTheModel) {
  if (NF < 2) GTEST_SKIP() << "needs a build with NF >= 2";
  State s;
  s.ik.NUM_FIELDS = 2;
  s.ik.IIRR = 2;
  s.ik.IRR_EFF_TYPE = 2;
  s.irr.sys.NNOZ = 1;
  s.irr.sys.DSTYP = 2;
  s.irr.sys.C0 = 1.0f;  // uniform application: both sub-fields get the mean plus the drift
  s.irr.sys.P[1] = 276.0f;
  s.irr.sys.D[1] = 0.5f;
  s.irr.sys.S[1] = 1.0f;
  s.mgt.IRRSCHED[200] = 30.0f;
  s.FIELD = 2;
  s.run().CURDAY = 200;
  s.run().IRRMODE = 2;
  s.wth().WIND[200] = 2.0f;
  s.wth().RHUM[200] = 50.0f;
  s.wth().TEMPX[200] = 26.0f;
  s.wth().TEMPN[200] = 14.0f;
  IRRIGATE(s, 2);
  const SprayLoss l = SPRAYLOSS(2.0f, 276.0f, 0.5f, 20.0f, 50.0f);
  EXPECT_NEAR(s.water().WATIN, 30.0f * (1 - l.L / 100 * (1 - l.V / 100)), 1e-4f);
  EXPECT_EQ(s.irr.irrlog.MODELRUN[200], 1);
  EXPECT_EQ(s.irr.irrlog.FIRST[200], 2);
}

// Runoff passed on from other sub-fields on a day without water input of its own enters the
// profile (mended: the drainage took water in only when the sub-field's own input was not 0,
// and the received runoff was lost).
TEST(RunoffReceived, EntersTheProfileWithoutOwnWaterInput) {
  State s = wfix::loam();
  s.run().DRAINSW = 0;
  s.water().WATIN = 0;
  s.water().INFILT = 6.0f;  // received from the other sub-fields
  const double before = wfix::profileMM(s);
  DRAINAGE(s);
  EXPECT_EQ(s.water().INFILREP, 6.0f);
  EXPECT_NEAR(wfix::profileMM(s) - before, 6.0 - s.water().DRAIN, 1e-4);
  EXPECT_GT(wfix::profileMM(s) - before, 5.0);
}

// REPORT9.POT with the fixed efficiency of the one-field example: every scheduled day, net =
// gross x EFFIRR.
TEST(IrrigationReport, FixedEfficiencyOneSubField) {
  TempDir dir("irrreport");
  example::prepare(dir.path(), {{"REP_IRREFF", "1"}, {"EFFIRR", "0.9"}});
  example::Simulation sim(dir.path());
  ASSERT_EQ(sim.run(), 0) << sim.screen();
  const std::string report = dir.read("REPORT9.POT");
  EXPECT_EQ(report.rfind("\n New Simulation\n\n        Gross   Net Water Applied by Sub-Field\n"
                         " Jdate Applied  Net 1\n --------------------\n",
                         0),
            0u)
      << report;
  EXPECT_NE(report.find("\n   160   25.00  22.50\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\n   167   35.00  31.50\n"), std::string::npos) << report;
}

// Resumes the season of `whole` from its dump of `day` in a new directory holding only the
// keyword file, the marked days, the dump and the observations (its clock at another time: the
// sprinkler generator comes from the dump): the irrigation and runoff reports are those of the
// uninterrupted season, and the daily report and OUT1 end as its.
void expectResumedAsTheWholeSeason(const TempDir& whole, const std::string& tag,
                                   const std::string& day) {
  TempDir again(tag);
  again.write("IPARM.P",
              example::setKeywords(whole.read("IPARM.P"), {{"USELOAD", "1"}, {"LOADDAY", day}}));
  for (const char* name : {"STOP.P", "DUMP.POT", "PRE.P"}) again.write(name, whole.read(name));
  {
    example::Simulation sim(again.path());
    sim.state().clock.fixed = DosTime{8, 0, 0, 0};
    ASSERT_EQ(sim.run(), 0) << sim.screen();
  }
  for (const char* name : {"REPORT8.POT", "REPORT9.POT"})
    EXPECT_TRUE(again.read(name) == whole.read(name)) << name;
  for (const char* name : {"REPORT2.POT", "OUT1"}) {
    const std::string all = whole.read(name), tail = again.read(name);
    ASSERT_FALSE(tail.empty()) << name;
    ASSERT_LE(tail.size(), all.size()) << name;
    EXPECT_TRUE(all.substr(all.size() - tail.size()) == tail) << name;
  }
}

// Sub-fields in step dumped on a marked day and resumed by a new invocation (its clock at
// another time: the sprinkler generator comes from the dump): the irrigation and runoff
// reports are those of the uninterrupted season, and the daily report and OUT1 end as its.
TEST(FourSubFields, InStepSeasonResumedFromADump) {
  if (NF < 4) GTEST_SKIP() << "needs a build with NF >= 4";
  TempDir whole("subfields_dump");
  copyExample(whole);
  const std::map<std::string, std::string> dumping = {{"DUMPFILE", "1"}};
  whole.write("IPARM.P", example::setKeywords(whole.read("IPARM.P"), dumping));
  whole.write("STOP.P", "Marked days\n 150\n 190\n  -1\n");
  {
    example::Simulation sim(whole.path());
    sim.state().clock.fixed = kFixed;
    ASSERT_EQ(sim.run(), 0) << sim.screen();
  }
  expectResumedAsTheWholeSeason(whole, "subfields_resume", "190");
}

// Sub-fields whose seasons end on different days (no observed maturity day to end them all
// together), and a storm of 90 mm on day 290, when only some are still growing: a finished
// sub-field takes part with no runoff of its own and keeps its macro-pore share and its place
// in the ponding order; what it receives is only reported, its season and results stay those
// it had; the run's last day and day count are the latest sub-field's.
TEST(FourSubFields, SubFieldsEndingOnDifferentDaysInStep) {
  if (NF < 4) GTEST_SKIP() << "needs a build with NF >= 4";
  const auto season = [](const char* name, bool storm) {
    TempDir dir(name);
    copyExample(dir);
    std::string pre = dir.read("PRE.P");
    pre.replace(pre.find('\n') - 3, 3, "999");  // maturity day above 731: development decides
    dir.write("PRE.P", pre);
    if (storm) {
      std::string wth = dir.read("WEATHER.P");
      const size_t line = wth.find("\nGRVL2023290") + 1;
      EXPECT_EQ(wth.substr(line + 29, 6), "   0.0");
      wth.replace(line + 29, 6, "  90.0");  // the rain of day 290
      dir.write("WEATHER.P", wth);
    }
    auto sim = std::make_unique<example::Simulation>(dir.path());
    sim->state().clock.fixed = kFixed;
    EXPECT_EQ(sim->run(), 0) << sim->screen();
    return sim;
  };
  const auto calm = season("subfields_ends", false);
  const auto wet = season("subfields_ends_storm", true);
  const State &a = calm->state(), &s = wet->state();
  constexpr size_t d = 290;
  std::vector<size_t> finished, growing;
  for (size_t k = 1; k <= 4; ++k) (s.fields[k].res.LASTDAY < 290 ? finished : growing).push_back(k);
  ASSERT_FALSE(finished.empty());
  ASSERT_FALSE(growing.empty());
  int32_t last = 0, days = 0;
  for (size_t k = 1; k <= 4; ++k) {
    last = std::max(last, s.fields[k].res.LASTDAY);
    days = std::max(days, s.fields[k].res.NDAYSSIM);
  }
  EXPECT_EQ(s.res.LASTDAY, last);
  EXPECT_EQ(s.res.NDAYSSIM, days);
  EXPECT_GT(last, s.fields[finished[0]].res.LASTDAY);
  // REPORT8.POT has the days up to the latest sub-field's last day.
  const RunoffLog& log = s.irr.runlog;
  EXPECT_EQ(log.SEEN[static_cast<size_t>(last)], 1);
  EXPECT_EQ(log.SEEN[static_cast<size_t>(last) + 1], 0);

  // The day's exchange by hand: excess = runoff - micro-storage of each growing sub-field;
  // 15 % of it spread over the four, of the rest after the 25 % leaving the field a share of
  // 2/3 ponds on ORDER(1) and 1/3 on ORDER(2) (two of four sub-fields ponded).
  const RunoffSettings& set = s.irr.roff;
  float excess = 0;
  for (size_t k : growing) excess += std::max(log.RUNF[d][k] - set.MICRO[k], 0.0f);
  ASSERT_GT(excess, 1.0f) << "the storm runs off";
  std::array<float, NF + 1> expected{};
  for (size_t k : growing) expected[k] = std::min(log.RUNF[d][k], set.MICRO[k]);
  for (size_t k = 1; k <= 4; ++k) expected[k] += 0.15f * excess / 4;
  const float ponded = (1 - 0.25f - 0.15f) * excess;
  expected[static_cast<size_t>(set.ORDER[1])] += ponded * 2 / 3;
  expected[static_cast<size_t>(set.ORDER[2])] += ponded / 3;
  for (size_t k = 1; k <= 4; ++k) EXPECT_NEAR(log.DINF[d][k], expected[k], 1e-4f) << k;
  for (size_t k : finished) {
    EXPECT_EQ(log.RUNF[d][k], 0.0f) << k;
    EXPECT_EQ(log.INF0[d][k], 0.0f) << k;
    EXPECT_GT(log.DINF[d][k], 0.0f) << k << " receives its shares, for the report";
    // A season that had ended is not touched by the storm.
    EXPECT_EQ(s.fields[k].res.LASTDAY, a.fields[k].res.LASTDAY) << k;
    EXPECT_EQ(s.fields[k].res.YIELD, a.fields[k].res.YIELD) << k;
    EXPECT_EQ(s.fields[k].soil.SW, a.fields[k].soil.SW) << k;
  }
}

// A marked day after the last-numbered sub-field's season has ended, while others are still
// growing: the dump of that day is written by the last sub-field still in its season (every
// sub-field's day copy is then that day's or its season end), and a new invocation resumed
// from it writes the rest of the uninterrupted season's reports and its run summary: the
// area-weighted results are summed in sub-field order whichever sub-field ended first (summed
// in the order the seasons ended, 4, 1, 2, 3 here, the run gave 66858.32 kg/ha and its resumed
// run 66858.33, the ended sub-fields coming back from the dump before the growing one).
TEST(FourSubFields, MarkedDayAfterTheLastSubFieldEndedStillDumps) {
  if (NF < 4) GTEST_SKIP() << "needs a build with NF >= 4";
  TempDir whole("subfields_late_dump");
  copyExample(whole);
  std::string pre = whole.read("PRE.P");
  pre.replace(pre.find('\n') - 3, 3, "999");  // maturity day above 731: development decides
  whole.write("PRE.P", pre);
  // Every sub-field reports every day (REDIST_RUNOFF = 2, OUTPUT_FREQUENCY = 1), so the
  // resumed daily report has the days after the marked one.
  const std::map<std::string, std::string> dumping = {
      {"DUMPFILE", "1"}, {"REDIST_RUNOFF", "2"}, {"OUTPUT_FREQUENCY", "1"}};
  whole.write("IPARM.P", example::setKeywords(whole.read("IPARM.P"), dumping));
  whole.write("STOP.P", "Marked days\n 292\n  -1\n");
  {
    example::Simulation sim(whole.path());
    sim.state().clock.fixed = kFixed;
    ASSERT_EQ(sim.run(), 0) << sim.screen();
    const State& s = sim.state();
    ASSERT_LT(s.fields[4].res.LASTDAY, 292) << "sub-field 4 has ended before the marked day";
    ASSERT_GE(s.res.LASTDAY, 292) << "another sub-field is still in its season on it";
  }
  ASSERT_TRUE(whole.exists("DUMP.POT")) << "the marked day's dump was not written";
  expectResumedAsTheWholeSeason(whole, "subfields_late_resume", "292");
}

// The example's calendar moved on by `shift` days (day 365 is followed by day 1): the weather
// rows, the treatment's first, planting and emergence days, the schedules and the observed
// tuber initiation day; maturity is left to development (observed day 999).
void shiftCalendar(const TempDir& dir, int shift) {
  const auto moved = [shift](int day) { return (day - 1 + shift) % 365 + 1; };
  const auto lines = [&](const char* name) {
    std::vector<std::string> v;
    std::istringstream in(dir.read(name));
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  };
  const auto put = [](std::string& l, size_t at, size_t w, int day) {
    l.replace(at, w, fx::I(day, static_cast<int>(w)));
  };
  // The weather from the moved day 100 on, once round the year.
  std::vector<std::string> w = lines("WEATHER.P");
  std::map<int, std::string> rows;
  for (size_t i = 1; i < w.size(); ++i) {
    std::string l = w[i];
    const int day = moved(std::stoi(l.substr(8, 3)));
    put(l, 8, 3, day);
    rows[day] = l;
  }
  std::string text = w[0] + "\n";
  for (int i = 0; i < 365; ++i) text += rows[(moved(100) - 1 + i) % 365 + 1] + "\n";
  dir.write("WEATHER.P", text);
  std::vector<std::string> parm = lines("PARM.P");
  put(parm[1], 0, 4, moved(std::stoi(parm[1].substr(0, 4))));
  put(parm[1], 5, 3, moved(std::stoi(parm[1].substr(5, 3))));
  const size_t emd = parm[1].size() - 6;
  put(parm[1], emd, 3, moved(std::stoi(parm[1].substr(emd, 3))));
  dir.write("PARM.P", parm[0] + "\n" + parm[1] + "\n");
  for (const char* name : {"IRR.P", "FERT.P"}) {
    std::vector<std::string> v = lines(name);
    std::string out = v[0] + "\n";  // the header line
    for (size_t i = 1; i < v.size(); ++i) {
      const int day = std::stoi(v[i].substr(0, 4));
      if (day > 0) put(v[i], 0, 4, moved(day));
      out += v[i] + "\n";
    }
    dir.write(name, out);
  }
  std::vector<std::string> pre = lines("PRE.P");
  const size_t tuber = pre[0].size() - 7;
  put(pre[0], tuber, 3, moved(std::stoi(pre[0].substr(tuber, 3))));
  pre[0].replace(pre[0].size() - 3, 3, "999");
  dir.write("PRE.P", pre[0] + "\n" + pre[1] + "\n");
}

// Sub-fields in step whose seasons end on either side of the year's end: the run's last day is
// that of the sub-field which simulated the most days, the day after the first day's count
// (by the calendar), not the highest day number (day 365 of the old year).
TEST(FourSubFields, SeasonsEndingAcrossTheYearEndGiveTheLatestLastDay) {
  if (NF < 4) GTEST_SKIP() << "needs a build with NF >= 4";
  TempDir dir("subfields_newyear");
  copyExample(dir);
  shiftCalendar(dir, 90);
  example::Simulation sim(dir.path());
  sim.state().clock.fixed = kFixed;
  ASSERT_EQ(sim.run(), 0) << sim.screen();
  const State& s = sim.state();
  bool oldYear = false, newYear = false;
  for (size_t k = 1; k <= 4; ++k) {
    oldYear = oldYear || s.fields[k].res.LASTDAY > 300;
    newYear = newYear || s.fields[k].res.LASTDAY < 30;
  }
  ASSERT_TRUE(oldYear && newYear) << "the seasons end on both sides of the year's end";
  const int32_t first = s.trt.INIT_DAY;  // 205
  EXPECT_EQ(first, 205);
  const int32_t last = (first - 1 + s.res.NDAYSSIM - 1) % 365 + 1;
  EXPECT_LT(last, 30);
  EXPECT_EQ(s.res.LASTDAY, last);
  EXPECT_NE(dir.read("OUT1").find(" Last Day = " + fx::I(last, 3) + "\n"), std::string::npos);
}

// The irrigation and runoff reports that cannot be written stop with their own messages and a
// failure status.
TEST(IrrigationReport, WriteFailureStops) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  TempDir dir("irrreport_full");
  example::prepare(dir.path(), {{"REP_IRREFF", "1"}});
  fs::create_symlink("/dev/full", dir / "REPORT9.POT");
  const auto r = fixture::runTalverine(dir);
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("Problems Writing Irrigation Report file, LINE=78\n Problems writing "
                          "REPORT9.POT: No space left on device\n"),
            std::string::npos)
      << r.output;
  if (NF < 4) return;
  TempDir four("runreport_full");
  copyExample(four);
  fs::create_symlink("/dev/full", four / "REPORT8.POT");
  const auto r8 = fixture::runTalverine(four);
  EXPECT_EQ(r8.status, 1) << r8.output;
  EXPECT_NE(r8.output.find("Problems Writing Runoff Report file, LINE=79\n Problems writing "
                           "REPORT8.POT: No space left on device\n"),
            std::string::npos)
      << r8.output;
}

// examples/subfields/ is exactly what its script writes.
TEST(FourSubFieldsExample, CommittedFilesAreTheGeneratorsOutput) {
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  TempDir dir("subfields_gen");
  const fs::path script = fs::path(TALVERINE_SOURCE_DIR) / "examples" / "generate_subfields.py";
  const std::string cmd =
      "python3 '" + script.string() + "' '" + dir.path().string() + "' > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename();
    EXPECT_TRUE(dir.read(name) == example::readFile(kExample / name)) << name;
    ++compared;
  }
  EXPECT_EQ(compared, 12);  // the season's nine files, EFFIRR.P, RUNOFF.P and run.mk
}

}  // namespace
}  // namespace tv
