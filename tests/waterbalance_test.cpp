#include <gtest/gtest.h>

#include <cmath>

#include "model/nitrogen.h"
#include "model/water.h"
#include "water_fixture.h"

namespace {

// What the day's water steps moved, mm.
struct DayFluxes {
  double change = 0;  // change of profile water
  double infilt = 0, drain = 0, soilevap = 0, transp = 0, runoff = 0;
  bool uptake = false;
};

// The water steps of one day in the order of the daily loop.
DayFluxes waterDay(tv::State& s, int32_t field) {
  DayFluxes f;
  const double before = wfix::profileMM(s);
  tv::POTEVAP(s);
  tv::IRRIGATE(s, field);
  tv::IRRRECORD(s, field);
  tv::RUNOFFINF(s);
  tv::DRAINAGE(s);
  tv::LEACHSTEP(s);
  tv::EVAPFLOW(s);
  const int32_t st = s.run().ISTAGE;
  if ((st < 4 || st > 6) && s.crop().DROOTWT > 0) tv::ROOTGROW(s);
  f.uptake = st < 4;
  if (f.uptake) tv::WATUPTAKE(s);
  f.change = wfix::profileMM(s) - before;
  f.infilt = s.water().INFILT;
  f.drain = s.water().DRAIN;
  f.soilevap = s.water().SOILEVAP;
  // Transpiration is what the roots took: on a stage-4 day the demand EP is set but no
  // uptake runs, and nothing leaves the soil by the crop.
  f.transp = f.uptake ? s.water().EP : 0;
  f.runoff = s.water().RUNOFF;
  return f;
}

// Ninety days on the three-layer loam: bare soil, then a crop that grows a canopy and roots
// and meets stress; rain storms that run off and drain, a scheduled irrigation, automatic
// irrigation late in the season and a stage-4 day. Every day the change of profile water
// equals infiltration - drainage - soil evaporation - transpiration.
TEST(WaterBalance, EveryDayClosesOnTheFixtureSeason) {
  tv::State s = wfix::loam();
  s.soil().SW[1] = 0.2f;
  s.soil().SW[3] = 0.40f;  // wet subsoil: drains from the first day
  tv::WATINIT(s);
  s.rk.EFFIRR = 0.8f;
  s.rk.IMML = 0.08f;
  s.rk.IFACTOR = 1.5f;
  s.rk.MAXIRR = 40;
  s.crop().ROOTNC = 0.02f;
  for (int32_t d = 150; d < 240; ++d) {
    s.wth().SOLAR[d] = 22;
    s.wth().TEMPX[d] = d % 7 == 0 ? 38.0f : 27.0f;
    s.wth().TEMPN[d] = 13;
    s.mgt.WPRICE[d] = 0.1f;
  }
  const int32_t rainDays[] = {152, 163, 171, 175, 190, 205};
  const float rain[] = {70, 15, 45, 4, 30, 8};
  for (int i = 0; i < 6; ++i) s.wth().RAINDAY[rainDays[i]] = rain[i];
  s.mgt.IRRSCHED[182] = 30;
  s.run().IRRMODE = 2;
  s.run().IEFF = 0.85f;

  int drainDays = 0, runoffDays = 0, irrDays = 0, stressDays = 0, uptakeDays = 0;
  for (int32_t d = 150; d < 240; ++d) {
    s.run().CURDAY = d;
    s.run().ISTAGE = d < 160 ? 5 : (d == 230 ? 4 : 1);
    if (d == 160) s.crop().RTD = s.trt.SEED_DEPTH;
    if (d == 210) s.run().IRRMODE = 5;
    s.crop().LAI = d < 160 ? 0.0f : std::min(4.0f, 0.08f * (d - 159));
    s.crop().DROOTWT = d < 160 ? 0.0f : 0.15f;
    s.crop().DAYSTT = 0.7f;
    const DayFluxes f = waterDay(s, 1);
    const double fluxes = f.infilt - f.drain - f.soilevap - f.transp;
    EXPECT_NEAR(f.change, fluxes, 0.01) << "day " << d;
    drainDays += f.drain > 0.01;
    runoffDays += f.runoff > 0.01;
    irrDays += s.water().IRRFLAG;
    stressDays += f.uptake && s.crop().WDF1 < 1;
    uptakeDays += f.uptake && f.transp > 0.01;
  }
  // The season exercised every flux the balance counts.
  EXPECT_GE(drainDays, 5);
  EXPECT_GE(runoffDays, 2);
  EXPECT_GE(irrDays, 2);
  EXPECT_GE(stressDays, 1);
  EXPECT_GE(uptakeDays, 30);
}

}  // namespace
