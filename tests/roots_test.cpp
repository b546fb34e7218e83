#include <gtest/gtest.h>

#include <cmath>

#include "model/water.h"
#include "water_fixture.h"

namespace {

// A crop with its front at 15 cm (in layer 2), roots 1 and 0.2 cm/cm3 in layers 1 and 2,
// 0.1 g of new root per plant at 4 plants/m2, soil thermal time 0.5, 20 mg/kg mineral N.
tv::State rooted() {
  tv::State s = wfix::loam();
  s.run().ISTAGE = 1;
  s.crop().RTD = 15;
  s.crop().DAYSTT = 0.5f;
  s.crop().WDF1 = 1;
  s.crop().DROOTWT = 0.1f;
  s.crop().ROOTNC = 0.02f;
  s.soil().RLV[1] = 1;
  s.soil().RLV[2] = 0.2f;
  for (int L = 1; L <= 3; ++L) s.soil().NH4[L] = 1;
  return s;
}

struct RootRow {
  const char* what;
  float sw2;  // layer 2 water (LL 0.12, DUL 0.32)
  float n2;   // NO3PPM + NH4PPM of layer 2 (split evenly)
  float wdf1;
  float rtd;  // front after
  float rlv[3];
};

TEST(RootGrowth, NewRootsByPreferenceWaterAndNitrogen) {
  const RootRow rows[] = {
      // front 15 + 0.5 x 1.3 = 15.65 cm; layer 2 counts its 0.65 + 5 cm above the front
      {"moist, fertile", 0.32f, 20, 1, 15.65f, {0, 1.018392f, 0.202304f}},
      // water stress slows the front: min(2 x 0.25, 1) x 0.65
      {"stressed", 0.32f, 20, 0.25f, 15.325f, {0, 1.018692f, 0.202154f}},
      // layer 2 at LL: no new roots there, only the 0.5 % death; the front stops
      {"front layer at LL", 0.12f, 20, 1, 15, {0, 1.025f, 0.199f}},
      // an eighth of the extractable water: half the attraction, half the front speed
      {"front layer dry", 0.145f, 20, 1, 15.325f, {0, 1.021284f, 0.200858f}},
      // no mineral N: the nitrogen factor's floor 0.01, not 0
      {"no mineral N", 0.32f, 0, 1, 15.65f, {0, 1.024910f, 0.199045f}},
  };
  for (const auto& r : rows) {
    tv::State s = rooted();
    s.soil().SW[2] = r.sw2;
    s.soil().NO3PPM[2] = s.soil().NH4PPM[2] = r.n2 / 2;
    s.crop().WDF1 = r.wdf1;
    tv::ROOTGROW(s);
    EXPECT_NEAR(s.crop().RTD, r.rtd, 1e-5) << r.what;
    EXPECT_NEAR(s.soil().RLV[1], r.rlv[1], 1e-5) << r.what;
    EXPECT_NEAR(s.soil().RLV[2], r.rlv[2], 1e-5) << r.what;
    EXPECT_EQ(s.soil().RLV[3], 0.0f) << r.what;
    // Nitrogen of the dying roots (0.0067 of RLV x ROOTNC per plant) returns as ammonium.
    EXPECT_NEAR(s.soil().NH4[1], 1 + 4 * 1 * 0.02f * 0.0067f * 10, 1e-6) << r.what;
    EXPECT_NEAR(s.soil().NH4[2], 1 + 4 * 0.2f * 0.02f * 0.0067f * 10, 1e-6) << r.what;
    EXPECT_EQ(s.soil().NH4[3], 1.0f) << r.what;
  }
}

TEST(RootGrowth, FrontStopsAtTheProfileDepth) {
  tv::State s = rooted();
  s.crop().RTD = 59.9f;
  s.soil().RLV[3] = 0.1f;
  tv::ROOTGROW(s);
  EXPECT_EQ(s.crop().RTD, 60.0f);
  EXPECT_NEAR(s.soil().RLV[1], 1.005909f, 1e-5);
  EXPECT_NEAR(s.soil().RLV[2], 0.204455f, 1e-5);
  EXPECT_NEAR(s.soil().RLV[3], 0.102227f, 1e-5);
}

TEST(RootGrowth, DensityNeverAboveFive) {
  tv::State s = rooted();
  s.soil().RLV[1] = 4.99f;
  s.crop().DROOTWT = 10;
  tv::ROOTGROW(s);
  EXPECT_EQ(s.soil().RLV[1], 5.0f);
  EXPECT_NEAR(s.soil().RLV[2], 0.529409f, 1e-5);
}

// With no plants there is no new length, and with every rooted layer at LL no place for it:
// nothing changes, and no 0/0 arises.
TEST(RootGrowth, NothingToDistributeAndNowhereToGo) {
  tv::State s = rooted();
  s.crop().PLANTS = 0;
  s.soil().SW[1] = s.soil().LL[1];
  s.soil().SW[2] = s.soil().LL[2];
  tv::ROOTGROW(s);
  EXPECT_EQ(s.soil().RLV[1], 1.0f);
  EXPECT_EQ(s.soil().RLV[2], 0.2f);
  EXPECT_EQ(s.crop().RTD, 15.0f);
  EXPECT_FALSE(std::isnan(s.soil().NH4[1]));
}

}  // namespace
