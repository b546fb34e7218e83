#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <random>
#include <vector>

#include "crop_fixture.h"
#include "model/crop.h"

namespace tv {
namespace {

using fixture::CropField;

TEST(NTarget, TargetsByDevelopmentIndex) {
  struct Case {
    float D, optLf, minLf, optSt, minSt, optRt, optTb, minTb;
  } cases[] = {
      {0, 0.09f, 0.08f, 0.056f, 0.046f, 0.024f, 0, 0},
      {1, 0.08f, 0.07f, 0.05f, 0.04f, 0.0215f, 0, 0},
      {1.5f, 0.075f, 0.065f, 0.047f, 0.037f, 0.02025f, 0, 0},
      {2, 0.07f, 0.06f, 0.044f, 0.034f, 0.019f, 0.027f, 0.023f},
      {3, 0.06f, 0.05f, 0.038f, 0.028f, 0.0165f, 0.023667f, 0.019667f},
      {5, 0.04f, 0.03f, 0.026f, 0.016f, 0.014f, 0.017f, 0.013f},
      {8, 0.0275f, 0.0175f, 0.026f, 0.016f, 0.014f, 0.015f, 0.011f},  // every floor
  };
  for (const Case& k : cases) {
    CropField f;
    f.s.crop().DEVINDEX = k.D;
    NTARGET(f.s);
    const Crop& c = f.s.crop();
    const float e = 0.000001f;
    EXPECT_NEAR(c.OptLfN, k.optLf, e) << k.D;
    EXPECT_NEAR(c.MinLfN, k.minLf, e) << k.D;
    EXPECT_NEAR(c.OptStN, k.optSt, e) << k.D;
    EXPECT_NEAR(c.MinStN, k.minSt, e) << k.D;
    EXPECT_NEAR(c.OptRtN, k.optRt, e) << k.D;
    EXPECT_NEAR(c.OptTbN, k.optTb, e) << k.D;
    EXPECT_NEAR(c.MinTbN, k.minTb, e) << k.D;
  }
}

TEST(NTarget, StressFactors) {
  // At DEVINDEX 3 the leaf optimum is 0.06 and the minimum 0.05.
  struct Case {
    float D, leafnc, ndf1, ndf2, ndfrpt;
  } cases[] = {
      {3, 0.07f, 1, 1, 1},                // above the optimum
      {3, 0.06f, 1, 1, 1},                // at the optimum
      {3, 0.055f, 0.7f, 0.625f, 0.875f},  // r = 0.5
      {3, 0.05f, 0.4f, 0.25f, 0.02f},     // r = 1: at the minimum
      {3, 0.045f, 0.1f, 0.1f, 0.02f},     // r = 1.5: both at their floor
      {3, 0, 0.1f, 0.1f, 0.02f},
      {1.1f, 0, 1, 1, 1},  // no nitrogen stress up to DEVINDEX 1.1
  };
  for (const Case& k : cases) {
    CropField f;
    f.s.crop().DEVINDEX = k.D;
    f.s.crop().LEAFNC = k.leafnc;
    NTARGET(f.s);
    EXPECT_NEAR(f.s.crop().NDF1, k.ndf1, 0.0001f) << k.leafnc;
    EXPECT_NEAR(f.s.crop().NDF2, k.ndf2, 0.0001f) << k.leafnc;
    EXPECT_NEAR(f.s.crop().NDFRPT, k.ndfrpt, 0.0001f) << k.leafnc;
  }
}

TEST(NUpPot, AvailabilityAndWater) {
  // One rooted layer of 20 cm with RLV 1 and NUCOFF 0.004: a capacity of 8 kg N/ha at full
  // water; PPMFAC 1/2.6.
  struct Case {
    const char* what;
    float no3ppm, nh4ppm, sw, upno3, upnh4, rlv = 1;
  } cases[] = {
      {"20 and 5 mg/kg at DUL", 20, 5, 0.3f, 3.38443f, 0.94001f},
      {"nitrate below 1.108 mg/kg, ammonium below 1.218", 1.10f, 1.21f, 0.3f, 0, 0},
      {"ammonium just above, nitrate not", 1.10f, 1.25f, 0.3f, 0, 0.24613f},
      {"nitrate just above", 1.12f, 0, 0.3f, 0.24264f, 0},
      {"half the extractable water: a quarter", 20, 5, 0.2f, 0.84611f, 0.235f},
      {"half-way to saturation", 20, 5, 0.35f, 0.84611f, 0.235f},
      {"saturated", 20, 5, 0.4f, 0, 0},
      {"above saturation", 20, 5, 0.45f, 0, 0},
      {"at the lower limit", 20, 5, 0.1f, 0, 0},
      {"nitrate near the residue: never below NO3MIN", 1.5f, 0, 0.3f, 1.3f, 0, 5},
  };
  for (const Case& k : cases) {
    CropField f;
    Soil& so = f.s.soil();
    so.RLV[1] = k.rlv;
    so.NO3[1] = k.no3ppm * 2.6f;
    so.NH4[1] = k.nh4ppm * 2.6f;
    so.SW[1] = k.sw;
    NUPPOT(f.s);
    EXPECT_NEAR(so.NO3PPM[1], k.no3ppm, 0.0001f) << k.what;
    EXPECT_NEAR(so.UPNO3[1], k.upno3, 0.0001f) << k.what;
    EXPECT_NEAR(so.UPNH4[1], k.upnh4, 0.0001f) << k.what;
    EXPECT_NEAR(f.s.crop().TRNU, k.upno3 + k.upnh4, 0.0001f) << k.what;
  }
}

// The uptake capacity squares the water factor first: RLV x LAYTHK x W^2 x 100. At SW 0.18
// W is 0.08 / 0.2; ammonium at 1000 mg/kg is fully available.
TEST(NUpPot, CapacitySquaresTheWaterFactorFirst) {
  CropField f;
  Soil& so = f.s.soil();
  so.RLV[1] = 1;
  so.SW[1] = 0.18f;
  so.NH4[1] = 1000 * 2.6f;
  NUPPOT(f.s);
  const float W = (0.18f - 0.1f) / (0.3f - 0.1f);
  EXPECT_EQ(so.UPNH4[1], 1.0f * 20.0f * (W * W) * 100.0f * 0.004f);
}

TEST(NUpPot, AmmoniumNeverMoreThanTheLayerHolds) {
  // A light soil (bulk density 0.8) in a 10 cm layer, full of roots: 1.3 mg/kg of ammonium
  // are 1.04 kg N/ha, the roots could take 40 x 0.032 = 1.28 kg N/ha.
  CropField f;
  Soil& so = f.s.soil();
  so.RLV[1] = 5;
  so.LAYTHK[1] = 10;
  so.PPMFAC[1] = 1 / 0.8f;
  so.NH4[1] = 1.3f * 0.8f;
  f.s.rk.NUCOFF = 0.008f;
  NUPPOT(f.s);
  EXPECT_FLOAT_EQ(so.UPNH4[1], so.NH4[1]);
}

TEST(NUpPot, TheFirstRootFreeLayerEndsTheUptake) {
  CropField f;
  Soil& so = f.s.soil();
  so.RLV[1] = 1;
  so.RLV[2] = 0;
  so.RLV[3] = 1;
  so.UPNO3[3] = so.UPNH4[3] = 7;  // yesterday's values
  NUPPOT(f.s);
  EXPECT_GT(so.UPNO3[1], 0);
  EXPECT_EQ(so.UPNO3[2] + so.UPNH4[2], 0);
  EXPECT_EQ(so.UPNO3[3] + so.UPNH4[3], 0);  // not taken again by the removal
  EXPECT_FLOAT_EQ(f.s.crop().TRNU, so.UPNO3[1] + so.UPNH4[1]);
}

TEST(NDistT, PartitionTable) {
  struct Case {
    float X, leaf, stem, tuber;
  } cases[] = {
      {0.02f, 0, 0, 100},    // below the first row
      {0.0275f, 0, 0, 100},  // row 1
      {0.029f, 1, 1, 98},    // half-way from row 2 to row 3
      {0.044f, 25.3496f, 24.9682f, 61},
      {0.045f, 27.55295f, 24.7679f, 58},
      {0.05f, 38.6987f, 23.3772f, 43},
      {0.061f, 60.69535f, 20.2318f, 19.07285f},
      {0.069f, 74.49271f, 24.83089f, 0.67642f},
      {0.06929f, 75, 25, 0},  // row 23
      {0.1f, 75, 25, 0},
  };
  for (const Case& k : cases) {
    const auto share = partitionShares(k.X);
    EXPECT_NEAR(share[0], k.leaf, 0.0005f) << k.X;
    EXPECT_NEAR(share[1], k.stem, 0.0005f) << k.X;
    EXPECT_NEAR(share[2], k.tuber, 0.0005f) << k.X;
  }
}

TEST(NSoilRm, RemovesWhatThePlantUsed) {
  struct Case {
    const char* what;
    float trnu, nsupply, ndemand, removed;
  } cases[] = {
      {"the plant used less than was offered", 10, 12, 5, 3},
      {"the plant needed more than was offered", 10, 8, 9, 10},
      {"seed and mobilised nitrogen covered it all", 10, 30, 5, 0},
      {"no uptake", 0, 3, 5, 0},
      {"no demand", 10, 10, 0, 0},
  };
  for (const Case& k : cases) {
    CropField f;
    Soil& so = f.s.soil();
    so.RLV[1] = so.RLV[2] = 1;
    so.RLV[4] = 0.5f;  // the deepest rooted layer
    const float up[6] = {0, 3, 2, 0, 1, 0};
    for (int L = 1; L <= 5; ++L) {
      so.UPNO3[L] = 0.6f * up[L] * k.trnu / 6;
      so.UPNH4[L] = 0.4f * up[L] * k.trnu / 6;
    }
    so.UPNO3[5] = so.UPNH4[5] = 0;
    f.s.crop().TRNU = k.trnu;
    f.s.crop().NSUPPLY = k.nsupply;
    f.s.crop().NDEMAND = k.ndemand;
    const Soil before = so;
    NSOILRM(f.s);
    float no3 = 0, nh4 = 0;
    for (int L = 1; L <= 5; ++L) {
      no3 += before.NO3[L] - so.NO3[L];
      nh4 += before.NH4[L] - so.NH4[L];
    }
    EXPECT_NEAR(no3 + nh4, k.removed, 0.0001f) << k.what;
    EXPECT_NEAR(f.s.crop().NO3TAKEN, no3, 0.0001f) << k.what;
    EXPECT_NEAR(f.s.crop().NH4TAKEN, nh4, 0.0001f) << k.what;
    if (k.removed > 0) {
      EXPECT_NEAR(f.s.crop().TRNU, k.removed, 0.0001f) << k.what;
    }
    EXPECT_NEAR(before.NO3[1] - so.NO3[1], 0.6f * 0.5f * k.removed, 0.0001f) << k.what;
  }
}

// A tuber-phase crop at DEVINDEX 4 (leaf optimum 0.05, minimum 0.04; tuber optimum
// 0.020333), 30 g of leaves, 10 g of stems, 6 g of roots and 100 g of tubers.
void tuberCrop(CropField& f) {
  f.emergedCrop(3);
  Crop& c = f.s.crop();
  c.DEVINDEX = 4;
  NTARGET(f.s);
  c.LEAFWT = 30;
  c.STEMWT = 10;
  c.ROOTWT = 6;
  c.TUBRWT = 100;
  c.LEAFN = 0.05f * 30;
  c.STEMN = c.OptStN * 10;
  c.ROOTN = c.OptRtN * 6;
  c.TUBERN = c.OptTbN * 100;
  c.DLEAFWT = 1;
  c.DSTEMWT = 0.3f;
  c.DROOTWT = 0;
  c.DTUBWT = 4;
  c.PTUBWT = 6;
  c.CARBO = 5.3f;
}

TEST(NDistT, PlentyOfNitrogenGivesLuxuryUptakeOfUpTo20Percent) {
  CropField f;
  tuberCrop(f);
  Crop& c = f.s.crop();
  const float LD = 1 * c.OptLfN, SD = 0.3f * c.OptStN, TD = 4 * c.OptTbN;
  const Crop before = c;
  c.NSUPPLY = 1 * 40;  // 1 g N per plant, far more than the demand
  NDISTT(f.s);
  EXPECT_NEAR(c.LEAFN - before.LEAFN, 1.2f * LD, 1e-5f);
  EXPECT_NEAR(c.STEMN - before.STEMN, SD, 1e-5f);
  EXPECT_NEAR(c.TUBERN - before.TUBERN, TD, 1e-5f);
  EXPECT_NEAR(c.NDEMAND, (1.2f * LD + SD + TD) * 40, 1e-4f);
  EXPECT_NEAR(c.NSUPPLY, 40, 1e-4f);
  EXPECT_EQ(c.DLEAFWT, before.DLEAFWT);
  EXPECT_EQ(c.DTUBWT, before.DTUBWT);
}

TEST(NDistT, NoDemandLeavesTheDayPerPlant) {
  CropField f;
  tuberCrop(f);
  Crop& c = f.s.crop();
  c.DLEAFWT = c.DSTEMWT = c.DTUBWT = 0;
  c.NSUPPLY = 8;
  NDISTT(f.s);
  EXPECT_EQ(c.NDEMAND, 0);
  EXPECT_FLOAT_EQ(c.NSUPPLY, 0.2f);  // per plant: nothing is removed from the soil
}

TEST(NDistT, ShortNitrogenRepartitionsTowardsTheTubers) {
  CropField f;
  tuberCrop(f);
  Crop& c = f.s.crop();
  c.LEAFN = 0.045f * 30;  // between minimum and optimum: nothing to mobilise beyond 4 %
  c.NSUPPLY = 0.1f * 40;
  NDISTT(f.s);
  // A share of growth goes to the tubers by the nitrogen per gram of assimilate.
  EXPECT_GT(c.DTUBWT, 0);
  EXPECT_GE(c.DLEAFWT, 0);
  EXPECT_LE(c.DTUBWT, c.PTUBWT);
  EXPECT_NEAR(c.DLEAFWT + c.DSTEMWT + c.DTUBWT, 5.3f, 0.0001f);
  EXPECT_TRUE(std::isfinite(c.LEAFN + c.STEMN + c.TUBERN + c.ROOTN));
}

// The re-partition's scaling divides by the demand less the roots' share, NDEMAND - RD, as
// the sum stands. With 14 g N of root deficit beside 0.001 g N of tuber demand that sum keeps
// the tuber demand only to the nearest 1e-6 g N, and the scaled tuber share shows it.
TEST(NDistT, RepartitionScalesByTheDemandLessTheRoots) {
  CropField f;
  tuberCrop(f);
  Crop& c = f.s.crop();
  c.LEAFN = 0.03f * 30;  // leaves, stems and tubers below their minimum: nothing to move
  c.STEMN = 0.02f * 10;
  c.TUBRWT = 1;
  c.TUBERN = 0;
  c.ROOTWT = 1000;  // roots without nitrogen: RD = 1000 x 0.014
  c.ROOTN = 0;
  c.DLEAFWT = c.DSTEMWT = c.DROOTWT = 0;
  c.DTUBWT = 0.1f;
  c.PTUBWT = 1;
  c.CARBO = 0.05f;       // A; 0.0012 g N per plant beyond the roots: X < 0.0275, all tubers
  c.NSUPPLY = 560.048f;  // 14.0012 g N per plant
  NDISTT(f.s);
  const float supply = 560.048f / 4 / 10;
  const float RD = 1000 * c.OptRtN;  // 0.014
  const float TD = 0.05f * 100 / 100 * c.OptTbN;
  const float demand = RD + TD;
  EXPECT_EQ(c.DTUBWT, 0.05f);
  EXPECT_FLOAT_EQ(c.TUBERN, TD * ((supply - RD) / (demand - RD)));
}

// Mobilisation covers more than the new growth needs: the demands are raised to the supply,
// and when their float sum lands above it the leaves give up the excess, leaving the demand
// exactly the supply, so the day's growth stands as it is (days of a clear surplus without
// mobilisation keep their growth too). (Before, the sum was recomputed
// and, one rounding step above the supply, re-partitioned the whole day's growth: in the first
// row the tubers got nothing and the leaves 1.89 g.) The rows were found by a search of that
// kind; a further seeded search checks the rule on many more days.
TEST(NDistT, RaisedDemandEqualsTheSupplyExactly) {
  struct Case {
    float dleaf, dstem, dtub, supply;  // g/plant/d; kg N/ha
  } rows[] = {{0.32f, 0.99f, 1.21f, 2.582f},
              {2.41f, 0.23f, 4.59f, 2.798f},
              {0.78f, 0.64f, 1.78f, 3.201f},
              {1.82f, 0.14f, 2.11f, 3.781f}};
  std::vector<Case> cases(std::begin(rows), std::end(rows));
  std::mt19937 gen(20270102);
  auto draw = [&](float lo, float hi) {
    return std::round(std::uniform_real_distribution<float>(lo, hi)(gen) * 100) / 100;
  };
  for (int i = 0; i < 2000; ++i)
    cases.push_back({draw(0.1f, 3), draw(0.1f, 1), draw(0.1f, 6), draw(0, 5.5f)});
  int raised = 0;
  CropField f;
  tuberCrop(f);
  const Crop start = f.s.crop();
  for (const Case& k : cases) {
    Crop& c = f.s.crop();
    c = start;
    c.DLEAFWT = k.dleaf;
    c.DSTEMWT = k.dstem;
    c.DTUBWT = k.dtub;
    c.PTUBWT = 8;
    c.CARBO = k.dleaf + k.dstem + k.dtub;
    c.NSUPPLY = k.supply;
    const Crop before = c;
    NDISTT(f.s);
    // The new growth's demand (roots at their optimum: none) against the supply after
    // mobilisation, per plant; only days with a clear surplus are this rule's.
    const float demand = k.dleaf * c.OptLfN + k.dstem * c.OptStN + k.dtub * c.OptTbN;
    if (c.NSUPPLY / 40 <= demand * 1.001f) continue;
    ++raised;
    SCOPED_TRACE(testing::Message()
                 << k.dleaf << " " << k.dstem << " " << k.dtub << " " << k.supply);
    EXPECT_LE(c.NDEMAND, c.NSUPPLY * 1.000001f);  // what the organs took is the supply or less
    EXPECT_EQ(c.DLEAFWT, before.DLEAFWT);
    EXPECT_EQ(c.DSTEMWT, before.DSTEMWT);
    EXPECT_EQ(c.DTUBWT, before.DTUBWT);
  }
  EXPECT_GE(raised, 500);  // the search reaches the rule on most of its days
}

TEST(NDistT, ShedsLeavesToFeedTheTubers) {
  struct Case {
    float leafwt, carbo, ptubwt;
  } cases[] = {{30, 2, 20}, {20, 2, 20}, {30, 2, 2.5f}, {10, 5, 40}};
  for (const Case& k : cases) {
    CropField f;
    tuberCrop(f);
    Crop& c = f.s.crop();
    c.LEAFWT = k.leafwt;
    c.LEAFN = 0.03f * k.leafwt;  // below the minimum 0.04
    c.STEMN = 0.02f * 10;        // below its minimum
    c.TUBERN = 0.015f * 100;     // below its minimum
    c.CARBO = k.carbo;
    c.PTUBWT = k.ptubwt;
    c.NSUPPLY = 0;
    const Crop before = c;
    NDISTT(f.s);
    const float A = k.carbo;
    float LS = (0 - A * c.OptTbN) / (0.5f * c.OptTbN - c.MinLfN);
    if (LS / 2 + A > k.ptubwt) LS = 2 * (k.ptubwt - A);
    LS = std::min(LS, (k.leafwt > 25 ? 0.2f : 1.0f) * k.leafwt);
    EXPECT_NEAR(c.DLEAFWT, -LS, 1e-5f) << k.leafwt;
    EXPECT_NEAR(c.DTUBWT, LS / 2 + A, 1e-5f) << k.leafwt;
    EXPECT_NEAR(before.LEAFN - c.LEAFN, c.MinLfN * LS, 1e-6f) << k.leafwt;
    EXPECT_NEAR(c.TUBERN - before.TUBERN, c.MinLfN * LS, 1e-6f) << k.leafwt;
    EXPECT_GE(c.LEAFN, 0);
  }
}

TEST(NDistT, SheddingNeverTakesTheLeavesBelowNoNitrogen) {
  CropField f;
  tuberCrop(f);
  Crop& c = f.s.crop();
  c.LEAFWT = 10;
  c.LEAFN = 0.0001f;  // almost none left
  c.STEMN = 0.02f * 10;
  c.TUBERN = 0.015f * 100;
  c.CARBO = 2;
  c.PTUBWT = 20;
  c.NSUPPLY = 0;
  NDISTT(f.s);
  EXPECT_NEAR(c.LEAFN, 0, 1e-7f);
  EXPECT_NEAR(c.TUBERN, 0.015f * 100 + 0.0001f, 1e-6f);
  EXPECT_NEAR(c.DTUBWT, 0.0001f / c.OptTbN, 1e-4f);
}

TEST(NDistT, GuardsKeepTheDayFinite) {
  struct Case {
    const char* what;
    float optTbN, nsupply, rootn;
  } cases[] = {
      // A tuber optimum of twice the leaf minimum would make the shedding divisor 0.
      {"shedding divisor 0", 0.08f, 0, -1},
      {"tuber optimum 0 (development index fell below 2)", 0, 0, -1},
      {"the roots claim more than the supply", 0.020333f, 0.01f, 0},
  };
  for (const Case& k : cases) {
    CropField f;
    tuberCrop(f);
    Crop& c = f.s.crop();
    c.LEAFN = 0.03f * 30;
    c.STEMN = 0.02f * 10;
    c.TUBERN = 0.015f * 100;
    c.OptTbN = k.optTbN;
    c.MinTbN = std::max(0.0f, k.optTbN - 0.004f);
    if (k.rootn >= 0) {  // roots far below their optimum: a root demand above the supply
      c.ROOTN = k.rootn;
      c.LEAFN = 0.045f * 30;
    }
    c.NSUPPLY = k.nsupply * 40;
    NDISTT(f.s);
    for (float v : {c.DLEAFWT, c.DSTEMWT, c.DTUBWT, c.LEAFN, c.STEMN, c.TUBERN, c.ROOTN, c.NDEMAND,
                    c.NSUPPLY})
      EXPECT_TRUE(std::isfinite(v)) << k.what;
    EXPECT_GE(c.DTUBWT, 0) << k.what;
    EXPECT_GE(c.DSTEMWT, 0) << k.what;
    EXPECT_GE(c.LEAFN, 0) << k.what;
    if (k.optTbN == 0.08f) {
      EXPECT_LT(c.DLEAFWT, 0) << k.what;  // shed all the same
    }
  }
}

// A stage-1 crop at DEVINDEX 1.5 (leaf optimum 0.075, stem 0.047, root 0.02025).
void leafCrop(CropField& f) {
  f.emergedCrop(1);
  Crop& c = f.s.crop();
  NTARGET(f.s);
  c.LEAFWT = 10;
  c.STEMWT = 3;
  c.ROOTWT = 4;
  c.LEAFN = 0.07f * 10;
  c.STEMN = 0.04f * 3;
  c.ROOTN = 0.02f * 4;
  c.DLEAFWT = 1;
  c.DSTEMWT = 0.3f;
  c.DROOTWT = 0.2f;
}

TEST(NDistV, LuxuryUptakeOfUpTo90Percent) {
  CropField f;
  leafCrop(f);
  Crop& c = f.s.crop();
  const Crop before = c;
  const float LD = 11 * (0.075f - 0.7f / 11);
  c.NSUPPLY = 1 * 40;
  NDISTV(f.s);
  EXPECT_NEAR(c.LEAFN - before.LEAFN, 1.9f * LD, 1e-5f);
  EXPECT_NEAR(c.STEMN - before.STEMN, 3.3f * (0.047f - 0.12f / 3.3f), 1e-5f);
  EXPECT_NEAR(c.ROOTN - before.ROOTN, 4.2f * (0.02025f - 0.08f / 4.2f), 1e-5f);
  EXPECT_EQ(c.DLEAFWT, 1);
  EXPECT_NEAR(c.NSUPPLY, 40, 1e-4f);
}

TEST(NDistV, ShortNitrogenCutsGrowth) {
  CropField f;
  leafCrop(f);
  Crop& c = f.s.crop();
  c.LEAFN = c.MinLfN * 10;  // nothing to mobilise
  c.STEMN = c.MinStN * 3;
  c.NSUPPLY = 0.04f * 40;  // 0.04 g N per plant
  NDISTV(f.s);
  EXPECT_LT(c.DLEAFWT, 1);
  EXPECT_GT(c.DLEAFWT, 0);
  EXPECT_NEAR(c.DSTEMWT / c.DLEAFWT, 0.3f, 1e-5f);  // all growth cut by one factor
}

TEST(NDistV, SurplusWithoutLeafOrStemGrowthIsSplitEqually) {
  // Leaves above their optimum, no growth of leaves or stems, roots at their optimum and
  // a supply short of the stem's demand: the leaf surplus joins the supply, the demands of
  // the new growth are 0, and the supply is shared equally between leaf and stem.
  CropField f;
  leafCrop(f);
  Crop& c = f.s.crop();
  c.LEAFN = 0.0751f * 10;
  c.STEMN = 0.01f * 3;
  c.DLEAFWT = c.DSTEMWT = 0;
  c.ROOTN = c.OptRtN * 4.2f;
  c.NSUPPLY = 0;
  const Crop before = c;
  NDISTV(f.s);
  const float X = 10 * (0.0751f - 0.075f);
  EXPECT_NEAR(c.LEAFN, before.LEAFN - X / 2, 1e-6f);
  EXPECT_NEAR(c.STEMN, before.STEMN + X / 2, 1e-6f);
  EXPECT_NEAR(c.ROOTN, before.ROOTN, 1e-7f);
  EXPECT_NEAR(c.NSUPPLY, X * 40, 1e-5f);
  EXPECT_NEAR(c.NDEMAND, X * 40, 1e-5f);
}

}  // namespace
}  // namespace tv
