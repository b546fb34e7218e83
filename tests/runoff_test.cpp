#include <gtest/gtest.h>

#include "model/water.h"
#include "water_fixture.h"

namespace {

struct RunoffRow {
  const char* what;
  float w1, w2;  // RUNOFFWT(1), RUNOFFWT(2); layer 3 weighs nothing
  float sw1, sw2;
  float watin;
  int32_t irrflag;
  float runoff;
};

// Curve numbers 40 (dry), 75, 90 (wet). Layer 1: LL 0, DUL 0.25, SAT 0.5; layer 2: LL 0,
// DUL 0.25, SAT 0.75 (exact binary fractions, so the wetness sums are exact).
TEST(Runoff, CurveNumberFollowsProfileWetness) {
  const RunoffRow rows[] = {
      {"no water", 1, 0, 0.125f, 0.25f, 0, 0, 0},
      // W1 = 0.5: CN 57.5, S 187.739 mm
      {"half wet", 1, 0, 0.125f, 0.25f, 60, 0, 2.39829f},
      // W1 = 1, W2 = 0: CN 75, S 84.667 mm
      {"at DUL", 1, 0, 0.25f, 0.25f, 60, 0, 14.5204f},
      // W1 = 0.75 + 0.25 = 1 exactly and W2 = 0.25 - 0.125: the wet branch, CN 76.875
      {"W1 exactly 1", 0.5f, 0.5f, 0.375f, 0.125f, 60, 0, 16.5099f},
      {"below the initial abstraction", 1, 0, 0.25f, 0.25f, 10, 0, 0},
      {"irrigation day", 1, 0, 0.25f, 0.25f, 60, 1, 0},
  };
  for (const auto& r : rows) {
    tv::State s = wfix::loam();
    tv::Soil& so = s.soil();
    so.CURVEDRY = 40;
    so.CURVENO = 75;
    so.CURVEWET = 90;
    so.RUNOFFWT = {};
    so.RUNOFFWT[1] = r.w1;
    so.RUNOFFWT[2] = r.w2;
    so.LL[1] = so.LL[2] = 0;
    so.DUL[1] = so.DUL[2] = 0.25f;
    so.SAT[1] = 0.5f;
    so.SAT[2] = 0.75f;
    so.SW[1] = r.sw1;
    so.SW[2] = r.sw2;
    s.water().WATIN = r.watin;
    s.water().IRRFLAG = r.irrflag;
    s.water().RUNOFF = s.water().INFILT = 77;  // yesterday's
    tv::RUNOFFINF(s);
    EXPECT_NEAR(s.water().RUNOFF, r.runoff, 1e-4) << r.what;
    EXPECT_NEAR(s.water().INFILT, r.watin - r.runoff, 1e-4) << r.what;
  }
}

TEST(Runoff, CurveNumberZeroMeansNoRunoff) {
  tv::State s = wfix::loam();
  s.soil().CURVEDRY = s.soil().CURVENO = s.soil().CURVEWET = 0;
  s.soil().SW[1] = 0.2f;  // W1 < 1: CN = 0, taken as 0.99 (S = 25403 mm)
  s.water().WATIN = 100;
  tv::RUNOFFINF(s);
  EXPECT_EQ(s.water().RUNOFF, 0.0f);
  EXPECT_EQ(s.water().INFILT, 100.0f);
}

// A saturated deep profile weighs W2 = 1.016: with CURVENO 98 and CURVEWET 100 the wet
// branch reaches 100.03, and the retention turns negative. The curve number stops at 100:
// all the water runs off, never more.
TEST(Runoff, CurveNumberAboveHundredRunsOffNoMoreThanFell) {
  tv::State s = wfix::loam();
  tv::Soil& so = s.soil();
  so.CURVENO = 98;
  so.CURVEWET = 100;
  so.RUNOFFWT = {};
  so.RUNOFFWT[1] = 1.016f;
  so.SW[1] = so.SAT[1];
  s.water().WATIN = 10;
  tv::RUNOFFINF(s);
  EXPECT_NEAR(s.water().RUNOFF, 10.0f, 1e-5);
  EXPECT_NEAR(s.water().INFILT, 0.0f, 1e-5);
  EXPECT_GE(s.water().INFILT, 0.0f);
}

}  // namespace
