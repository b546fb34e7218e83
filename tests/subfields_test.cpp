// Several sub-fields in one run: each sub-field's season runs in full from its own records,
// its reports come under its own header, and the run's yield is the area-weighted yield.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "capacity.h"
#include "tests/example_inputs.h"
#include "tests/run_fixture.h"

namespace tv {
namespace {

using fixture::TempDir;

// The example's profile (a loam) and a second one on the same layer stack: a sandier soil
// that drains faster and holds less water. A further block of SPROFILE.P changes only the
// drainage coefficient (columns 14-19 of its second line) and, per layer, the water limits,
// bulk density, organic carbon and pH; thickness, root weighting and mineral nitrogen stay
// those of the first block, so the sand's block repeats them and reads the same alone.
const std::string kSandId = " 02 GRANVAL SAND coarse variant of the example profile, 150 cm\n";
const std::string kSandSurface =
    "  0.13  9.00   0.75  72.00   8.4  24.3 1.000  0.35E-03  300.0  0.02  0.03 0.18\n";
const std::string kSandLayers =
    "    5.  0.060  0.180  0.400  0.170  1.000  1.50  1.00  1.5  8.0  6.2\n"
    "   10.  0.060  0.180  0.400  0.170  1.000  1.52  0.90  1.5  7.5  6.2\n"
    "   15.  0.065  0.175  0.390  0.165  0.800  1.55  0.70  1.2  6.5  6.3\n"
    "   15.  0.070  0.170  0.385  0.160  0.600  1.58  0.45  1.0  5.0  6.4\n"
    "   15.  0.070  0.165  0.380  0.155  0.450  1.60  0.30  0.8  4.0  6.5\n"
    "   20.  0.075  0.160  0.375  0.150  0.300  1.62  0.20  0.6  3.0  6.6\n"
    "   20.  0.075  0.160  0.370  0.150  0.200  1.64  0.15  0.5  2.5  6.7\n"
    "   25.  0.080  0.155  0.365  0.145  0.120  1.65  0.10  0.5  2.0  6.8\n"
    "   25.  0.080  0.150  0.360  0.140  0.070  1.66  0.08  0.5  2.0  6.9\n"
    "   -1.\n";

std::string loamProfile() { return example::readFile(example::seasonDir() / "SPROFILE.P"); }
std::string sandProfile() { return kSandId + kSandSurface + kSandLayers; }

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The example season with every daily report, on the given profile file and sub-fields.
void prepare(const TempDir& dir, const std::string& profile, int fields) {
  example::prepare(dir.path(), {{"NUM_FIELDS", std::to_string(fields)}, {"REP_DAILY", "31"}});
  dir.write("SPROFILE.P", profile);
}

const char* const kReports[] = {"REPORT1.POT", "REPORT2.POT", "REPORT3.POT", "REPORT4.POT",
                                "REPORT5.POT"};

// The yield of the run summary in OUT1 (" Yield  = " F9.2 " kg/ha").
float summaryYield(const std::string& out1) {
  const auto at = out1.rfind(" Yield  = ");
  if (at == std::string::npos) return -1;
  return std::stof(out1.substr(at + 10, 9));
}

TEST(SubFields, TwoProfilesOneAfterTheOtherGiveTheAreaWeightedYield) {
  if (NF < 2) GTEST_SKIP() << "needs a build with NF >= 2";
  // One-field seasons on each profile alone, in-process for the exact figures.
  float alone[3] = {};
  for (int f = 1; f <= 2; ++f) {
    TempDir dir("subfield_alone");
    prepare(dir, f == 1 ? loamProfile() : sandProfile(), 1);
    example::Simulation sim(dir.path());
    ASSERT_EQ(sim.run(), 0) << sim.screen();
    alone[f] = sim.state().res.YIELD;
  }
  ASSERT_GT(alone[1], 0);
  ASSERT_NE(alone[1], alone[2]) << "the two profiles must give different seasons";

  TempDir dir("subfield_two");
  prepare(dir, loamProfile() + kSandId + kSandSurface + kSandLayers, 2);
  example::Simulation sim(dir.path());
  ASSERT_EQ(sim.run(), 0) << sim.screen();
  const State& s = sim.state();
  EXPECT_EQ(s.fields[1].res.YIELD, alone[1]);
  EXPECT_EQ(s.fields[2].res.YIELD, alone[2]);
  EXPECT_EQ(s.res.YIELD, 0.5f * alone[1] + 0.5f * alone[2]);
}

TEST(SubFields, EachSubFieldReportsUnderItsOwnHeaderThroughTheProgram) {
  if (NF < 2) GTEST_SKIP() << "needs a build with NF >= 2";
  TempDir loam("subfield_loam"), sand("subfield_sand"), both("subfield_both");
  prepare(loam, loamProfile(), 1);
  prepare(sand, sandProfile(), 1);
  prepare(both, loamProfile() + kSandId + kSandSurface + kSandLayers, 2);
  for (const TempDir* d : {&loam, &sand, &both}) {
    const auto r = fixture::runTalverine(*d);
    ASSERT_EQ(r.status, 0) << r.output;
  }
  // Each daily report of the two-field run is the loam's season, then the sand's under
  // " New Sub-Field": nothing of the first season reaches the second.
  for (const char* name : kReports) {
    SCOPED_TRACE(name);
    std::vector<std::string> expected = linesOf(loam.read(name));
    std::vector<std::string> second = linesOf(sand.read(name));
    if (std::string(name) != "REPORT5.POT") {
      ASSERT_GE(second.size(), 2u);
      EXPECT_EQ(second[1], " New Simulation");
      second[1] = " New Sub-Field";
    }
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(linesOf(both.read(name)), expected);
  }
  // The run summary's yield is the area-weighted yield of the two (two decimals printed).
  const float y1 = summaryYield(loam.read("OUT1")), y2 = summaryYield(sand.read("OUT1"));
  EXPECT_NEAR(summaryYield(both.read("OUT1")), 0.5f * y1 + 0.5f * y2, 0.011f);
}

}  // namespace
}  // namespace tv
