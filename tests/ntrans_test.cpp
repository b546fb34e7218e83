// The soil nitrogen transformations of a day: urea, fresh organic matter and humus,
// immobilisation, the ammonium floor, nitrification and denitrification.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "model/nitrogen.h"
#include "tests/soil_fixture.h"

namespace tv {
namespace {

using soilfix::LayerData;

// One 10 cm layer at 1 g/cm3 (1 kg N/ha per mg/kg, ammonium floor 0.5 kg N/ha) at field
// capacity and a uniform soil temperature, no organic matter, on day 150.
State oneLayer(float temp, LayerData layer = {}) {
  State s = soilfix::initialised({layer}, temp);
  soilfix::noOrganicMatter(s);
  s.run().CURDAY = 150;
  return s;
}

TEST(Urea, HydrolysedOnlyWhileAConversionDayIsPending) {
  struct Row {
    int32_t ureaday;
    float temp, sw, urea;  // urea left of 10 kg N/ha
  };
  const float ku = 0.526f;  // 1 % organic carbon, pH 7
  const Row rows[] = {
      {0, 20, 0.3f, 10},                     // none pending: urea stays
      {300, 20, 0.3f, 10 - 10 * 0.7f * ku},  // temperature factor 20/40 + 0.2 limits
      {300, 20, 0.1f, 10 - 10 * 0.2f * ku},  // dry: water factor 0 + 0.2
      {300, -10, 0.3f, 10},                  // frozen
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.ureaday << " " << r.temp << " " << r.sw);
    State s = oneLayer(r.temp, {.sw = r.sw, .oc = 1});
    soilfix::amounts(s, 1, 0, 1, 10);
    s.run().UREADAY = r.ureaday;
    NTRANS(s);
    EXPECT_NEAR(s.soil().UREA[1], r.urea, 1e-4);
    EXPECT_EQ(s.run().UREADAY, r.ureaday);
  }
}

TEST(Urea, ConversionDayTurnsAllUreaToAmmonium) {
  State s = soilfix::initialised({{}, {}}, 4);  // too cold for any other process
  soilfix::noOrganicMatter(s);
  s.run().CURDAY = 171;
  s.run().UREADAY = 171;
  soilfix::amounts(s, 1, 0, 1, 10);
  soilfix::amounts(s, 2, 0, 1, 4);
  NTRANS(s);
  EXPECT_EQ(s.run().UREADAY, 0);
  EXPECT_FLOAT_EQ(s.soil().NH4[1], 11);
  EXPECT_FLOAT_EQ(s.soil().NH4[2], 5);
  for (int32_t L = 1; L <= 2; ++L) {
    EXPECT_EQ(s.soil().UREA[L], 0.0f);
    EXPECT_EQ(s.soil().UREAPPM[L], 0.0f);
  }
}

// Fresh organic matter at 35 C and field capacity (no water or temperature limit). A pool decays
// only once the running sum of the pools reaches 5 kg/ha.
TEST(FreshOrganicMatter, PoolsDecayAtTheirRates) {
  struct Row {
    std::array<float, 3> pools;
    float freshn, no3, nh4;
    std::array<float, 3> after;
    float netmin, freshnAfter;
  };
  const Row rows[] = {
      {{20, 70, 10}, 2, 10, 1, {4, 66.5f, 9.905f}, 1.3437422f, 0.3203222f},
      {{2, 2, 0.5f}, 1, 10, 1, {2, 2, 0.5f}, 0, 1},  // below 5 kg/ha: no decay
      {{3, 1.5f, 1}, 1, 10, 1, {3, 1.5f, 0.9905f}, 0.0013818f, 0.9982727f},
      // Poor in nitrogen: immobilises 2 % of the carbon lost less the matter's own nitrogen.
      {{200, 700, 100}, 4, 20, 5, {40, 665, 99.05f}, -0.4477156f, 3.7758444f},
      // C:N 40: decay slowed by exp(-0.02772 (40 - 25)); matter without nitrogen immobilises
      // 2 % of the carbon lost.
      {{200, 700, 100},
       0,
       10,
       2,
       {94.430045f, 676.90657f, 99.373178f},
       -3.919f * 0.659812f,
       3.919f * 0.659812f},
      // C:N above 250: no decay.
      {{200, 700, 100}, 0, 2, 1, {200, 700, 100}, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.pools[0] << " " << r.freshn << " " << r.no3);
    State s = oneLayer(35);
    Soil& so = s.soil();
    for (int j = 1; j <= 3; ++j) so.FRESHPOOL[1][j] = r.pools[j - 1];
    so.FRESHOM[1] = r.pools[0] + r.pools[1] + r.pools[2];
    so.FRESHN[1] = r.freshn;
    soilfix::amounts(s, 1, r.no3, r.nh4);
    NTRANS(s);
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(so.FRESHPOOL[1][j], r.after[j - 1], 1e-3) << j;
    EXPECT_NEAR(so.FRESHOM[1], r.after[0] + r.after[1] + r.after[2], 1e-3);
    EXPECT_NEAR(so.NETMIN[1], r.netmin, 1e-4);
    EXPECT_NEAR(s.nit().NETMINDAY, r.netmin, 1e-4);
    EXPECT_NEAR(so.FRESHN[1], r.freshnAfter, 1e-4);
  }
}

// Nitrogen without organic matter to hold it: nothing decays, nothing is immobilised, and no
// value becomes undefined.
TEST(FreshOrganicMatter, NoMatterNoImmobilisation) {
  State s = oneLayer(35);
  s.soil().FRESHN[1] = 3;
  soilfix::amounts(s, 1, 10, 1);
  NTRANS(s);
  EXPECT_EQ(s.soil().NETMIN[1], 0.0f);
  EXPECT_EQ(s.soil().FRESHN[1], 3.0f);
  EXPECT_EQ(s.soil().FRESHOM[1], 0.0f);
  EXPECT_TRUE(std::isfinite(s.soil().NO3[1]) && std::isfinite(s.soil().NH4[1]));
}

TEST(Humus, MineralisesByRateFactorAndConditions) {
  State s = oneLayer(35);
  s.soil().HUMUS[1] = 20000;
  s.soil().HUMUSN[1] = 1000;
  s.soil().HUMRATE = 0.000083f;
  s.soil().MINFAC = 1.5f;
  s.rk.MNRATE = 2;
  soilfix::amounts(s, 1, 10, 1);
  NTRANS(s);
  const float hmin = 1000 * 0.000083f * 2 * 1.5f;  // conditions factor 1
  EXPECT_NEAR(s.soil().NETMIN[1], hmin, 1e-6);
  EXPECT_NEAR(s.soil().HUMUSN[1], 1000 - hmin, 1e-4);
  EXPECT_NEAR(s.soil().HUMUS[1], 20000 - 10 * hmin, 1e-2);
}

// The ammonium floor (0.5 mg/kg = 0.5 kg N/ha here) draws on nitrate; what nitrate cannot give
// is added and counted. No nitrification at ammonium below 2 kg N/ha, no denitrification.
TEST(AmmoniumFloor, DrawsOnNitrate) {
  struct Row {
    float no3, nh4;
    float no3After, nh4After, nh4floorday;
  };
  const Row rows[] = {
      {5, 0.2f, 4.7f, 0.5f, 0},
      {0.1f, 0.2f, 0, 0.5f, 0.2f},
      {0, -1, 0, 0.5f, 1.5f},  // below zero after the roots' uptake of yesterday
      {5, 0.5f, 5, 0.5f, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.no3 << " " << r.nh4);
    State s = oneLayer(35);
    soilfix::amounts(s, 1, r.no3, r.nh4);
    NTRANS(s);
    EXPECT_NEAR(s.soil().NO3[1], r.no3After, 1e-6);
    EXPECT_NEAR(s.soil().NH4[1], r.nh4After, 1e-6);
    EXPECT_NEAR(s.nit().NH4FLOORDAY, r.nh4floorday, 1e-6);
    EXPECT_EQ(s.nit().NO3FLOORDAY, 0.0f);
  }
}

// Immobilisation larger than the ammonium above its floor takes the rest from nitrate: the
// mineral nitrogen falls by exactly the net mineralisation.
TEST(AmmoniumFloor, ImmobilisationBeyondTheAmmoniumTakesNitrate) {
  State s = oneLayer(35);
  for (int j = 1; j <= 3; ++j)
    s.soil().FRESHPOOL[1][j] = std::array<float, 3>{200, 700, 100}[j - 1];
  s.soil().FRESHOM[1] = 1000;
  soilfix::amounts(s, 1, 20, 0.6f);
  NTRANS(s);
  const float imm = 0.02f * 195.95f;
  EXPECT_NEAR(s.soil().NETMIN[1], -imm, 1e-4);
  EXPECT_NEAR(s.soil().NH4[1], 0.5f, 1e-6);
  EXPECT_NEAR(s.soil().NO3[1], 20 - (0.5f - (0.6f - imm)), 1e-4);
  EXPECT_NEAR(s.soil().FRESHN[1], imm, 1e-4);
  EXPECT_EQ(s.nit().NO3FLOORDAY, 0.0f);
}

// Nitrate keeps at least 0.1 kg N/ha under immobilisation; what the floor adds is counted. A
// humus with negative nitrogen (more mineral nitrogen than the carbon's share) immobilises.
TEST(AmmoniumFloor, NitrateKeepsItsTenthOfAKilogram) {
  State s = oneLayer(35);
  s.soil().HUMUSN[1] = -6;
  s.soil().HUMRATE = 0.5f;  // with factor 1: -3 kg N/ha today
  soilfix::amounts(s, 1, 2, 1);
  NTRANS(s);
  EXPECT_NEAR(s.soil().NETMIN[1], -3, 1e-6);
  EXPECT_NEAR(s.soil().NO3[1], 0.1f, 1e-6);
  EXPECT_NEAR(s.soil().NH4[1], 0.5f, 1e-6);
  EXPECT_NEAR(s.nit().NO3FLOORDAY, 0.6f, 1e-6);
  EXPECT_NEAR(soilfix::mineralN(s), 3 - 3 + 0.6, 1e-5);
}

// Nitrification at 35 C, field capacity, full capacity and pH 7: at most 80 % of the ammonium,
// never below 2 kg N/ha, and at most NH4 times the floor amount of the layer.
TEST(Nitrification, TakesAmmoniumDownToTwoKilograms) {
  struct Row {
    float thk, nh4, nh4After, cap;
  };
  const Row rows[] = {
      {10, 2.5f, 2, 0.2386027f},                                // the 2 kg N/ha floor
      {10, 2, 2, 0.2386027f},    {10, 1.5f, 1.5f, 0.1849045f},  // below 2 kg N/ha: nothing
      {10, 20, 10, 0.7441081f},                                 // thin layer: at most NH4 x 0.5
      {30, 20, 4, 0.4202742f},                                  // 80 % of the ammonium
      {30, 3, 2, 0.2386027f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.thk << " " << r.nh4);
    State s = oneLayer(35, {.thk = r.thk});
    s.soil().NITCAP[1] = 1;
    s.soil().NITWFPREV[1] = s.soil().NITTFPREV[1] = 1;
    soilfix::amounts(s, 1, 10, r.nh4);
    NTRANS(s);
    EXPECT_NEAR(s.soil().NH4[1], r.nh4After, 1e-5);
    EXPECT_NEAR(s.soil().NO3[1], 10 + r.nh4 - r.nh4After, 1e-5);
    EXPECT_NEAR(s.soil().NITCAP[1], r.cap, 1e-6);  // shrinks with the ammonium left
    EXPECT_EQ(s.soil().NITWFPREV[1], 1.0f);
    EXPECT_EQ(s.soil().NITTFPREV[1], 1.0f);
  }
}

TEST(Nitrification, CapacityRecoversAndNeverFallsBelowFivePercent) {
  struct Row {
    float temp, capBefore, capAfter;
  };
  const Row rows[] = {
      {4, 0.1f, 0.05f},  // cold: temperature factor 0, capacity at its floor
      {35, 0.1f, 0.1f * 0.7441081f * static_cast<float>(std::exp(2.302 * 0.2386027))},
  };
  for (const Row& r : rows) {
    State s = oneLayer(r.temp);
    s.soil().NITCAP[1] = r.capBefore;
    s.soil().NITWFPREV[1] = 1;
    s.soil().NITTFPREV[1] = 0;
    soilfix::amounts(s, 1, 10, 20);
    NTRANS(s);
    EXPECT_NEAR(s.soil().NITCAP[1], r.capAfter, 1e-5) << r.temp;
  }
}

// Denitrification needs a soil wetter than DUL, at least 5 C and at least 1 mg/kg of nitrate,
// and never takes nitrate below 1 mg/kg. Layer of 10 cm at 1 g/cm3, humus 30000 kg/ha.
TEST(Denitrification, ThreeConditionsAndItsLimit) {
  struct Row {
    float sw, temp, no3, humus, denit;
  };
  const Row rows[] = {
      {0.35f, 20, 20, 30000, 0.1180972f},
      {0.3f, 20, 20, 30000, 0},     // at DUL
      {0.35f, 4.9f, 20, 30000, 0},  // too cold
      {0.35f, 20, 0.9f, 30000, 0},  // below 1 mg/kg
      {0.35f, 5, 1, 30000, 0},      // exactly 1 mg/kg: nothing left to lose
      {0.4f, 40, 1.5f, 1e6, 0.5f},  // saturated and warm: limited to the excess over 1 mg/kg
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.sw << " " << r.temp << " " << r.no3);
    State s = oneLayer(r.temp, {.sw = r.sw});
    s.soil().HUMUS[1] = r.humus;
    soilfix::amounts(s, 1, r.no3, 0.5f);
    NTRANS(s);
    EXPECT_NEAR(s.nit().DENITDAY, r.denit, 2e-6 * r.no3);
    EXPECT_NEAR(s.soil().NO3[1], r.no3 - r.denit, 2e-6 * r.no3);
  }
}

// At the end of the day's step every layer's concentrations match its amounts, whether or not
// it denitrified.
TEST(Denitrification, ConcentrationsRefreshedInEveryLayer) {
  State s = soilfix::initialised({{.sw = 0.25f}, {.sw = 0.38f, .bd = 1.4f}, {.thk = 20}}, 30);
  s.run().CURDAY = 150;
  soilfix::amounts(s, 1, 5, 30);  // nitrifies, too dry to denitrify
  soilfix::amounts(s, 2, 30, 10);
  soilfix::amounts(s, 3, 0.5f, 0.1f);
  NTRANS(s);
  EXPECT_GT(s.nit().DENITDAY, 0.0f);
  for (int32_t L = 1; L <= 3; ++L) {
    EXPECT_EQ(s.soil().NO3PPM[L], s.soil().PPMFAC[L] * s.soil().NO3[L]) << L;
    EXPECT_EQ(s.soil().NH4PPM[L], s.soil().PPMFAC[L] * s.soil().NH4[L]) << L;
  }
}

}  // namespace
}  // namespace tv
