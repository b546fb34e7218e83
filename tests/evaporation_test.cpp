#include <gtest/gtest.h>

#include <cmath>

#include "model/water.h"
#include "water_fixture.h"

namespace {

// Bare soil with a 5 cm top layer (no flow through its lower boundary), U = 6.
tv::State bare5() {
  tv::State s = wfix::loam();
  s.soil().LAYTHK[1] = 5;
  tv::WATINIT(s);  // AIRDRY 0.6625
  return s;
}

struct EvapRow {
  const char* what;
  float evap1, evap2, days, q, eo;  // before
  float soilevap, evap1After, evap2After, daysAfter, qAfter;
};

TEST(SoilEvaporation, TwoStages) {
  const float e2 = 0.826238f;  // 3.5 sqrt(5) - 7: stage-2 allowance on day 5
  const EvapRow rows[] = {
      {"stage 1, within U", 2, 0, 0, 0, 3, 3, 5, 0, 0, 0},
      // 2 mm over U: 0.4 x 2 less today, stage 2 starts with 0.6 x 2 mm
      {"stage 1 exceeded", 5, 0, 0, 0, 3, 2.2f, 8, 1.2f, 0.117551f, 0},
      {"stage 1, rain refills", 5, 0, 0, 2, 3, 3, 6, 0, 0, 2},
      {"stage 1, rain above the sum", 3, 0, 0, 10, 3, 3, 3, 0, 0, 10},
      {"stage 2, dry day", 6, 7, 4, 0, 5, e2, 6, 7 + e2, 5, 0},
      {"stage 2, limited by EO", 6, 7, 4, 0, 0.5f, 0.5f, 6, 7.5f, 4.591837f, 0},
      // A shower of 1 mm (0.8 mm <= allowance): at least the shower evaporates
      {"stage 2, small shower", 6, 7, 4, 1, 5, e2 + 1, 6, 7 + e2, 5, 1},
      {"stage 2, shower, EO limit", 6, 7, 4, 1, 1.5f, 1.5f, 6, 7.5f, 4.591837f, 1},
      {"stage 2, larger shower", 6, 7, 4, 2, 5, 1.6f, 6, 6.6f, 3.555918f, 2},
      // Rain of at least EVAP2SUM re-wets: 2 mm left over, 4 mm into stage 1, then past U
      {"re-wet", 6, 3, 2, 5, 3, 2.6f, 7, 0.6f, 0.0293878f, 2},
      {"re-wet beyond U", 6, 3, 2, 12, 3, 3, 3, 3, 0, 9},  // EVAP2SUM is left as it was
      {"re-wet by exactly EVAP2SUM", 6, 3, 2, 3, 3, 1.8f, 9, 1.8f, 0.264490f, 0},
  };
  for (const auto& r : rows) {
    tv::State s = bare5();
    tv::Water& w = s.water();
    w.EVAP1SUM = r.evap1;
    w.EVAP2SUM = r.evap2;
    w.EVAP2DAYS = r.days;
    w.INFILREP = r.q;
    w.EO = r.eo;
    const float sw1 = s.soil().SW[1];
    tv::EVAPFLOW(s);
    EXPECT_NEAR(w.SOILEVAP, r.soilevap, 1e-5) << r.what;
    EXPECT_NEAR(w.EVAP1SUM, r.evap1After, 1e-5) << r.what;
    EXPECT_NEAR(w.EVAP2SUM, r.evap2After, 1e-5) << r.what;
    EXPECT_NEAR(w.EVAP2DAYS, r.daysAfter, 1e-5) << r.what;
    EXPECT_NEAR(w.INFILREP, r.qAfter, 1e-6) << r.what;
    EXPECT_NEAR(s.soil().SW[1], sw1 - r.soilevap * 0.1f / 5, 1e-6) << r.what;
    EXPECT_EQ(w.ET, w.SOILEVAP) << r.what;  // no crop: ET is the soil evaporation
  }
}

// A top layer dried below LL x AIRDRY is set back to that floor and evaporates only what it
// had above it.
TEST(SoilEvaporation, AirDryFloor) {
  tv::State s = bare5();
  s.soil().SW[1] = 0.08f;  // floor 0.1 x 0.6625 = 0.06625
  s.water().EVAP1SUM = 0;
  s.water().EO = 10;
  tv::EVAPFLOW(s);
  EXPECT_NEAR(s.soil().SW[1], 0.06625f, 1e-7);
  EXPECT_NEAR(s.water().SOILEVAP, (0.08f - 0.06625f) * 50, 1e-4);
}

// Two 10 cm layers, LL 0.1, DUL 0.3, no evaporation: the flow across their boundary.
struct FlowRow {
  const char* what;
  float sw1, sw2;
  float flow, sw1After, sw2After;
};

TEST(LayerFlow, FlowAcrossTheTopBoundary) {
  const FlowRow rows[] = {
      // Upward 0.303 cm by the gradient, held to the deficit DUL - SW = 0.15
      {"upward, limited", 0.15f, 0.25f, 0.15f, 0.165f, 0.235f},
      {"downward", 0.20f, 0.15f, -0.0625899f, 0.193741f, 0.156259f},
      {"top layer above DUL", 0.32f, 0.40f, 0, 0.32f, 0.40f},
      // Top layer below LL counts as no water; the one below is not clamped
      {"top below LL", 0.08f, 0.12f, 0.00250757f, 0.0802508f, 0.119749f},
      {"lower layer below LL", 0.15f, 0.09f, -0.0107180f, 0.148928f, 0.0910718f},
      {"equal water above LL", 0.15f, 0.15f, 0, 0.15f, 0.15f},
  };
  for (const auto& r : rows) {
    tv::State s = wfix::loam();
    tv::Soil& so = s.soil();
    so.NLAYERS = 2;
    so.LAYTHK[2] = 10;
    so.LL[1] = so.LL[2] = 0.1f;
    so.DUL[1] = so.DUL[2] = 0.3f;
    so.SW[1] = r.sw1;
    so.SW[2] = r.sw2;
    s.water().EVAP1SUM = 0;
    s.water().EO = 0;
    tv::EVAPFLOW(s);
    EXPECT_NEAR(so.LAYFLOW[1], r.flow, 1e-6) << r.what;
    EXPECT_NEAR(so.SW[1], r.sw1After, 1e-6) << r.what;
    EXPECT_NEAR(so.SW[2], r.sw2After, 1e-6) << r.what;
  }
}

TEST(LayerFlow, TopLayerOfExactlyFiveCentimetresTakesNoPart) {
  tv::State s = bare5();
  s.soil().SW[1] = 0.11f;  // much drier than layer 2 at DUL
  s.water().EVAP1SUM = 0;
  s.water().EO = 0;
  tv::EVAPFLOW(s);
  EXPECT_EQ(s.soil().LAYFLOW[1], 0.0f);
  EXPECT_EQ(s.soil().SW[1], 0.11f);
  EXPECT_NE(s.soil().LAYFLOW[2], 0.0f);  // the layers below still exchange water
}

// Every boundary sees the water contents from before the flow of the day.
TEST(LayerFlow, BoundariesUseTheContentsBeforeTheFlow) {
  tv::State s = wfix::loam();
  tv::Soil& so = s.soil();
  for (int L = 1; L <= 3; ++L) {
    so.LAYTHK[L] = 10;
    so.LL[L] = 0.1f;
  }
  so.SW[1] = 0.20f;
  so.SW[2] = 0.15f;
  so.SW[3] = 0.25f;
  s.water().EVAP1SUM = 0;
  s.water().EO = 0;
  tv::EVAPFLOW(s);
  const float up2 = 0.1f * 0.88f * std::exp(17.7f * 0.2f) / 10;  // from SW(2) = 0.15
  EXPECT_NEAR(so.LAYFLOW[1], -0.0625899f, 1e-6);
  EXPECT_NEAR(so.LAYFLOW[2], up2, 1e-5);
  EXPECT_NEAR(so.SW[2], 0.15f + 0.00625899f + up2 / 10, 1e-6);
  EXPECT_NEAR(so.SW[3], 0.25f - up2 / 10, 1e-6);
  EXPECT_NEAR(wfix::profileMM(s), (0.20 + 0.15 + 0.25) * 100, 1e-3);
}

struct DemandRow {
  float lai, eo;
  float ep;
};

TEST(Transpiration, PotentialTranspirationWithinEpot) {
  // EPOT 5 mm; the soil evaporates EO in stage 1.
  const DemandRow rows[] = {
      {1, 1, 3.16060f},     // 5 (1 - exp(-1))
      {3, 0.2f, 4.75106f},  // LAI 3: still the exponential rule
      {3, 1, 4},            // EP + SOILEVAP held to EPOT
      {3.5f, 0, 5},         // above LAI 3 the whole EPOT
      {3.5f, 0.2f, 4.8f},
  };
  for (const auto& r : rows) {
    tv::State s = bare5();
    s.run().ISTAGE = 1;
    s.crop().LAI = r.lai;
    s.water().EPOT = 5;
    s.water().EO = r.eo;
    s.water().EVAP1SUM = 0;
    s.water().ET = 9;
    s.water().PROFSW = 18;  // yesterday's, left by the uptake step
    tv::EVAPFLOW(s);
    EXPECT_NEAR(s.water().EP, r.ep, 1e-5) << r.lai << " " << r.eo;
    EXPECT_EQ(s.water().ET, 9.0f);  // with a crop ET comes from the uptake step
    EXPECT_NEAR(s.water().PESW, 18 - s.water().PROFLL, 1e-5);
  }
}

TEST(Transpiration, NoCropClosesTheDayOverTheTopTwoLayers) {
  tv::State s = wfix::loam();
  s.run().ISTAGE = 6;
  s.water().EO = 0;
  s.water().EVAP1SUM = 0;
  tv::EVAPFLOW(s);
  EXPECT_EQ(s.water().EP, 0.0f);
  EXPECT_NEAR(s.water().RZSAT, 0.45f * 30, 1e-5);
  EXPECT_NEAR(s.water().RZSW, 0.30f * 10 + 0.32f * 20, 1e-5);
  EXPECT_NEAR(s.water().RZLL, 0.10f * 10 + 0.12f * 20, 1e-5);
  EXPECT_NEAR(s.water().PROFSW, 19.6f, 1e-5);
  EXPECT_NEAR(s.water().PESW, 12.0f, 1e-5);
}

}  // namespace
