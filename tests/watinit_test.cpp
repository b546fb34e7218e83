#include <gtest/gtest.h>

#include <cmath>

#include "model/water.h"
#include "water_fixture.h"

namespace {

// Evaporation stage from the relative water W1 of the top layer (LL 0, DUL 0.5, U 6).
struct EvapStartRow {
  float sw1;
  float evap1, evap2, days;
};

TEST(Watinit, EvaporationStateFromTopLayerWetness) {
  const EvapStartRow rows[] = {
      {0.50f, 0.0f, 0.0f, 0.0f},      // W1 = 1: stage 1 from the start
      {0.45f, 10.0f, 0.0f, 0.0f},     // W1 = 0.9 exactly: still stage 1, 10 mm into it
      {0.25f, 6.0f, 11.1f, 10.058f},  // W1 = 0.5: stage 2, EVAP2SUM 11.1 mm, ~10.06 days
      {0.0f, 6.0f, 25.0f, 51.0204f},  // W1 = 0 (at LL)
  };
  for (const auto& r : rows) {
    tv::State s = wfix::loam();
    s.soil().LL[1] = 0;
    s.soil().DUL[1] = 0.5f;
    s.soil().SW[1] = r.sw1;
    tv::WATINIT(s);
    EXPECT_NEAR(s.water().EVAP1SUM, r.evap1, 1e-4) << r.sw1;
    EXPECT_NEAR(s.water().EVAP2SUM, r.evap2, 1e-4) << r.sw1;
    EXPECT_NEAR(s.water().EVAP2DAYS, r.days, 1e-3) << r.sw1;
  }
}

TEST(Watinit, UpperLimitOfStageOneDefaultsToSix) {
  tv::State s = wfix::loam();
  s.soil().U = 0;
  tv::WATINIT(s);
  EXPECT_EQ(s.soil().U, 6.0f);
  s.soil().U = 4.5f;
  tv::WATINIT(s);
  EXPECT_EQ(s.soil().U, 4.5f);
}

TEST(Watinit, ProfileTotalsWeightsAndClearedFluxes) {
  tv::State s = wfix::loam();
  s.soil().LAYUPTK[2] = s.soil().DRAINFLUX[3] = s.soil().LAYFLOW[1] = 0.7f;
  s.crop().RTD = 33;
  tv::WATINIT(s);
  const tv::Soil& so = s.soil();
  // LL 0.10x10 + 0.12x20 + 0.14x30 = 7.6 cm; at DUL 3 + 6.4 + 10.2 = 19.6 cm.
  EXPECT_NEAR(s.water().PROFLL, 7.6f, 1e-5);
  EXPECT_NEAR(s.water().PROFSW, 19.6f, 1e-5);
  EXPECT_NEAR(s.water().PESW, 12.0f, 1e-5);
  EXPECT_NEAR(so.EXTSW[2], 0.20f, 1e-6);
  EXPECT_EQ(s.run().DRAINSW, 0);  // at DUL nothing drains
  // Runoff weights: differences of 1.016 (1 - exp(-4.16 D / 45)) at D = 10, 30, 60 cm.
  EXPECT_NEAR(so.RUNOFFWT[1], 0.612900f, 1e-5);
  EXPECT_NEAR(so.RUNOFFWT[2], 0.339647f, 1e-5);
  EXPECT_NEAR(so.RUNOFFWT[3], 0.059490f, 1e-5);
  EXPECT_NEAR(so.RUNOFFWT[1] + so.RUNOFFWT[2] + so.RUNOFFWT[3], 1.012037f, 1e-5);
  EXPECT_EQ(so.LAYUPTK[2], 0.0f);
  EXPECT_EQ(so.DRAINFLUX[3], 0.0f);
  EXPECT_EQ(so.LAYFLOW[1], 0.0f);
  EXPECT_EQ(s.crop().RTD, 10.0f);  // the planting depth
  EXPECT_EQ(so.UPTKMAX, 0.03f);
}

TEST(Watinit, DrainageSwitchOnWhenALayerIsAboveDUL) {
  tv::State s = wfix::loam();
  s.soil().SW[3] = 0.3401f;
  tv::WATINIT(s);
  EXPECT_EQ(s.run().DRAINSW, 1);
}

struct CurveRow {
  float n, dry, wet;
};

TEST(Watinit, CurveNumbersForDryAndWetConditions) {
  const CurveRow rows[] = {
      {60, 24.45f, 75.93f},    {75, 32.4525f, 85.125f},
      {96, 44.92608f, 100.0f},  // the dry rule changes above 96; the wet one is capped
      {97, 91.18f, 100.0f},    {98, 94.08f, 100.0f},
      {0, 0.0f, 0.0f},
  };
  for (const auto& r : rows) {
    tv::State s = wfix::loam();
    s.soil().CURVENO = r.n;
    tv::WATINIT(s);
    EXPECT_NEAR(s.soil().CURVEDRY, r.dry, 1e-3) << r.n;
    EXPECT_NEAR(s.soil().CURVEWET, r.wet, 1e-3) << r.n;
  }
}

struct AirDryRow {
  float top, airdry;
};

TEST(Watinit, AirDryFactorFromTopLayerThickness) {
  const AirDryRow rows[] = {
      {30, 0.9f},     {10, 0.748f}, {50, 0.748f}, {5, 0.6625f},
      {78, 0.02448f}, {100, 0.0f},  // would be negative: a floor below no water at all
  };
  for (const auto& r : rows) {
    tv::State s = wfix::loam();
    s.soil().LAYTHK[1] = r.top;
    tv::WATINIT(s);
    EXPECT_NEAR(s.soil().AIRDRY, r.airdry, 1e-5) << r.top;
  }
}

// The squares in the wet curve number and the air-dry factor are formed before they are
// scaled: N x (2.4175 - 0.0276 N + 0.00014 x (N x N)), 0.9 - 0.00038 x (d x d), each step
// rounded to single precision. Scaling first would move the last bit of these rows.
struct SquareRow {
  float curveno, wet;
  float top, airdry;
};

TEST(Watinit, SquaresFormedBeforeTheirCoefficient) {
  const SquareRow rows[] = {
      {44, 64.8621597f, 1, 0.580419958f},
      {75, 85.1250076f, 63, 0.486179978f},
      {90, 96.0750122f, 66, 0.407519966f},
  };
  for (const auto& r : rows) {
    tv::State s = wfix::loam();
    s.soil().CURVENO = r.curveno;
    s.soil().LAYTHK[1] = r.top;
    tv::WATINIT(s);
    EXPECT_EQ(s.soil().CURVEWET, r.wet) << r.curveno;
    EXPECT_EQ(s.soil().AIRDRY, r.airdry) << r.top;
  }
}

}  // namespace
