/*
 * Drives STAGEINIT through the growth-stage cycle held in ISTAGE and checks what each transition
 * resets, sets or leaves alone. Most tests build a fresh CropField, load its shared state with
 * marker values, set ISTAGE to the stage being left, call STAGEINIT once and read the same state
 * back. The order followed is 5, 6, 7, 1, 2, 3, 4 and back to 5, with 6 skipped when the seed
 * already has a sprout.
 */
#include <gtest/gtest.h>

#include "crop_fixture.h"
#include "model/crop.h"

namespace tv {
namespace {

using fixture::CropField;

TEST(StageInit, NextStage) {
  // Only a start at 5 depends on the sprout: length 0 leads to 6, length 2 straight to 7. Stages 0
  // and 8 lie outside the cycle and must come back unchanged.
  struct Case {
    int32_t from;
    float sprout;
    int32_t to;
  } cases[] = {{5, 0, 6}, {5, 2, 7}, {6, 0, 7}, {7, 0, 1}, {1, 0, 2},
               {2, 0, 3}, {3, 0, 4}, {4, 0, 5}, {0, 0, 0}, {8, 0, 8}};
  for (const Case& k : cases) {
    CropField f;
    f.s.run().ISTAGE = k.from;
    f.s.crop().SPROUT_LENGTH = k.sprout;
    STAGEINIT(f.s);
    EXPECT_EQ(f.s.run().ISTAGE, k.to) << k.from;
  }
}

TEST(StageInit, PlantingPreparesTheSeedBed) {
  for (float sprout : {0.0f, 3.0f}) {
    CropField f;
    Crop& c = f.s.crop();
    // Non-zero markers, so that the zeros expected below can only come from the call.
    c.CUMDTT = c.CUMSTT = c.ROOTWT = c.DROOTWT = c.BIOMSS = 5;
    for (int L = 1; L <= 5; ++L) f.s.soil().RLV[L] = f.s.soil().LAYUPTK[L] = 0.3f;
    f.s.crop().SPROUT_LENGTH = sprout;
    f.s.trt.SEED_DEPTH = 12;
    f.s.run().ISTAGE = 5;
    STAGEINIT(f.s);
    EXPECT_EQ(f.s.run().ISTAGE, sprout > 0 ? 7 : 6);
    EXPECT_EQ(c.CUMDTT + c.CUMSTT + c.ROOTWT + c.DROOTWT + c.BIOMSS, 0);
    EXPECT_EQ(c.RTD, 12);  // the roots start at the seed, sprouted or not
    for (int L = 1; L <= 5; ++L) EXPECT_EQ(f.s.soil().RLV[L] + f.s.soil().LAYUPTK[L], 0);
  }
}

// Leaving stage 6 clears CUMDTT alone; CUMSTT keeps its 8 and is zeroed one transition later, on
// leaving 7.
TEST(StageInit, GerminationRestartsThermalTime) {
  CropField f;
  f.s.run().ISTAGE = 6;
  f.s.crop().CUMDTT = 3;
  f.s.crop().CUMSTT = 8;
  STAGEINIT(f.s);
  EXPECT_EQ(f.s.crop().CUMDTT, 0);
  EXPECT_EQ(f.s.crop().CUMSTT, 8);
}

TEST(StageInit, EmergenceBuildsTheSeedling) {
  CropField f;
  Crop& c = f.s.crop();
  c.ROOTWT = 2;
  c.CUMDTT = c.CUMSTT = 4;
  c.TUBRWT = c.DLEAFWT = c.DSTEMWT = c.DEADAREA = 1;
  f.s.run().ISTAGE = 7;
  STAGEINIT(f.s);
  EXPECT_EQ(f.s.run().ISTAGE, 1);
  EXPECT_EQ(c.CUMDTT + c.CUMSTT + c.TUBRWT + c.DLEAFWT + c.DSTEMWT + c.DEADAREA + c.TUBERN, 0);
  EXPECT_FLOAT_EQ(c.LAI, 0.000016f);  // 0.000004 x 4 plants
  EXPECT_EQ(c.LEAFAREA, 25);
  EXPECT_FLOAT_EQ(c.LEAFWT, 0.1125f);
  EXPECT_FLOAT_EQ(c.STEMWT, 0.1125f);
  EXPECT_FLOAT_EQ(c.LEAFN / c.LEAFWT, 0.08f);  // the concentration it is given
  EXPECT_FLOAT_EQ(c.STEMN / c.STEMWT, 0.05f);
  EXPECT_FLOAT_EQ(c.LEAFNC, 0.08f);
  EXPECT_FLOAT_EQ(c.OptLfN, 0.08f);
  EXPECT_FLOAT_EQ(c.MinLfN, 0.07f);
  EXPECT_FLOAT_EQ(c.ROOTNC, 0.0215f);
  EXPECT_FLOAT_EQ(c.ROOTN, 0.043f);  // the seed's nitrogen in the 2 g of roots
}

// The seed's nitrogen acts as a floor: 2 g of roots x 0.0215 = 0.043. A ROOTN of 0.03 is raised to
// that, while 0.05 is already above it and stays.
TEST(StageInit, EmergenceKeepsTheRootNitrogenTakenFromTheSoil) {
  struct Case {
    float rootn, expected;
  } cases[] = {{0, 0.043f}, {0.03f, 0.043f}, {0.05f, 0.05f}};
  for (const Case& k : cases) {
    CropField f;
    f.s.crop().ROOTWT = 2;
    f.s.crop().ROOTN = k.rootn;
    f.s.run().ISTAGE = 7;
    STAGEINIT(f.s);
    EXPECT_FLOAT_EQ(f.s.crop().ROOTN, k.expected) << k.rootn;
  }
}

TEST(StageInit, LaterStagesChangeOnlyTheStage) {
  CropField f;
  f.emergedCrop(1);
  // A copy, not a reference: it must hold the values from before the first call, as all three
  // passes run on the same field.
  const Crop before = f.s.crop();
  for (int32_t stage : {1, 2, 3}) {
    f.s.run().ISTAGE = stage;
    STAGEINIT(f.s);
    EXPECT_EQ(f.s.run().ISTAGE, stage + 1);
    EXPECT_EQ(f.s.crop().CUMDTT, before.CUMDTT);
    EXPECT_EQ(f.s.crop().LEAFWT, before.LEAFWT);
    EXPECT_EQ(f.s.crop().LAI, before.LAI);
  }
}

TEST(StageInit, TheFinishedCropIsCleared) {
  CropField f;
  f.emergedCrop(3);
  Crop& c = f.s.crop();
  c.CARBO = c.BIOMSS = c.CUMSTT = c.SENESCED = c.DROOTWT = c.DLEAFWT = c.DSTEMWT = 1;
  c.RTD = 60;
  c.OptLfN = c.MinLfN = c.ROOTNC = c.LEAFNC = 0.05f;
  f.s.crop().SPROUT_LENGTH = 2;
  for (int L = 1; L <= 5; ++L) f.s.soil().LAYUPTK[L] = 0.1f;
  f.s.run().ISTAGE = 4;
  STAGEINIT(f.s);
  EXPECT_EQ(f.s.run().ISTAGE, 5);
  const float sum = c.CARBO + c.BIOMSS + c.CUMDTT + c.CUMSTT + c.SENESCED + c.DROOTWT + c.DLEAFWT +
                    c.DSTEMWT + c.LAI + c.LEAFAREA + c.DEADAREA + c.LEAFN + c.LEAFWT + c.ROOTNC +
                    c.ROOTN + c.RTD + c.ROOTWT + c.STEMN + c.STEMWT + c.LEAFNC + c.OptLfN +
                    c.MinLfN + c.TUBERN + c.TUBRWT;
  EXPECT_EQ(sum, 0);
  EXPECT_EQ(f.s.crop().SPROUT_LENGTH, 0);
  for (int L = 1; L <= 5; ++L) EXPECT_EQ(f.s.soil().RLV[L] + f.s.soil().LAYUPTK[L], 0);
}

// Goes through f.day() instead of calling STAGEINIT directly; the starting stage and seed depth
// are the fixture's own, as the test sets neither.
TEST(StageInit, SproutedSeedSkipsGermination) {
  CropField f;
  f.s.crop().SPROUT_LENGTH = 5;
  f.s.run().CURDAY = 120;  // the sowing day
  f.day();
  EXPECT_EQ(f.s.run().ISTAGE, 7);
  EXPECT_EQ(f.s.crop().RTD, 10);
}

}  // namespace
}  // namespace tv
