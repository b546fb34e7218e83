/*
 * Checks that stop codes wrap modulo 256: 987 gives 219.
 */
#include <gtest/gtest.h>

#include "common/stop.h"

TEST(Stop, StatusIsCodeModulo256) {
  EXPECT_EQ(tv::statusOfCode(987), 987 % 256);
  EXPECT_EQ(tv::statusOfCode(40), 40);
}
