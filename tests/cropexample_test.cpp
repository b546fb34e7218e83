// The crop of the bundled example season, run in-process with every step of the day: the
// stages on their days, a canopy and a yield in the range of an irrigated, well-fertilised
// maincrop, and a physical crop on every day.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/program.h"
#include "model/daily.h"
#include "model/mainprog.h"
#include "output/openout.h"
#include "tests/example_inputs.h"
#include "tests/run_fixture.h"

namespace tv {
namespace {

struct StageDay {
  int32_t day, stage;
  bool operator==(const StageDay&) const = default;
};

struct ExampleCrop {
  std::vector<StageDay> stages;  // the stage after each day on which it changed
  std::vector<std::string> faults;
  float maxLAI = 0, tubrwt = 0, plants = 0, yield = 0;
  int32_t tubinit = 0;
};

ExampleCrop runExampleCrop() {
  fixture::TempDir dir("cropexample");
  example::prepare(dir.path(), {});
  example::Simulation sim(dir.path());
  State* s = &sim.state();
  ExampleCrop r;
  int32_t stage = 5;
  s->dayWatch = [&](const State& st, DayPoint point) {
    if (point != DayPoint::END) return;
    if (st.run().ISTAGE != stage) r.stages.push_back({st.run().SIMDAY, st.run().ISTAGE});
    stage = st.run().ISTAGE;
    const Crop& c = st.crop();
    const std::pair<const char*, float> values[] = {
        {"LEAFWT", c.LEAFWT}, {"STEMWT", c.STEMWT},     {"ROOTWT", c.ROOTWT},
        {"TUBRWT", c.TUBRWT}, {"LEAFAREA", c.LEAFAREA}, {"DEADAREA", c.DEADAREA},
        {"LAI", c.LAI},       {"LEAFN", c.LEAFN},       {"STEMN", c.STEMN},
        {"ROOTN", c.ROOTN},   {"TUBERN", c.TUBERN},     {"SEED_WEIGHT", st.crop().SEED_WEIGHT},
    };
    for (const auto& [name, v] : values)
      if (!std::isfinite(v) || v < 0)
        r.faults.push_back(std::string(name) + " = " + std::to_string(v) + " on day " +
                           std::to_string(st.run().SIMDAY));
    r.maxLAI = std::max(r.maxLAI, c.LAI);
    r.tubrwt = c.TUBRWT;
    r.plants = c.PLANTS;
    r.tubinit = c.TUBINITDAY;
  };
  EXPECT_EQ(sim.run(), 0) << sim.screen();
  r.yield = s->res.YIELD;
  return r;
}

TEST(ExampleCrop, StagesCanopyAndYield) {
  const ExampleCrop r = runExampleCrop();
  EXPECT_TRUE(r.faults.empty()) << r.faults.front();
  // Pre-sprouted seed planted on day 121 goes straight to sprout growth; the observed
  // emergence on day 145 is given; tubers are initiated late in June (observed: day 172) and
  // bulk from early July; the observed maturity on day 258 ends the crop.
  ASSERT_EQ(r.stages.size(), 5u);
  EXPECT_EQ(r.stages[0], (StageDay{121, 7}));
  EXPECT_EQ(r.stages[1], (StageDay{145, 1}));
  EXPECT_EQ(r.stages[2].stage, 2);
  EXPECT_GE(r.stages[2].day, 165);
  EXPECT_LE(r.stages[2].day, 180);
  EXPECT_EQ(r.tubinit, r.stages[2].day);
  EXPECT_EQ(r.stages[3].stage, 3);
  EXPECT_GE(r.stages[3].day, r.stages[2].day + 10);
  EXPECT_LE(r.stages[3].day, 210);
  EXPECT_EQ(r.stages[4], (StageDay{258, 4}));
  // A closed canopy (observed maximum LAI 4.2).
  EXPECT_GE(r.maxLAI, 3.0f);
  EXPECT_LE(r.maxLAI, 6.0f);
  // An irrigated, well-fertilised maincrop of a temperate climate yields some 40 to 60 t/ha
  // of fresh tubers (observed 47 t/ha); 30-70 t/ha allows for the simple weather.
  EXPECT_GE(r.yield, 30000.0f);
  EXPECT_LE(r.yield, 70000.0f);
  EXPECT_FLOAT_EQ(r.yield, r.tubrwt * r.plants * 10 / 0.2f);
}

// Replaces columns first..first+text-1 (1-based) of every line the test picks.
std::string editColumns(const std::string& text,
                        const std::function<bool(int, const std::string&)>& pick, int first,
                        const std::string& with) {
  std::istringstream in(text);
  std::string line, out;
  for (int n = 1; std::getline(in, line); ++n) {
    if (pick(n, line)) line.replace(first - 1, with.size(), with);
    out += line + "\n";
  }
  return out;
}

TEST(ExampleCrop, ThirtyDryDaysEndTheSeasonWithoutYield) {
  // An unsprouted seed in a profile left at its lower limit, and no rain in May and June.
  fixture::TempDir dir("germfail");
  dir.copyFrom(std::string(TALVERINE_SOURCE_DIR) + "/examples/season");
  const auto layers = [](int n, const std::string&) { return n >= 3 && n <= 11; };
  std::string soil = dir.read("SPROFILE.P");
  std::istringstream lines(soil);
  std::string out, line;
  for (int n = 1; std::getline(lines, line); ++n) {
    if (layers(n, line)) line.replace(30, 5, line.substr(9, 5));  // SW = LL
    out += line + "\n";
  }
  dir.write("SPROFILE.P", out);
  dir.write("WEATHER.P", editColumns(
                             dir.read("WEATHER.P"),
                             [](int n, const std::string& l) {
                               return n > 1 && std::stoi(l.substr(8, 3)) >= 110 &&
                                      std::stoi(l.substr(8, 3)) <= 180;
                             },
                             31, "  0.0"));
  // No sprouts, no observed emergence.
  dir.write("PARM.P", editColumns(
                          dir.read("PARM.P"), [](int n, const std::string&) { return n == 2; }, 63,
                          "  0.0   0"));
  const auto r = fixture::runTalverine(dir);
  EXPECT_EQ(r.status, 0) << r.output;
  const std::string message = " SEED DID NOT GERMINATE BY DAY = 151\n";
  EXPECT_NE(r.output.find(message), std::string::npos) << r.output;
  const std::string out1 = dir.read("OUT1");
  EXPECT_NE(out1.find(message), std::string::npos) << out1;
  EXPECT_EQ(out1.find("PREDICTED"), std::string::npos) << out1;  // no season summary
  EXPECT_NE(out1.find(" Last Day = 151\n"), std::string::npos) << out1;
  EXPECT_NE(out1.find(" Yield  =      0.00 kg/ha"), std::string::npos) << out1;
  EXPECT_NE(r.output.find("Stop - Program terminated."), std::string::npos) << r.output;
}

TEST(ExampleCrop, ASeasonEndingOnTheLastDayOfTheYear) {
  // The season starts on day 355 and the weather ends on day 365: the last day simulated is
  // 365, not the 0 that the day after it (day 1) less one would give.
  fixture::TempDir dir("yearend");
  dir.copyFrom(std::string(TALVERINE_SOURCE_DIR) + "/examples/season");
  dir.write("PARM.P",
            editColumns(
                dir.read("PARM.P"), [](int n, const std::string&) { return n == 2; }, 1, " 355"));
  std::istringstream in(dir.read("WEATHER.P"));
  std::string line, weather;
  for (int n = 1; std::getline(in, line); ++n)
    if (n == 1 || std::stoi(line.substr(8, 3)) >= 300) weather += line + "\n";
  dir.write("WEATHER.P", weather);
  const auto r = fixture::runTalverine(dir);
  EXPECT_EQ(r.status, 0) << r.output;
  const std::string out1 = dir.read("OUT1");
  EXPECT_NE(out1.find(" The season ends: no weather record for day   1.\n"), std::string::npos)
      << out1;
  EXPECT_NE(out1.find("Number of Days in Simulation =   11 Last Day = 365\n"), std::string::npos)
      << out1;
}

}  // namespace
}  // namespace tv
