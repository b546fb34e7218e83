// Lines, runs and boxes on the emulated raster: pixels in the order plotted.
#include <gtest/gtest.h>

#include "common/stop.h"
#include "graphics_fixture.h"

namespace tv::test {
namespace {

constexpr int16_t YMAX = 479;  // VGA

struct LineCase {
  int16_t x1, y1, x2, y2;
  Points expected;
};

TEST(LineTest, PixelsInTheOrderPlotted) {
  const LineCase cases[] = {
      // x-major: the minor coordinate steps once the error passes half the major run
      {0,
       0,
       10,
       3,
       {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 3}, {9, 3}, {10, 3}}},
      // the first pixel is already one step up, the last one beyond the end point
      {0,
       0,
       10,
       9,
       {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}}},
      // slope exactly 1 runs along y
      {0, 0, 4, 4, {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}}},
      {0,
       0,
       3,
       10,
       {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {2, 7}, {3, 8}, {3, 9}, {3, 10}}},
      // the same line drawn backwards
      {10,
       3,
       0,
       0,
       {{10, 3}, {9, 2}, {8, 2}, {7, 2}, {6, 2}, {5, 1}, {4, 1}, {3, 1}, {2, 0}, {1, 0}, {0, 0}}},
      {20, 20, 20, 20, {{20, 20}}},
      {7, 5, 2, 5, {{7, 5}, {6, 5}, {5, 5}, {4, 5}, {3, 5}, {2, 5}}},
      {3, 2, 3, 6, {{3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}}},
      {3, 6, 3, 4, {{3, 6}, {3, 5}, {3, 4}}},
  };
  for (const auto& c : cases) {
    ScreenRig rig;
    SETMODE(rig.screen, 18);
    const Points got =
        rig.plotted(YMAX, [&] { LINE(rig.screen, 15, c.x1, c.x2, c.y1, c.y2, YMAX); });
    EXPECT_EQ(got, c.expected) << "LINE (" << c.x1 << "," << c.y1 << ") to (" << c.x2 << "," << c.y2
                               << ")";
  }
}

}  // namespace
}  // namespace tv::test
