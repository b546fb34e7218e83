// Lines, runs and boxes on the emulated raster: pixels in the order plotted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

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

namespace tv::test {
namespace {

TEST(LineTest, RunsPlotEveryPointAndAStepThatCannotArriveDrawsNothing) {
  struct Run {
    bool horizontal;
    int16_t fixed, a, b, step;
    Points expected;
  };
  const Run runs[] = {
      {true, 5, 2, 5, 1, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
      {true, 5, 5, 2, -1, {{5, 5}, {4, 5}, {3, 5}, {2, 5}}},
      {true, 5, 2, 8, 3, {{2, 5}, {5, 5}, {8, 5}}},
      {true, 5, 4, 4, -1, {{4, 5}}},
      // a step of 0 never reached the end (an endless loop); one pointing away neither
      {true, 5, 2, 8, 0, {}},
      {true, 5, 2, 8, -1, {}},
      {false, 7, 1, 3, 1, {{7, 1}, {7, 2}, {7, 3}}},
      {false, 7, 3, 1, -2, {{7, 3}, {7, 1}}},
      {false, 7, 1, 3, 0, {}},
      {false, 7, 3, 1, 1, {}},
  };
  for (const auto& r : runs) {
    ScreenRig rig;
    SETMODE(rig.screen, 18);
    const Points got = rig.plotted(YMAX, [&] {
      if (r.horizontal)
        HLINE(rig.screen, 1, r.fixed, r.a, r.b, r.step, YMAX);
      else
        VLINE(rig.screen, 1, r.fixed, r.a, r.b, r.step, YMAX);
    });
    EXPECT_EQ(got, r.expected) << (r.horizontal ? "HLINE " : "VLINE ") << r.a << " to " << r.b
                               << " by " << r.step;
  }
}

// Lines in all eight octants and both diagonals: one pixel per step of the major coordinate,
// none twice (drawn with exclusive or, a pixel written twice would vanish again).
TEST(LineTest, NoPixelIsPlottedTwice) {
  const int16_t ends[][2] = {{60, 10},   {60, 45},  {10, 60}, {-45, 60}, {-60, 10},  {-60, -45},
                             {-10, -60}, {45, -60}, {40, 40}, {-40, 40}, {-40, -40}, {40, -40}};
  for (const auto& e : ends) {
    ScreenRig rig;
    SETMODE(rig.screen, 18);
    const int16_t x2 = static_cast<int16_t>(100 + e[0]), y2 = static_cast<int16_t>(100 + e[1]);
    const Points got = rig.plotted(YMAX, [&] { LINE(rig.screen, 0x81, 100, x2, 100, y2, YMAX); });
    const size_t major = static_cast<size_t>(std::max(std::abs(e[0]), std::abs(e[1]))) + 1;
    EXPECT_EQ(got.size(), major) << e[0] << "," << e[1];
    size_t lit = 0;
    for (uint8_t p : rig.screen.raster()) lit += p;
    EXPECT_EQ(lit, major) << "a pixel was written twice, to " << e[0] << "," << e[1];
  }
}

TEST(LineTest, BoxDrawsItsFourEdgesInOrderAndCheckedCornersOffTheScreenStop) {
  ScreenRig rig;
  SETMODE(rig.screen, 16);
  const Points got = rig.plotted(349, [&] { BOX(rig.screen, 1, 2, 4, 1, 3, 639, 349, 1); });
  const Points expected = {{2, 1}, {3, 1}, {4, 1},   // the y1 edge
                           {4, 1}, {4, 2}, {4, 3},   // the x2 edge
                           {4, 3}, {3, 3}, {2, 3},   // the y2 edge, from x2 back
                           {2, 3}, {2, 2}, {2, 1}};  // the x1 edge, from y2 back
  EXPECT_EQ(got, expected);

  // On the whole EGA screen; a lower edge at y = 0 lies on raster row 348.
  BOX(rig.screen, 1, 40, 600, 0, 345, 639, 349, 1);
  EXPECT_EQ(rig.screen.pixel(300, 348), 1);
  EXPECT_EQ(rig.screen.pixel(300, 349), 0);
  EXPECT_EQ(rig.screen.pixel(40, 3), 1);  // y = 345: row 349 - 345 - 1

  try {
    BOX(rig.screen, 1, 40, 640, 40, 345, 639, 349, 1);
    FAIL() << "a checked box off the screen must stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, 1);
  }
  EXPECT_NE(rig.out.str().find("  box is off screen and error check is set to 1"
                               "x1,x2,y1,y2,xmax,ymax= 40 640 40 345 639 349\n"),
            std::string::npos)
      << rig.out.str();

  // Unchecked, the part on the screen is drawn and the rest dropped.
  ScreenRig other;
  SETMODE(other.screen, 16);
  BOX(other.screen, 3, 600, 700, 10, 20, 639, 349, 0);
  EXPECT_EQ(other.screen.pixel(639, 349 - 10 - 1), 3);
  EXPECT_EQ(other.screen.pixel(600, 349 - 15 - 1), 3);
}

}  // namespace
}  // namespace tv::test
