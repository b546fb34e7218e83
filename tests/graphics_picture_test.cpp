// Pictures of the raster: when they are written, what they hold, and the test pattern.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <numbers>
#include <string_view>

#include "common/stop.h"
#include "graphics_fixture.h"
#include "platform/picture.h"
#include "run_fixture.h"

namespace tv::test {
namespace {

using fixture::TempDir;

ScreenOptions picturesIn(const TempDir& dir) {
  ScreenOptions o = ScreenRig::withFont();
  o.pictureDir = dir.path();
  return o;
}

// The picture's pixels equal the raster seen through the mode's palette.
void expectPictureOfRaster(const std::filesystem::path& png, const Screen& s) {
  int w = 0, h = 0;
  const auto rgb = readPng(png, w, h);
  ASSERT_EQ(w, s.width()) << png;
  ASSERT_EQ(h, s.height()) << png;
  const auto pal = s.palette();
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      ASSERT_EQ(rgb[static_cast<size_t>(r) * w + c], pal[s.pixel(c, r)]) << c << "," << r;
}

TEST(PictureTest, WrittenAtKeyAndLineWaitsOnLeavingTheModeAndAtTheEndWhenChanged) {
  TempDir dir("pictures");
  ScreenRig rig("ab\nline\n", picturesIn(dir));
  int16_t ch = 0, scan = 0;
  GETKEY(rig.screen, ch, scan);  // text mode: no picture
  EXPECT_FALSE(dir.exists("SCREEN01.PNG"));

  SETMODE(rig.screen, 18);
  GETKEY(rig.screen, ch, scan);  // a blank raster that has not changed: no picture
  EXPECT_FALSE(dir.exists("SCREEN01.PNG"));
  BOX(rig.screen, 14, 10, 629, 10, 469, 639, 479, 1);
  rig.con.readLine();  // a line wait
  ASSERT_TRUE(dir.exists("SCREEN01.PNG"));
  expectPictureOfRaster(dir / "SCREEN01.PNG", rig.screen);
  rig.con.readLine();  // nothing new drawn: no new picture
  EXPECT_FALSE(dir.exists("SCREEN02.PNG"));

  LINE(rig.screen, 12, 0, 639, 0, 479, 479);
  SETMODE(rig.screen, 6);  // leaving the mode saves what it showed
  ASSERT_TRUE(dir.exists("SCREEN02.PNG"));
  int w = 0, h = 0;
  EXPECT_EQ(readPng(dir / "SCREEN02.PNG", w, h)[477 * 640 + 0], 0xFF5555u);  // (0, 1): light red
  LINE(rig.screen, 1, 0, 639, 0, 199, 199);
  rig.screen.finish();  // the program ends in a graphics mode
  ASSERT_TRUE(dir.exists("SCREEN03.PNG"));
  expectPictureOfRaster(dir / "SCREEN03.PNG", rig.screen);
  EXPECT_EQ(rig.screen.pictures().size(), 3u);
}

TEST(PictureTest, APictureThatCannotBeWrittenStopsTheProgram) {
  TempDir dir("nopictures");
  ScreenOptions o = picturesIn(dir);
  o.pictureDir = dir / "missing";
  ScreenRig rig("k", o);
  SETMODE(rig.screen, 16);
  DOT(rig.screen, 3, 1, 1, 349, 0);
  int16_t ch = 0, scan = 0;
  try {
    GETKEY(rig.screen, ch, scan);
    FAIL() << "a failed picture must not pass as success";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, 1);
    ASSERT_EQ(stop.lines.size(), 1u);
    EXPECT_EQ(stop.lines[0].rfind(" The picture " + (dir / "missing" / "SCREEN01.PNG").string() +
                                      " cannot be written (",
                                  0),
              0u)
        << stop.lines[0];
  }
}

// A VGA test pattern: a box in every colour, a star of lines through all eight octants,
// every glyph in all four directions and two larger sizes.
void drawTestPattern(Screen& s) {
  constexpr int16_t YMAX = 479, YMAX1 = 480;
  SETMODE(s, 18);
  for (int16_t c = 0; c < 16; ++c) {  // 4 x 4 filled boxes, each outlined in white
    const auto x1 = static_cast<int16_t>(390 + (c % 4) * 60),
               y1 = static_cast<int16_t>(340 - (c / 4) * 60);
    for (int16_t y = y1; y < y1 + 50; ++y)
      LINE(s, c, x1, static_cast<int16_t>(x1 + 49), y, y, YMAX);
    BOX(s, 15, x1, static_cast<int16_t>(x1 + 49), y1, static_cast<int16_t>(y1 + 49), 639, YMAX, 1);
  }
  for (int k = 0; k < 16; ++k) {  // 16 spokes, 22.5 degrees apart
    const double a = k * std::numbers::pi / 8;
    LINE(s, static_cast<int16_t>(1 + k % 15), 150,
         static_cast<int16_t>(150 + std::lround(100 * std::cos(a))), 200,
         static_cast<int16_t>(200 + std::lround(100 * std::sin(a))), YMAX);
  }
  for (int16_t code = 33; code <= 126; ++code) {
    const int k = code - 33;
    // direction 1: three rows at the top left; direction 3: three rows at the top right
    LETTER(s, 15, 1, 1, 1, code, static_cast<int16_t>(16 + (k % 32) * 8),
           static_cast<int16_t>(YMAX1 - 10 - (k / 32) * 12), YMAX1);
    LETTER(s, 14, 3, 1, 1, code, static_cast<int16_t>(630 - (k % 32) * 8),
           static_cast<int16_t>(YMAX1 - 20 - (k / 32) * 12), YMAX1);
    // direction 2: two columns reading upward; direction 4: two reading downward
    LETTER(s, 10, 2, 1, 1, code, static_cast<int16_t>(290 + (k / 47) * 15),
           static_cast<int16_t>(40 + (k % 47) * 8), YMAX1);
    LETTER(s, 11, 4, 1, 1, code, static_cast<int16_t>(340 + (k / 47) * 15),
           static_cast<int16_t>(410 - (k % 47) * 8), YMAX1);
  }
  const std::string_view big = "Talverine 2x2", tall = "LINE BOX";
  for (size_t i = 0; i < big.size(); ++i)
    if (big[i] != ' ')
      LETTER(s, 13, 1, 2, 2, big[i], static_cast<int16_t>(16 + 16 * i), YMAX1 - 50, YMAX1);
  for (size_t i = 0; i < tall.size(); ++i)
    if (tall[i] != ' ')
      LETTER(s, 12, 1, 3, 2, tall[i], static_cast<int16_t>(16 + 16 * i), 60, YMAX1);
}

// FNV-1a over the raster: a change of any pixel changes the value.
uint64_t checksum(const std::vector<uint8_t>& raster) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : raster) h = (h ^ b) * 1099511628211ull;
  return h;
}

TEST(PictureTest, TheTestPatternKeepsItsRasterAndItsPicture) {
  TempDir dir("pattern");
  ScreenRig rig("", picturesIn(dir));
  drawTestPattern(rig.screen);
  // Reviewed by eye (boxes, star, glyphs in four directions); any change in the kernel's
  // pixels shows here.
  EXPECT_EQ(checksum(rig.screen.raster()), 7873993813030194844ull);
  const auto png = rig.screen.savePicture();
  expectPictureOfRaster(png, rig.screen);
}

}  // namespace
}  // namespace tv::test
