/*
 * Runs POTEVAP on one day at a time and compares the albedo, the potential evaporation EPOT and
 * the soil's share EO with fixed values. Each row goes into a fresh loam state, with the weather
 * stored under that state's CURDAY. The first table varies stage, cover and weather; the second
 * varies LAI alone, to follow EO / EPOT across LAI 1.
 */
#include <gtest/gtest.h>

#include "model/water.h"
#include "water_fixture.h"

namespace {

struct PotevapRow {
  int32_t stage;
  float lai, solar, tmax, tmin;
  float albedo, epot, eo;
};

// In the stage 6 row the albedo ignores LAI 2, but the soil share does not: EO is 0.408481 x
// 4.64189 = 1.89612.
TEST(Potevap, AlbedoEquilibriumEvaporationAndSoilShare) {
  // Soil albedo 0.15 throughout.
  const PotevapRow rows[] = {
      {5, 0, 20, 25, 15, 0.15f, 4.64189f, 4.64189f},
      {1, 0, 20, 25, 15, 0.15f, 4.64189f, 4.64189f},      // LAI 0 with a crop: soil albedo
      {1, 1, 20, 25, 15, 0.192211f, 4.43880f, 2.53011f},  // LAI 1: linear rule, 0.57 EPOT
      {1, 2, 20, 25, 15, 0.212150f, 4.34286f, 1.77398f},
      {6, 2, 20, 25, 15, 0.15f, 4.64189f, 1.89612f},          // planted, not emerged: bare soil
      {5, 0, 10, 35, 15, 0.15f, 2.59946f, 2.59946f},          // TEMPX = THIGH: factor 1.1
      {5, 0, 10, 36, 20, 0.15f, 2.84379f, 2.84379f},          // above THIGH: 1.15
      {5, 0, 10, 40, 20, 0.15f, 3.47509f, 3.47509f},          // 1.35
      {5, 0, 10, 5, 0, 0.15f, 1.48540f, 1.48540f},            // TEMPX = TLOW: factor 1.1
      {5, 0, 10, 4, -6, 0.15f, 0.920137f, 0.920137f},         // below TLOW
      {5, 0, 10, -20, -20, 0.15f, 0.00379791f, 0.00379791f},  // -20 C: 0.01 x EQEV
  };
  for (const auto& r : rows) {
    tv::State s = wfix::loam();
    const int32_t d = s.run().CURDAY;
    s.run().ISTAGE = r.stage;
    s.crop().LAI = r.lai;
    s.wth().SOLAR[d] = r.solar;
    s.wth().TEMPX[d] = r.tmax;
    s.wth().TEMPN[d] = r.tmin;
    tv::POTEVAP(s);
    EXPECT_NEAR(s.water().ALBEDO, r.albedo, 1e-6) << r.stage << " " << r.lai << " " << r.tmax;
    // The tolerance is relative because EPOT runs from about 0.004 to 4.6 over the rows.
    EXPECT_NEAR(s.water().EPOT, r.epot, r.epot * 1e-5) << r.tmax;
    EXPECT_NEAR(s.water().EO, r.eo, r.eo * 1e-5) << r.lai;
  }
}

struct EoRow {
  float lai, ratio;  // EO / EPOT
};

TEST(Potevap, SoilShareRulesDoNotMeetAtLaiOne) {
  // The ratios follow 1 - 0.43 x LAI up to LAI 1 (0.785 at 0.5) and exp(-0.4 x LAI) / 1.1 above it
  // (0.449329 / 1.1 = 0.408481 at 2).
  const EoRow rows[] = {
      {0, 1.0f},      {0.5f, 0.785f},
      {1.0f, 0.57f},  {1.0001f, 0.609357f},  // just above 1 the exponential rule gives more
      {2, 0.408481f}, {3, 0.273813f},
  };
  for (const auto& r : rows) {
    tv::State s = wfix::loam();
    const int32_t d = s.run().CURDAY;
    s.run().ISTAGE = 1;
    s.crop().LAI = r.lai;
    s.wth().SOLAR[d] = 20;
    s.wth().TEMPX[d] = 25;
    s.wth().TEMPN[d] = 15;
    tv::POTEVAP(s);
    EXPECT_NEAR(s.water().EO / s.water().EPOT, r.ratio, 1e-5) << r.lai;
  }
}

}  // namespace
