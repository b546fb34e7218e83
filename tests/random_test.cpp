/*
 * Pins UNIFDRAW and NORMDRAW to fixed sequences. The generator keeps its state in a RandomGen, and
 * the seed is passed by reference: the first UNIFDRAW call starts a sequence from a nonzero seed
 * and sets it to 0, so later calls with the same variable continue that sequence.
 */
#include "model/random.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(Unifdraw, SeedRestartsTheShuffledSequence) {
  RandomGen g;
  int32_t seed = 32768;
  const float expected[] = {0.813140869140625f, 0.418670654296875f, 0.919036865234375f,
                            0.0781707763671875f, 0.7619781494140625f};
  for (float e : expected) EXPECT_EQ(UNIFDRAW(g, seed), e);
  EXPECT_EQ(seed, 0) << "the first call consumes the seed";

  // The same seed restarts the same sequence; seed 0 continues it.
  int32_t again = 32768;
  // g is already five draws into the sequence here, so getting expected[0] back shows that a
  // nonzero seed resets the state completely.
  EXPECT_EQ(UNIFDRAW(g, again), expected[0]);
  EXPECT_EQ(UNIFDRAW(g, again), expected[1]);
}

TEST(Unifdraw, NonPositiveStartFallsBackToDefault) {
  // A negative seed and a multiple of 65536 both start from 12345.
  for (int32_t start : {-5, 65536, 131072}) {
    RandomGen g;
    int32_t seed = start;
    EXPECT_EQ(UNIFDRAW(g, seed), 0.1417388916015625f) << "seed " << start;
    EXPECT_EQ(g.X, 58519.0);
  }
}

TEST(Normdraw, FixedSeedGivesTheSameBoundedSequence) {
  RandomGen g;
  int32_t seed = 32768;
  const float expected[] = {1.1277196407318115f, 1.0566143989562988f, 0.9148109555244446f,
                            1.083214521408081f, 1.155426025390625f};
  for (float e : expected) {
    const float z = NORMDRAW(g, 0.1f, 1.0f, 0.8f, 1.2f, seed);
    EXPECT_NEAR(z, e, 1e-6f);
    EXPECT_GE(z, 0.8f);
    EXPECT_LE(z, 1.2f);
  }
}

TEST(Normdraw, ZeroDeviationReturnsTheMean) {
  RandomGen g;
  int32_t seed = 32768;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(NORMDRAW(g, 0.0f, 0.9f, 0.5f, 1.5f, seed), 0.9f);
}

}  // namespace
}  // namespace tv
