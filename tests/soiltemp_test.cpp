// Soil temperature: the five-day surface memory, the annual wave and its damping with depth.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "model/nitrogen.h"
#include "tests/soil_fixture.h"

namespace tv {
namespace {

// Three layers whose middles lie at 0, 500 and 5000 mm; damping constants for a damping depth
// of 500 mm in a dry profile; mean annual temperature 10 C, amplitude 20 C, warmest day 200;
// five days of surface temperature `surface` in the memory.
State waveState(float surface) {
  State s = soilfix::profile({{}, {}, {}});
  Soil& so = s.soil();
  so.LAYMID[1] = 0;
  so.LAYMID[2] = 500;
  so.LAYMID[3] = 5000;
  so.DAMPMAX = 2000;
  so.DAMPB = std::log(500.0f / 2000.0f);
  so.TAIRAV = 10;
  so.TAIRAMP = 20;
  so.HOTDAY = 200;
  for (int k = 1; k <= 5; ++k) so.TSURFHIST[k] = surface;
  so.TSURFSUM = 5 * surface;
  s.water().ALBEDO = 0;
  s.water().PROFSW = 0;
  return s;
}

TEST(SoilTemp, WaveAtTheWarmestDayAndWithDepth) {
  struct Row {
    int32_t day;
    float surface;  // the day's mean air temperature and the memory's five days
    std::array<float, 3> soilt;
  };
  const Row rows[] = {
      // On the warmest day the wave stands at +TAIRAMP/2: five days at 20 C leave no
      // deviation, the surface layer has the full 20 C, the deep layers approach TAIRAV.
      {200, 20, {20, 13.678794f, 10.000454f}},
      // Five days 5 C warmer than the wave: the deviation adds 5 C at the surface.
      {200, 25, {25, 15.518192f, 10.000681f}},
      // A quarter year later the wave is near 0, the deviation makes up for it: the profile
      // follows the surface memory whatever the day, damped towards TAIRAV.
      {291, 20, {20, 13.678794f, 10.000454f}},
      {109, 20, {20, 13.678794f, 10.000454f}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.day);
    State s = waveState(r.surface);
    SOILTEMP(s, r.day, r.surface, r.surface, 0);
    for (int32_t L = 1; L <= 3; ++L) EXPECT_NEAR(s.soil().SOILT[L], r.soilt[L - 1], 2e-4) << L;
  }
}

// Five equal days of the same mean temperature T settle the profile to T at the surface.
TEST(SoilTemp, FiveEqualDaysSettleTheDeviation) {
  State s = waveState(0);
  for (int i = 0; i < 5; ++i) SOILTEMP(s, 150, 16, 16, 0);
  EXPECT_NEAR(s.soil().TSURFSUM, 80.0f, 1e-4);
  EXPECT_NEAR(s.soil().SOILT[1], 16.0f, 1e-5);
  EXPECT_NEAR(s.soil().SOILT[2], 10.0f + 6.0f * std::exp(-1.0f), 1e-5);
}

// The newest surface temperature blends yesterday's through the albedo with the day's warmth
// (towards the maximum by the share of the radiation in 33.5 MJ/m2).
TEST(SoilTemp, SurfaceMemoryShiftsByOneDay) {
  State s = waveState(0);
  for (int k = 1; k <= 5; ++k) s.soil().TSURFHIST[k] = static_cast<float>(k);
  s.soil().TSURFSUM = 15;
  s.water().ALBEDO = 0.2f;
  SOILTEMP(s, 150, 30, 10, 16.75f);
  const std::array<float, 6> hist = {0, 0.2f * 1 + (0.5f * 20 + 30 * 0.5f) * 0.8f, 1, 2, 3, 4};
  for (int k = 1; k <= 5; ++k) EXPECT_FLOAT_EQ(s.soil().TSURFHIST[k], hist[k]) << k;
  EXPECT_FLOAT_EQ(s.soil().TSURFSUM, 15 - 5 + 20.2f);
}

// The day's warmth is (1 - R/33.5) x mean + Tmax x R / 33.5 in 32-bit arithmetic, the product
// before the division: 10 x 14 / 33.5 rounds otherwise than 10 x (14 / 33.5).
TEST(SoilTemp, SurfaceWarmthInItsOwnOrder) {
  State s = waveState(12);
  s.water().ALBEDO = 0.2f;
  SOILTEMP(s, 150, 10, 5, 14);
  const float ts = 0.2f * 12 + ((1 - 14 / 33.5f) * 7.5f + 10.0f * 14 / 33.5f) * (1 - 0.2f);
  EXPECT_EQ(s.soil().TSURFHIST[1], ts);
  EXPECT_EQ(s.soil().TSURFSUM, 12 * 4 + ts);
}

// The damping depth grows from 500 mm in a dry profile with the profile's water.
TEST(SoilTemp, DampingDepthFromTheProfileWater) {
  struct Row {
    float profsw, damp;  // cm of water, damping depth in mm
  };
  const Row rows[] = {{0, 500}, {30, 509.26546f}, {0.1f, 2000}};  // 1 mm: full DAMPMAX
  for (const Row& r : rows) {
    State s = waveState(20);
    s.water().PROFSW = r.profsw;
    SOILTEMP(s, 200, 20, 20, 0);
    EXPECT_NEAR(s.soil().SOILT[2], 10 + 10 * std::exp(-500 / r.damp), 1e-4) << r.profsw;
  }
}

}  // namespace
}  // namespace tv
