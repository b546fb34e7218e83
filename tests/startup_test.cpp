// The main program's start-up: option checks, report mask, output files, the run summary.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "capacity.h"
#include "common/stop.h"
#include "config/options.h"
#include "model/mainprog.h"
#include "model/random.h"
#include "model/state.h"
#include "tests/example_inputs.h"
#include "tests/iparm_fixture.h"
#include "tests/run_fixture.h"

namespace tv {
namespace {

using fixture::runTalverine;
using fixture::TempDir;

struct CheckCase {
  std::map<std::string, std::string> values;
  int32_t code;
  std::string firstLine;
};

// Each check in its order; the first failing one prints its lines and stops with its code.
TEST(StartupChecks, EachCombinationStopsWithItsCode) {
  std::vector<CheckCase> cases = {
      {{{"PLOT", "1"}, {"STOP", "1"}}, 987, "You are not allowed to select both interactive"},
      {{{"SCROUT", "1"}, {"PLOT", "1"}}, 988, "You are not allowed to select both screen"},
      {{{"USELOAD", "1"}, {"SELECT", "1"}}, 989, "You are not allowed to select both file"},
      {{{"NUM_FIELDS", std::to_string(NF + 1)}},
       990,
       "You are not allowed to select more sub-fields"},
      {{{"DUMPFILE", "1"}, {"SELECT", "1"}}, 989, "You are not allowed to select both save"},
      {{{"MXIEFF", "1.0"}, {"MNIEFF", "1.0"}}, 991, "You are not allowed to select a maximum"},
      {{{"EFFIRR", "0.8"}}, 992, "You are not allowed to select a mean"},  // equal to MNIEFF
      {{{"PLOT", "1"}, {"REDIST_RUNOFF", "1"}}, 994, "You are not allowed to select both runoff"},
      {{{"PLTPER", "2"}}, 995, "If you choose multi-season graphics, you must "},
      {{{"FORECAST", "150"}, {"IIRR", "5"}}, 996, "In forecast mode, irrigation & N fertilization"},
  };
  // An odd number of sub-fields with the spray-loss model needs NF = NUM_FIELDS + 1; with
  // NF = 2 one sub-field meets that, and three exceed the capacity (990) first.
  if (NF != 2)
    cases.insert(cases.begin() + 7,
                 {{{"IRR_EFF_TYPE", "2"}}, 993, "If you select an odd number of sub-fields"});
  for (const auto& c : cases) {
    TempDir dir("startup");
    fixture::writeIparm(dir.path(), c.values);
    const auto r = runTalverine(dir);
    EXPECT_EQ(r.status, c.code % 256) << c.firstLine;
    EXPECT_EQ(r.output.rfind(c.firstLine + "\n", 0), 0u) << r.output;
    EXPECT_NE(r.output.find("\nReturn code " + std::to_string(c.code) + "\n"), std::string::npos)
        << r.output;
    EXPECT_FALSE(dir.exists("OUT1")) << "a failed check writes no output file";
  }
}

TEST(StartupChecks, MessagesInFull) {
  IKeys ik;
  RKeys rk;
  ik.NUM_FIELDS = NF + 1;
  rk.MXIEFF = 1.2f;
  rk.MNIEFF = 0.8f;
  rk.EFFIRR = 1.0f;
  try {
    CHECKOPTIONS(ik, rk);
    FAIL();
  } catch (const ProgramStop& s) {
    EXPECT_EQ(s.lines, (std::vector<std::string>{
                           "You are not allowed to select more sub-fields",
                           "than the arrays are dimensioned!!! MAX=" + std::to_string(NF)}));
    EXPECT_EQ(s.code, 990);
  }
  // A mean equal to the maximum passes; equal to the minimum does not.
  ik.NUM_FIELDS = 1;
  rk.EFFIRR = rk.MXIEFF;
  EXPECT_NO_THROW(CHECKOPTIONS(ik, rk));
}

TEST(ReportMask, BitsSelectTheReportFiles) {
  struct Case {
    int32_t repDaily, report, mask;
  } cases[] = {{0, 5, 5}, {3, 5, 3}, {31, 0, 31}, {0, 0, 0}};
  for (const auto& c : cases) {
    IKeys ik;
    ik.REP_DAILY = c.repDaily;
    ik.REPORT = c.report;
    EXPECT_EQ(REPORTMASK(ik), c.mask);
  }
  // REPORT = 5 with REP_DAILY = 0 selects REPORT1.POT and REPORT3.POT only.
  const bool expected[] = {true, false, true, false, false};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(maskBit(5, k), expected[k]) << k;

  IKeys bad;
  bad.REPORT = -1;
  try {
    REPORTMASK(bad);
    FAIL();
  } catch (const ProgramStop& s) {
    EXPECT_EQ(s.code, 276);
    EXPECT_EQ(s.lines, std::vector<std::string>{
                           "Something is wrong, REPT is being called without the proper flags "
                           "being set!"});
  }
}

TEST(Startup, ReportFilesOpenedByTheMask) {
  TempDir dir("mask");
  tv::example::prepare(dir.path(), {{"REPORT", "5"}, {"REP_DAILY", "0"}, {"SCROUT", "0"}});
  runTalverine(dir);
  EXPECT_TRUE(dir.exists("OUT1"));
  EXPECT_TRUE(dir.exists("REPORT1.POT"));
  EXPECT_FALSE(dir.exists("REPORT2.POT"));
  EXPECT_TRUE(dir.exists("REPORT3.POT"));
  EXPECT_FALSE(dir.exists("REPORT4.POT"));
  EXPECT_FALSE(dir.exists("REPORT5.POT"));
  EXPECT_FALSE(dir.exists("OUT2"));
}

TEST(Startup, MissingKeywordFileFails) {
  TempDir dir("nokeys");
  const auto r = runTalverine(dir);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("Problems opening data file"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

State tablesFor(int32_t type) {
  State s;
  s.ik.NUM_FIELDS = 1;
  s.ik.IRR_EFF_TYPE = type;
  s.rk.PWATER = 0.25f;
  s.rk.EFFIRR = 1.0f;
  s.rk.STDIRREFF = 0.1f;
  s.rk.MNIEFF = 0.8f;
  s.rk.MXIEFF = 1.2f;
  s.mgt.IRRSCHED[10] = 5;
  PREPTABLES(s);
  return s;
}

TEST(RunTables, EfficiencyByType) {
  const State fixed = tablesFor(0);
  EXPECT_EQ(fixed.mgt.FIELDFRAC[1], 1.0f);
  EXPECT_EQ(fixed.mgt.WPRICE[366], 0.25f);
  EXPECT_EQ(fixed.mgt.IRRSCHED[10], 0.0f);
  EXPECT_EQ(fixed.mgt.IRREFF[1][1], 1.0f);
  EXPECT_EQ(fixed.mgt.IRREFF[366][1], 1.0f);

  // Random: the days follow one sequence from seed 32768, the same in every invocation (and in
  // two simulations of one process, which share nothing).
  const State a = tablesFor(1);
  const State b = tablesFor(1);
  RandomGen g;
  int32_t seed = 32768;
  for (int d = 1; d <= 366; ++d) {
    EXPECT_EQ(a.mgt.IRREFF[d][1], NORMDRAW(g, 0.1f, 1.0f, 0.8f, 1.2f, seed)) << d;
    EXPECT_EQ(a.mgt.IRREFF[d][1], b.mgt.IRREFF[d][1]);
  }

  // Spray-loss model: the seed is the time of day and the table waits for the model.
  const State spray = tablesFor(2);
  EXPECT_GE(spray.inv.RUNSEED, 0);
  EXPECT_LT(spray.inv.RUNSEED, 86400);
  EXPECT_EQ(spray.mgt.IRREFF[200][1], 0.0f);
}

}  // namespace
}  // namespace tv
