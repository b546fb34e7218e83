// Video modes, the pixel service, the register blocks and the flag names.
#include <gtest/gtest.h>

#include "common/stop.h"
#include "graphics_fixture.h"

namespace tv::test {
namespace {

TEST(VideoTest, GraphicsModesAndTheirLimits) {
  struct Mode {
    int16_t mode, maxcol, xmax, ymax;
  };
  const Mode modes[] = {{4, 3, 319, 199},   {5, 3, 319, 199},   {6, 1, 639, 199},
                        {13, 15, 319, 199}, {14, 15, 639, 199}, {15, 1, 639, 349},
                        {16, 15, 639, 349}, {18, 15, 639, 479}};
  ScreenRig rig;
  for (const auto& m : modes) {
    // The start values matter: -9 shows an answer GMODE failed to write, and flag 1, which is also
    // what a failure returns, shows that success clears it to 0.
    int16_t maxcol = -9, xmax = -9, ymax = -9, flag = 1;
    // GMODE answers for the mode number passed in, not for the mode the screen is in: on the first
    // pass SETMODE has not run yet.
    GMODE(rig.screen, m.mode, maxcol, xmax, ymax, flag);
    EXPECT_EQ(flag, 0) << m.mode;
    EXPECT_EQ(maxcol, m.maxcol) << m.mode;
    EXPECT_EQ(xmax, m.xmax) << m.mode;
    EXPECT_EQ(ymax, m.ymax) << m.mode;
    // The adapter's raster has the mode's size.
    SETMODE(rig.screen, m.mode);
    // The limits are the highest coordinates, counted from 0, so the raster is one larger each
    // way: xmax 319 means 320 columns.
    EXPECT_EQ(rig.screen.width(), m.xmax + 1);
    EXPECT_EQ(rig.screen.height(), m.ymax + 1);
  }
  EXPECT_TRUE(rig.out.str().empty()) << rig.out.str();
}

TEST(VideoTest, NotAGraphicsModeWarnsWithFlagOneAndStopsWithStatusOneOtherwise) {
  // 17 lies between the accepted modes 16 and 18 and is still refused, so a plain range check in
  // GMODE would not pass.
  for (int16_t mode : {0, 3, 7, 8, 12, 17, 19, 100}) {
    ScreenRig rig;
    // The flag works both ways: going in, 1 asks for a warning and a return instead of a stop;
    // coming back, 1 reports the failure.
    int16_t maxcol = 5, xmax = 6, ymax = 7, flag = 1;
    GMODE(rig.screen, mode, maxcol, xmax, ymax, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(maxcol, 5);  // untouched
    EXPECT_EQ(xmax, 6);
    EXPECT_EQ(ymax, 7);
    EXPECT_EQ(rig.out.str(), " Computer not in graphics mode. Error in GMODE\n Graphics mode is " +
                                 std::to_string(mode) + "\n");
  }
  for (int16_t flag : {0, 2, -1}) {
    ScreenRig rig;
    int16_t maxcol = 0, xmax = 0, ymax = 0;
    try {
      GMODE(rig.screen, 17, maxcol, xmax, ymax, flag);
      FAIL() << "GMODE must stop with flag " << flag;
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.status, 1);  // a stop after an error never reports success
    }
    EXPECT_EQ(rig.out.str(),
              " Computer not in graphics mode. Stop in GMODE\n Graphics mode is 17\n");
  }
}

TEST(VideoTest, ThePointLandsOnRowYmaxMinusYMinusOne) {
  struct Case {
    int16_t ymax, y;
    int row;  // -1: not drawn
  };
  // y counts upward from the bottom while raster rows count downward from 0. With ymax 349, y 0
  // gives 349 - 0 - 1 = 348, y 349 gives -1, above the raster, and y -1 still reaches the last
  // row, 349.
  const Case cases[] = {
      {349, 0, 348}, {350, 0, 349}, {349, 349, -1}, {349, 348, 0}, {349, -1, 349}};
  for (const auto& c : cases) {
    ScreenRig rig;
    SETMODE(rig.screen, 16);
    DOT(rig.screen, 4, 10, c.y, c.ymax, 0);
    int lit = -1, count = 0;
    // The whole column is searched, so a point on a wrong row or drawn twice is caught as well.
    for (int r = 0; r < 350; ++r)
      if (rig.screen.pixel(10, r) == 4) lit = r, ++count;
    EXPECT_EQ(lit, c.row) << "ymax " << c.ymax << " y " << c.y;
    EXPECT_LE(count, 1);
  }
}

TEST(VideoTest, CheckedDotStopsOnABadColourAndPausesOffTheScreen) {
  {
    ScreenRig rig;
    SETMODE(rig.screen, 6);
    try {
      DOT(rig.screen, 2, 10, 10, 199, 1);  // mode 6 has colours 0 and 1
      FAIL() << "a checked dot with a bad colour must stop";
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.status, 1);
    }
    EXPECT_EQ(rig.out.str(), " Invalid color in CIRCLE, stopping, color= 2\n");
  }
  {
    // The input holds one Return, which answers the pause of the first DOT below.
    ScreenRig rig("\n");
    SETMODE(rig.screen, 6);
    DOT(rig.screen, 1, 640, 10, 199, 1);  // off the screen: a pause, then the (dropped) pixel
    EXPECT_EQ(rig.out.str(),
              "Dot will go off screen, press Ctrl C to stop or     return to continue");
    // 639 is the last column, so the point is drawn, on row 199 - 10 - 1 = 188.
    DOT(rig.screen, 1, 639, 10, 199, 1);
    EXPECT_EQ(rig.screen.pixel(639, 188), 1);
  }
}

TEST(VideoTest, SetModeClearsAndTheModeQueryAnswersThreeAtTheStart) {
  ScreenRig rig;
  int16_t mode = -1;
  VIDQUER(rig.screen, mode);
  EXPECT_EQ(mode, 3);
  SETMODE(rig.screen, 18);
  LINE(rig.screen, 9, 0, 639, 0, 479, 479);
  // Setting the mode already in force must still clear the raster; the diagonal line drawn before
  // gives it something to clear.
  SETMODE(rig.screen, 18);
  for (uint8_t p : rig.screen.raster()) ASSERT_EQ(p, 0);
  VIDQUER(rig.screen, mode);
  EXPECT_EQ(mode, 18);
  SETMODE(rig.screen, 3);
  EXPECT_FALSE(rig.screen.graphics());
  DOT(rig.screen, 1, 0, 0, 10, 0);  // a text mode has no raster: nothing to draw on
  EXPECT_TRUE(rig.screen.raster().empty());
}

TEST(VideoTest, TwoScreensDoNotSeeEachOther) {
  ScreenRig a, b;
  SETMODE(a.screen, 18);
  SETMODE(b.screen, 6);
  DOT(a.screen, 12, 5, 5, 479, 0);
  int16_t ma = 0, mb = 0;
  VIDQUER(a.screen, ma);
  VIDQUER(b.screen, mb);
  EXPECT_EQ(ma, 18);
  EXPECT_EQ(mb, 6);
  EXPECT_EQ(a.screen.pixel(5, 473), 12);
  for (uint8_t p : b.screen.raster()) ASSERT_EQ(p, 0);
}

TEST(VideoTest, ColoursAreMaskedToTheModeAndBitSevenCombinesByExclusiveOr) {
  ScreenRig rig;
  SETMODE(rig.screen, 4);  // four colours: two bits
  // Each DOT here builds on the pixel left by the one before, so their order matters. 7 keeps its
  // low two bits, 3; then 0x81 gives 3 xor 1 = 2, and 0x82 gives 2 xor 2 = 0.
  DOT(rig.screen, 7, 1, 1, 199, 0);
  EXPECT_EQ(rig.screen.pixel(1, 197), 3);
  DOT(rig.screen, 0x81, 1, 1, 199, 0);
  EXPECT_EQ(rig.screen.pixel(1, 197), 2);
  DOT(rig.screen, 0x82, 1, 1, 199, 0);
  EXPECT_EQ(rig.screen.pixel(1, 197), 0);
  EXPECT_EQ(rig.screen.palette().size(), 4u);
  SETMODE(rig.screen, 6);
  EXPECT_EQ(rig.screen.palette(), (std::vector<uint32_t>{0x000000, 0xFFFFFF}));
  SETMODE(rig.screen, 18);
  ASSERT_EQ(rig.screen.palette().size(), 16u);
  EXPECT_EQ(rig.screen.palette()[14], 0xFFFF55u);  // yellow
}

TEST(VideoTest, RegisterBlocksAndBytes) {
  EXPECT_EQ(MKWORD(0x0C, 5), 0x0C05);
  // A high byte of 0x80 or more makes the 16-bit word negative; HIBYTE must still return 133, not
  // -123.
  EXPECT_EQ(MKWORD(0x85, 0), static_cast<int16_t>(0x8500));
  EXPECT_EQ(HIBYTE(static_cast<int16_t>(0x8500)), 133);  // unsigned: scan code 85h
  EXPECT_EQ(LOBYTE(static_cast<int16_t>(0x12FF)), 255);
  int16_t r = 0;
  // Flag names are padded with blanks to eight characters. 0x0040 has only bit 6 set, the zero
  // flag.
  FLAGSET(0x0040, "zero    ", r);
  EXPECT_EQ(r, 1);
  r = 0;
  FLAGSET(0x0001, "zero    ", r);
  EXPECT_EQ(r, 0);
  // 0x0801 sets bit 11, overflow, together with bit 0, so other set bits must not disturb the
  // test.
  FLAGSET(0x0801, "overflow", r);
  EXPECT_EQ(r, 1);
  // A flag that is clear gives 0, whatever the variable held before.
  r = 7;
  FLAGSET(0x0040, "carry   ", r);
  EXPECT_EQ(r, 0);
  r = 1;
  FLAGSET(0x0FFF, "nesttask", r);  // bit 14
  EXPECT_EQ(r, 0);
  FLAGSET(0x4000, "nesttask", r);
  EXPECT_EQ(r, 1);

  ScreenRig rig;
  // The high byte of ax selects the service and the low byte carries its argument. The answer
  // overwrites ax, so it is loaded again before each call; bx starts with high byte 0x12 to show
  // that the page is really written.
  int16_t ax = MKWORD(0x0F, 0), bx = 0x1234, cx = 0, dx = 0, flags = 0;
  INT10(rig.screen, ax, bx, cx, dx, flags);
  EXPECT_EQ(LOBYTE(ax), 3);   // mode
  EXPECT_EQ(HIBYTE(ax), 80);  // text columns
  EXPECT_EQ(HIBYTE(bx), 0);   // page
  ax = MKWORD(0x00, 13);
  INT10(rig.screen, ax, bx, cx, dx, flags);
  // Here dx is the raster row itself, counted from the top without the ymax flip of DOT, so (319,
  // 199) is the last pixel of mode 13.
  ax = MKWORD(0x0C, 9), cx = 319, dx = 199;
  INT10(rig.screen, ax, bx, cx, dx, flags);
  EXPECT_EQ(rig.screen.pixel(319, 199), 9);
  ax = MKWORD(0x0C, 9), cx = 320, dx = 0;  // off the raster: dropped
  INT10(rig.screen, ax, bx, cx, dx, flags);
  ax = MKWORD(0x0F, 0);
  INT10(rig.screen, ax, bx, cx, dx, flags);
  EXPECT_EQ(ax, MKWORD(40, 13));
}

}  // namespace
}  // namespace tv::test
