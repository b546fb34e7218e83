// The soil water balance over the bundled example season, run in-process through the real
// readers, the season run and the daily loop.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "config/rdiparm.h"
#include "model/mainprog.h"
#include "model/season.h"
#include "output/openout.h"
#include "tests/example_inputs.h"
#include "tests/run_fixture.h"
#include "water_fixture.h"

namespace {

// What one simulated day did to the profile, mm.
struct WaterDay {
  int32_t day = 0, stage = 0;
  double change = 0;
  double infilt = 0, drain = 0, soilevap = 0, transp = 0;
  float irrday = 0;
  int32_t irrflag = 0;
};

// How a season is changed from the example (irrigation options).
struct Variant {
  const char* what;
  int32_t iirr;
  float effirr, imml;
};

struct Season {
  std::vector<WaterDay> days;
  tv::State s;
};

void runSeason(const Variant& v, Season& out) {
  tv::fixture::TempDir dir("waterseason");
  tv::example::prepare(dir.path(), {});
  tv::example::Simulation sim(dir.path());
  tv::State& s = sim.state();
  tv::RDIPARM(s.ik, s.rk, sim.console(), s.DIR);
  s.ik.IIRR = v.iirr;
  s.rk.EFFIRR = v.effirr;
  s.rk.IMML = v.imml;
  tv::PREPTABLES(s);
  double before = 0;
  s.dayWatch = [&](const tv::State& st, tv::DayPoint point) {
    if (point == tv::DayPoint::START) {
      before = wfix::profileMM(st);
      return;
    }
    if (point != tv::DayPoint::WATER) return;
    WaterDay d;
    d.day = st.run().CURDAY;
    d.stage = st.run().ISTAGE;
    d.change = wfix::profileMM(st) - before;
    d.infilt = st.water().INFILT;
    d.drain = st.water().DRAIN;
    d.soilevap = st.water().SOILEVAP;
    // The roots took EP only when the uptake step ran (stages 1-3); on a stage-4 day EP is
    // the demand of a crop that no longer takes water.
    d.transp = st.run().ISTAGE < 4 ? st.water().EP : 0;
    d.irrday = st.water().IRRDAY;
    d.irrflag = st.water().IRRFLAG;
    out.days.push_back(d);
  };
  tv::SEASONRUN(s);
  s.dayWatch = nullptr;
  out.s = s;
}

// Every day the change of profile water equals infiltration - drainage - soil evaporation -
// transpiration; the irrigation record adds up to the season's irrigation.
TEST(WaterSeason, ExampleBalancesEveryDay) {
  const Variant variants[] = {
      {"schedule", 2, 1.0f, 0.5f},
      {"automatic", 5, 0.8f, 0.15f},
  };
  for (const auto& v : variants) {
    Season season;
    runSeason(v, season);
    const tv::State& s = season.s;
    ASSERT_GT(season.days.size(), 100u) << v.what;
    double drained = 0, irrigated = 0, transpired = 0, evaporated = 0;
    int drainDays = 0, irrDays = 0, cropDays = 0;
    for (const auto& d : season.days) {
      EXPECT_NEAR(d.change, d.infilt - d.drain - d.soilevap - d.transp, 0.01)
          << v.what << " day " << d.day << " stage " << d.stage;
      drained += d.drain;
      transpired += d.transp;
      evaporated += d.soilevap;
      if (d.irrflag) irrigated += d.irrday;
      drainDays += d.drain > 0.01;
      irrDays += d.irrflag;
      cropDays += d.stage < 4;
      // The record shows the day's decision: an amount exactly on irrigation days.
      if (d.irrflag) {
        EXPECT_GT(d.irrday, 0.0f) << v.what << " day " << d.day;
      } else {
        EXPECT_EQ(d.irrday, 0.0f) << v.what << " day " << d.day;
      }
    }
    EXPECT_NEAR(s.water().TDRAIN, drained, 0.01) << v.what;
    EXPECT_NEAR(s.water().IRRTOT, irrigated, 0.01) << v.what;
    EXPECT_EQ(s.run().IRRCOUNT, irrDays) << v.what;
    // The season exercised every flux the balance counts.
    EXPECT_GE(drainDays, 5) << v.what;
    EXPECT_GE(irrDays, 3) << v.what;
    EXPECT_GE(cropDays, 60) << v.what;
    EXPECT_GT(transpired, 5) << v.what;
    EXPECT_GT(evaporated, 30) << v.what;
  }
}

}  // namespace
