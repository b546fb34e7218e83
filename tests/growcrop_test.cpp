#include <gtest/gtest.h>

#include <cmath>

#include "common/program.h"
#include "crop_fixture.h"
#include "model/crop.h"

namespace tv {
namespace {

using fixture::CropField;

TEST(GrowCrop, TuberTemperatureFactor) {
  struct Case {
    float T, factor;
  } cases[] = {{0, 0},      {5, 0},  {10, 0.545f}, {13.9f, 0.974f}, {14, 1},
               {16, 1},     {18, 1}, {20, 0.881f}, {30, 0.292f},    {34.9f, 0.00339f},
               {34.98f, 0}, {35, 0}, {40, 0}};
  for (const Case& k : cases) EXPECT_NEAR(tuberTempFactor(k.T), k.factor, 0.00001f) << k.T;
}

// A matured crop (stage 4) runs the assimilation, then stops: CARBO is the day's
// assimilate. 5 g/MJ x half of 20 MJ over 4 plants x (1 - exp(-0.55)) = 5.2881 g at LAI 1.
TEST(GrowCrop, Assimilation) {
  struct Case {
    const char* what;
    float tmean, wdf1, leafnc, lai, carbo;
  } cases[] = {
      {"20 C: the temperature factor 1.35 does not limit", 20, 1, 0.06f, 1, 5.2881f},
      {"water stress", 20, 0.5f, 0.06f, 1, 2.6441f},
      {"nitrogen stress (NDF1 0.7)", 20, 1, 0.043f, 1, 3.7017f},
      {"30 C", 30, 1, 0.06f, 1, 5.2881f},
      {"35 C", 35, 1, 0.06f, 1, 2.9746f},
      {"40 C", 40, 1, 0.06f, 1, 0},
      {"no canopy", 20, 1, 0.06f, 0, 0},
      {"LAI 4", 20, 1, 0.06f, 4, 11.1150f},
  };
  for (const Case& k : cases) {
    CropField f;
    f.emergedCrop(4);
    f.weather(180, 20, 25, 15);
    Crop& c = f.s.crop();
    c.DEVINDEX = 4.2f;  // leaf optimum 0.048, minimum 0.038
    c.TMEAN = k.tmean;
    c.WDF1 = k.wdf1;
    c.LEAFNC = k.leafnc;
    c.LAI = k.lai;
    GROWCROP(f.s);
    EXPECT_NEAR(c.CARBO, k.carbo, 0.0002f) << k.what;
  }
}

// The temperature factor in single precision, the square taken first: at 32.5 C it is
// 1.35 - 0.0035 x 156.25. At 20 C the factor (1.35) does not limit: CARBO is P itself.
TEST(GrowCrop, TemperatureFactorSquaresFirst) {
  auto carbo = [](float tmean) {
    CropField f;
    f.emergedCrop(4);
    f.weather(180, 20, 25, 15);
    Crop& c = f.s.crop();
    c.DEVINDEX = 4.2f;
    c.TMEAN = tmean;
    c.LEAFNC = 0.06f;
    c.LAI = 1;
    GROWCROP(f.s);
    return c.CARBO;
  };
  const float P = carbo(20);
  EXPECT_EQ(carbo(32.5f), (1.35f - 0.0035f * 156.25f) * P);
}

TEST(GrowCrop, NothingGrowsOrSenescesAfterMaturity) {
  CropField f;
  f.emergedCrop(4);
  f.weather(180, 25, 25, -5);  // even a frost
  f.s.crop().TMEAN = 15;
  const Crop before = f.s.crop();
  GROWCROP(f.s);
  const Crop& c = f.s.crop();
  EXPECT_EQ(c.LEAFWT, before.LEAFWT);
  EXPECT_EQ(c.STEMWT, before.STEMWT);
  EXPECT_EQ(c.ROOTWT, before.ROOTWT);
  EXPECT_EQ(c.TUBRWT, before.TUBRWT);
  EXPECT_EQ(c.LEAFAREA, before.LEAFAREA);
  EXPECT_EQ(c.DEADAREA, before.DEADAREA);
  EXPECT_EQ(c.LAI, before.LAI);
  EXPECT_EQ(c.SENESCED, before.SENESCED);
  EXPECT_EQ(c.LEAFN + c.STEMN + c.TUBERN, before.LEAFN + before.STEMN + before.TUBERN);
}

TEST(GrowCrop, SolidsAndPotentialTuberGrowth) {
  struct Case {
    int32_t stage;
    float dtt, tmean, tubind, before, solids, ptubwt;
  } cases[] = {
      {2, 0.3f, 22, 1, 0.12f, 0.1196f, 3.816f},  // warm and slow: lower dry matter
      {2, 0.3f, 19, 1, 0.12f, 0.12f, 4.6995f},   // slow but not warm
      {3, 0.9f, 15, 1, 0.2f, 0.2016f, 5},        // good growth: higher
      {3, 1, 15, 1, 0.259f, 0.26f, 5},           // at most 0.26
      {4, 0, 25, 1, 0.1005f, 0.10f, 2.9325f},    // at least 0.10
      {4, 0.5f, 16, 0.4f, 0.2f, 0.2f, 2},        // the induction index limits
      {2, 1, 10, 1, 0.2f, 0.202f, 2.725f},
      {1, 1, 15, 1, 0.2f, 0.12f, 0},  // restarts outside stages 2 to 4
      {5, 0, 15, 1, 0.2f, 0.12f, 0},
  };
  for (const Case& k : cases) {
    CropField f;
    f.emergedCrop(k.stage == 5 ? 4 : k.stage);
    f.s.run().ISTAGE = k.stage;
    Crop& c = f.s.crop();
    c.DTT = k.dtt;
    c.TMEAN = k.tmean;
    c.TUBIND = k.tubind;
    c.SOLIDS = k.before;
    GROWCROP(f.s);
    EXPECT_NEAR(c.SOLIDS, k.solids, 0.00001f) << k.stage << " " << k.dtt << " " << k.tmean;
    EXPECT_NEAR(c.PTUBWT, k.ptubwt, 0.0001f) << k.stage << " " << k.dtt << " " << k.tmean;
  }
}

// The first days after emergence: no canopy to speak of, growth from the seed reserve.
TEST(GrowCrop, SeedReserveFeedsTheYoungCrop) {
  struct Case {
    float seed, dtt, drawn;
  } cases[] = {
      {50, 1, 1.5f},        // the day's demand is more than the largest draw of 1.5 g
      {1, 1, 1},            // never more than the reserve left
      {0, 1, 0},            // an empty reserve
      {50, 0.1f, 0.1602f},  // a small demand is met in full
  };
  for (const Case& k : cases) {
    CropField f;
    f.emergedCrop(1);
    Crop& c = f.s.crop();
    f.weather(180, 0, 20, 10);  // no light
    c.LAI = 0;
    c.LEAFAREA = 25;
    c.DEADAREA = 0;
    c.LEAFWT = c.STEMWT = 0.1125f;
    c.CUMDTT = 10;
    c.DTT = k.dtt;
    c.TMEAN = 15;
    f.s.crop().SEED_WEIGHT = k.seed;
    GROWCROP(f.s);
    EXPECT_NEAR(k.seed - f.s.crop().SEED_WEIGHT, k.drawn, 0.001f) << k.seed << " " << k.dtt;
    EXPECT_GE(f.s.crop().SEED_WEIGHT, 0);
  }
}

TEST(GrowCrop, FrostAndStressKillLeaves) {
  // Green area 2500 cm2; the phase senescence is 40 x 2600 / 10000 = 10.4 cm2.
  struct Case {
    const char* what;
    float tempn, wdf1, lai, death;
  } cases[] = {
      {"no stress", 5, 1, 1, 10.4f},
      {"frost -3 C", -3, 1, 1, 450},
      {"frost -5 C: half the green area", -5, 1, 1, 1250},
      {"frost -10 C: all of it", -10, 1, 1, 2500},
      {"no water", 5, 0, 1, 125},
      {"dense canopy LAI 6: shading", 5, 1, 6, 40},
  };
  for (const Case& k : cases) {
    CropField f;
    f.emergedCrop(1);
    f.weather(180, 20, 20, k.tempn);
    Crop& c = f.s.crop();
    c.LEAFN = 0.08f * 12.5f;
    c.TMEAN = 15;
    c.WDF1 = k.wdf1;
    c.LAI = k.lai;
    GROWCROP(f.s);
    EXPECT_NEAR(c.LeafDeath, k.death, 0.01f) << k.what;
    EXPECT_NEAR(c.DEADAREA, 100 + k.death, 0.01f) << k.what;
  }
}

// The frost factor squares the minimum temperature first: at -5.5 C it is
// 1 - 0.02 x 30.25, and the rest of the 2500 cm2 of green leaf dies.
TEST(GrowCrop, FrostFactorSquaresFirst) {
  CropField f;
  f.emergedCrop(1);
  f.weather(180, 20, 20, -5.5f);
  Crop& c = f.s.crop();
  c.LEAFN = 0.08f * 12.5f;
  c.TMEAN = 15;
  GROWCROP(f.s);
  EXPECT_EQ(c.LeafDeath, (1 - (1 - 0.02f * 30.25f)) * 2500.0f);
}

TEST(GrowCrop, TuberPhasePartitionWhenAssimilateIsShort) {
  struct Case {
    const char* what;
    float cumdtt, solar, tubind, demand;
  } cases[] = {
      // Early roots claim 0.75 g, the day's assimilate is less: all of it goes to the roots.
      {"less than the roots' demand", 0, 1, 1, 1},
      // No root demand; tubers claim 5 g of 2.6 g: they take it all.
      {"less than the tubers' demand", 40, 10, 1, 1},
      // Tubers claim 1 g; leaves and stems share the rest as B2/A and (1 - B/A) B.
      {"leaves and stems share the rest", 40, 10, 0.2f, 1},
  };
  for (const Case& k : cases) {
    CropField f;
    f.emergedCrop(2);
    f.weather(180, k.solar, 20, 10);
    Crop& c = f.s.crop();
    f.s.crop().SEED_WEIGHT = 0;
    f.s.gen.TUBER_DEMAND = k.demand;
    c.CUMDTT = k.cumdtt;
    c.DTT = 1;
    c.TMEAN = 16;
    c.TUBIND = k.tubind;
    c.DEVINDEX = 2.2f;
    // Plenty of nitrogen in the plant and the soil: no re-partition by nitrogen.
    c.LEAFN = 0.07f * 12.5f;
    c.STEMN = 0.05f * 4;
    c.ROOTN = 0.03f * 5;
    c.TUBERN = 0.03f * 20;
    for (int L = 1; L <= 5; ++L) f.s.soil().RLV[L] = 3;
    GROWCROP(f.s);
    const float A = c.CARBO - c.DROOTWT;
    EXPECT_NEAR(c.DLEAFWT + c.DSTEMWT + c.DROOTWT + c.DTUBWT, c.CARBO, 1e-5f) << k.what;
    if (k.cumdtt == 0) {
      EXPECT_GT(c.DROOTWT, 0) << k.what;
      EXPECT_EQ(c.DLEAFWT + c.DSTEMWT + c.DTUBWT, 0) << k.what;
    } else if (k.tubind == 1) {
      EXPECT_NEAR(c.DTUBWT, A, 1e-5f) << k.what;
      EXPECT_EQ(c.DLEAFWT + c.DSTEMWT, 0) << k.what;
    } else {
      const float B = A - 1;
      EXPECT_NEAR(c.DTUBWT, 1, 1e-5f) << k.what;
      EXPECT_NEAR(c.DLEAFWT, B * B / A, 1e-4f) << k.what;
      EXPECT_NEAR(c.DSTEMWT, (1 - B / A) * B, 1e-4f) << k.what;
    }
  }
}

TEST(GrowCrop, ShedLeavesLeaveTheCropOnce) {
  // A nitrogen-starved crop in rapid tuber growth sheds leaves: the leaf weight falls by
  // 0.005 g per cm2 of the day's leaf death (phase, stress and shed), the senesced matter
  // gains the stem loss and half of that, and the shed leaf nitrogen goes to the tubers.
  CropField f;
  f.emergedCrop(3);
  f.weather(180, 20, 20, 10);
  Crop& c = f.s.crop();
  c.DEVINDEX = 4;
  c.LEAFWT = 30;
  c.LEAFAREA = 6100;
  c.DEADAREA = 100;
  c.LAI = 2.4f;
  c.LEAFN = 0.03f * 30;
  c.LEAFNC = 0.03f;
  c.STEMN = 0.02f * 4;
  c.TUBERN = 0.015f * 20;
  c.TMEAN = 16;
  c.DTT = 1;
  f.s.gen.G3 = 20;
  f.s.crop().SEED_WEIGHT = 0;
  for (int L = 1; L <= 5; ++L) f.s.soil().NO3[L] = f.s.soil().NH4[L] = 0;  // nothing to take up
  const Crop before = c;
  GROWCROP(f.s);
  ASSERT_LT(c.DLEAFWT, 0);
  const float S = 6100 * 4.0f / 1500;
  const float W = 0.001f * S;
  EXPECT_NEAR(c.LEAFWT, before.LEAFWT - 0.005f * c.LeafDeath, 1e-4f);
  EXPECT_NEAR(c.SENESCED, before.SENESCED + W + 0.0025f * c.LeafDeath, 1e-4f);
  EXPECT_NEAR(c.TUBERN - before.TUBERN, before.LEAFN - c.LEAFN, 1e-6f);
  EXPECT_NEAR(before.LEAFN - c.LEAFN, c.MinLfN * -c.DLEAFWT, 1e-6f);
  EXPECT_NEAR(c.TUBRWT, before.TUBRWT + c.DTUBWT, 1e-4f);
  EXPECT_EQ(c.LeafGrowth, 0);
}

TEST(GrowCrop, RootNitrogenBeforeEmergence) {
  // 1 g of roots and 0.2 g grown today; the optimum before emergence is 0.024 g N/g, so the
  // roots need 0.0288 g N, 1.152 kg N/ha at 4 plants/m2.
  struct Case {
    const char* what;
    float rlv, rootn, taken;
  } cases[] = {
      {"roots in the soil", 1, 0, 1.152f},
      {"roots at their optimum", 1, 0.0288f, 0},
      {"no roots in the soil yet", 0, 0, 0},
  };
  for (const Case& k : cases) {
    CropField f;
    f.s.run().ISTAGE = 7;
    f.s.run().CURDAY = 140;
    Crop& c = f.s.crop();
    c.ROOTWT = 1;
    c.DROOTWT = 0.2f;
    c.ROOTN = k.rootn;
    c.DEVINDEX = 0;  // as planted
    f.s.soil().RLV[1] = k.rlv;
    float soilN = 0;
    for (int L = 1; L <= 5; ++L) soilN += f.s.soil().NO3[L] + f.s.soil().NH4[L];
    GROWCROP(f.s);
    float after = 0;
    for (int L = 1; L <= 5; ++L) after += f.s.soil().NO3[L] + f.s.soil().NH4[L];
    EXPECT_NEAR(soilN - after, k.taken, 0.0005f) << k.what;
    EXPECT_NEAR(c.NO3TAKEN + c.NH4TAKEN, k.taken, 0.0005f) << k.what;
    EXPECT_NEAR(c.ROOTN, k.rootn + k.taken / 40, 0.00001f) << k.what;
  }
}

TEST(GrowCrop, InvalidStageStops777) {
  for (int32_t stage : {0, 8}) {
    CropField f;
    f.s.run().ISTAGE = stage;
    f.s.crop().PLANTS = 4;
    std::ostringstream out;
    std::istringstream in;
    Console con(in, out);
    EXPECT_EQ(runProgram(con, [&] { GROWCROP(f.s); }), 777 % 256);
    EXPECT_EQ(out.str(), " Crop growth on day 110: ISTAGE = " + std::to_string(stage) +
                             " is not a growth stage\nReturn code 777\n");
  }
}

TEST(GrowCrop, NoPlantsNoGrowth) {
  // After a germination failure the population is 0: the day stays finite.
  CropField f;
  f.s.run().ISTAGE = 6;
  f.s.crop().PLANTS = 0;
  GROWCROP(f.s);
  EXPECT_EQ(f.s.crop().CARBO, 0);
}

}  // namespace
}  // namespace tv
