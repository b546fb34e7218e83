#include <gtest/gtest.h>

#include <cmath>

#include "model/water.h"
#include "water_fixture.h"

namespace {

// Roots 1 and 0.2 cm/cm3 in layers 1 and 2 (front at 15 cm), none in layer 3; all at DUL, so
// both rooted layers take up at UPTKMAX per unit root length:
// 10 x (0.18 + 0.00272 x 17^2) x 0.03 x 1 = 0.289824 cm and
// 20 x (0.18 + 0.00272 x 17.8^2) x 0.03 x 0.2 = 0.125017 cm; capacity 0.414841 cm/d.
tv::State cropped() {
  tv::State s = wfix::loam();
  s.run().ISTAGE = 1;
  s.crop().RTD = 15;
  s.soil().RLV[1] = 1;
  s.soil().RLV[2] = 0.2f;
  s.water().SOILEVAP = 1.5f;
  s.crop().WDF2 = 0.4f;
  return s;
}

constexpr float kCap1 = 0.289824f, kCap2 = 0.125017f, kCap = kCap1 + kCap2;

struct UptakeRow {
  float ep;  // potential transpiration, mm
  float wdf1, wdf2, epAfter;
  float take1, take2;  // cm taken from layers 1 and 2
};

TEST(WaterUptake, DemandAgainstCapacityAndStress) {
  const UptakeRow rows[] = {
      // capacity twice the demand: no stress; each layer gives its share of 0.2 cm
      {2, 1, 1, 2, 0.2f * kCap1 / kCap, 0.2f * kCap2 / kCap},
      // capacity 1.185 x demand: expansion stressed first
      {3.5f, 1, 0.67f * kCap / 0.35f, 3.5f, 0.35f * kCap1 / kCap, 0.35f * kCap2 / kCap},
      // demand above capacity: transpiration held to the uptake
      {6, kCap / 0.6f, 0.67f * kCap / 0.6f, kCap * 10, kCap1, kCap2},
  };
  for (const auto& r : rows) {
    tv::State s = cropped();
    s.water().EP = r.ep;
    tv::WATUPTAKE(s);
    EXPECT_NEAR(s.crop().WDF1, r.wdf1, 1e-5) << r.ep;
    EXPECT_NEAR(s.crop().WDF2, r.wdf2, 1e-5) << r.ep;
    EXPECT_NEAR(s.water().EP, r.epAfter, 1e-4) << r.ep;
    EXPECT_NEAR(s.soil().LAYUPTK[1], r.take1, 1e-6) << r.ep;
    EXPECT_NEAR(s.soil().SW[1], 0.30f - r.take1 / 10, 1e-6) << r.ep;
    EXPECT_NEAR(s.soil().SW[2], 0.32f - r.take2 / 20, 1e-6) << r.ep;
    EXPECT_EQ(s.soil().SW[3], 0.34f) << r.ep;
    EXPECT_NEAR(s.water().ET, 1.5f + s.water().EP, 1e-6) << r.ep;
    EXPECT_NEAR(s.water().PROFSW, 19.6f - (r.take1 + r.take2), 1e-5) << r.ep;
    EXPECT_NEAR(s.water().PESW, s.water().PROFSW - 7.6f, 1e-5) << r.ep;
  }
}

// Capacity exactly equal to the demand: WDF1 stays 1, WDF2 is 0.67.
TEST(WaterUptake, CapacityEqualToDemand) {
  tv::State probe = cropped();
  probe.water().EP = 1000;
  tv::WATUPTAKE(probe);
  float upcap = 0;
  for (int L = 1; L <= 3; ++L) upcap += probe.soil().LAYUPTK[L];
  float ep = upcap * 10;
  while (ep * 0.1f > upcap) ep = std::nextafter(ep, 0.0f);
  while (ep * 0.1f < upcap) ep = std::nextafter(ep, 1e9f);
  ASSERT_EQ(ep * 0.1f, upcap);
  tv::State s = cropped();
  s.water().EP = ep;
  tv::WATUPTAKE(s);
  EXPECT_EQ(s.crop().WDF1, 1.0f);
  EXPECT_NEAR(s.crop().WDF2, 0.67f, 1e-6);
  EXPECT_EQ(s.water().EP, ep);
}

TEST(WaterUptake, NoDemandNoStressAndTodaysProfile) {
  tv::State s = cropped();
  s.water().EP = 0;
  s.soil().SW[3] = 0.30f;  // changed today by evaporation and flow
  tv::WATUPTAKE(s);
  EXPECT_EQ(s.crop().WDF1, 1.0f);
  EXPECT_EQ(s.crop().WDF2, 0.4f);  // kept
  EXPECT_EQ(s.soil().SW[1], 0.30f);
  EXPECT_EQ(s.water().ET, 1.5f);
  EXPECT_NEAR(s.water().PROFSW, 19.6f - 1.2f, 1e-5);
  EXPECT_NEAR(s.water().PESW, 12.0f - 1.2f, 1e-5);
}

struct LowerLimitRow {
  float sw1;
  float cap1;  // capacity of layer 1, cm
};

TEST(WaterUptake, UptakeDownToTheLowerLimit) {
  const LowerLimitRow rows[] = {
      {0.10f, 0.00386143f},  // exactly at LL: 0.00267 / 6.68 per unit length
      {0.0999f, 0},          // just below: none
      {0.12f, 0.0133436f},
  };
  for (const auto& r : rows) {
    tv::State s = cropped();
    s.soil().RLV[2] = 0;
    s.soil().SW[1] = r.sw1;
    s.water().EP = 1000;
    tv::WATUPTAKE(s);
    EXPECT_NEAR(s.soil().LAYUPTK[1], r.cap1, 1e-7) << r.sw1;
    EXPECT_NEAR(s.water().EP, r.cap1 * 10, 1e-6) << r.sw1;
  }
}

// The first layer without roots ends the uptake: roots below it take nothing.
TEST(WaterUptake, RootFreeLayerEndsTheUptake) {
  tv::State s = cropped();
  s.soil().RLV[2] = 0;
  s.soil().RLV[3] = 0.5f;
  s.water().EP = 1000;
  tv::WATUPTAKE(s);
  EXPECT_NEAR(s.water().EP, kCap1 * 10, 1e-4);
  EXPECT_EQ(s.soil().LAYUPTK[3], 0.0f);
  EXPECT_EQ(s.soil().SW[3], 0.34f);
}

// A negative demand (potential ET below zero on a bitter day) takes no water and gives none.
TEST(WaterUptake, NegativeDemandTakesNothing) {
  for (float rlv1 : {1.0f, 0.0f}) {  // with capacity, and with none at all
    tv::State s = cropped();
    s.soil().RLV[1] = rlv1;
    s.water().EP = -0.3f;
    tv::WATUPTAKE(s);
    EXPECT_EQ(s.water().EP, 0.0f) << rlv1;
    EXPECT_EQ(s.soil().SW[1], 0.30f) << rlv1;
    EXPECT_EQ(s.soil().SW[2], 0.32f) << rlv1;
    EXPECT_EQ(s.crop().WDF1, 1.0f) << rlv1;
    EXPECT_FALSE(std::isnan(s.water().PROFSW)) << rlv1;
  }
}

// At DUL the uptake per unit root length is UPTKMAX (0.03): a 10 cm layer takes
// 10 x (0.18 + 0.00272 x ((RLV - 18) x (RLV - 18))) x 0.03 x RLV, the square formed before
// its coefficient, each step in single precision.
struct SquareRow {
  float rlv1, cap1;
};

TEST(WaterUptake, RootLengthSquareFormedBeforeItsCoefficient) {
  const SquareRow rows[] = {
      {0.05f, 0.0158458613f},
      {0.07f, 0.0221432205f},
      {0.17f, 0.0532803275f},
      {0.19f, 0.0594380721f},
  };
  for (const auto& r : rows) {
    tv::State s = cropped();
    s.soil().RLV[1] = r.rlv1;
    s.soil().RLV[2] = 0;
    s.water().EP = 1000;
    tv::WATUPTAKE(s);
    EXPECT_EQ(s.soil().LAYUPTK[1], r.cap1) << r.rlv1;
  }
}

struct ZoneRow {
  float rtd;
  float rzsw, rzll, rzsat;  // cm
};

TEST(RootZone, TotalsDownToTheFront) {
  // At DUL: 0.30 x 10, 0.32 x 20, 0.34 x 30; LL 0.10, 0.12, 0.14; SAT 0.45.
  const ZoneRow rows[] = {
      {5, 9.4f, 3.4f, 13.5f},  // within the top two layers: both whole
      {30, 9.4f, 3.4f, 13.5f},
      {45, 14.5f, 5.5f, 20.25f},  // layer 3 counts its 15 cm above the front
      {60, 19.6f, 7.6f, 27.0f},
      {80, 19.6f, 7.6f, 27.0f},  // front below the profile
  };
  for (const auto& r : rows) {
    tv::State s = cropped();
    tv::RZTOTALS(s, r.rtd);
    EXPECT_NEAR(s.water().RZSW, r.rzsw, 1e-5) << r.rtd;
    EXPECT_NEAR(s.water().RZLL, r.rzll, 1e-5) << r.rtd;
    EXPECT_NEAR(s.water().RZSAT, r.rzsat, 1e-5) << r.rtd;
  }
}

}  // namespace
