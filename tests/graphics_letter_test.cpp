// Dot-matrix characters: where the dots of a glyph land in each direction and size, and the
// font file lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "graphics_fixture.h"
#include "run_fixture.h"

namespace tv::test {
namespace {

using fixture::TempDir;

// A font file with every record blank except the given ones (record n = character n + 32).
std::string fontWith(const std::vector<std::pair<int, std::string>>& glyphs,
                     const char* lineEnd = "\n") {
  std::string text;
  for (int n = 1; n <= 94; ++n) {
    std::string dots(64, '0');
    for (const auto& [code, g] : glyphs)
      if (code - 32 == n) dots = g;
    text += dots + lineEnd;
  }
  return text;
}

std::string dotsAt(std::initializer_list<std::pair<int, int>> ij) {  // (column i, row j), 1-based
  std::string dots(64, '0');
  for (const auto& [i, j] : ij) dots[(j - 1) * 8 + (i - 1)] = '1';
  return dots;
}

// Raster pixels (column, row) set, sorted.
Points lit(const Screen& s) {
  Points p;
  for (int r = 0; r < s.height(); ++r)
    for (int c = 0; c < s.width(); ++c)
      if (s.pixel(c, r)) p.push_back({c, r});
  return p;
}

struct Box {
  int c1, r1, c2, r2;
};
Box bounds(const Points& p) {
  Box b{1 << 30, 1 << 30, -1, -1};
  for (const auto& [c, r] : p) {
    b.c1 = std::min(b.c1, c), b.r1 = std::min(b.r1, r);
    b.c2 = std::max(b.c2, c), b.r2 = std::max(b.r2, r);
  }
  return b;
}

class LetterTest : public ::testing::Test {
 protected:
  // A rig whose installed font is the given file text (the working directory has none).
  ScreenRig& rigWith(const std::string& font) {
    dir_.write("font", font);
    ScreenOptions o;
    o.installedFont = dir_ / "font";
    rig_ = std::make_unique<ScreenRig>("", o);
    SETMODE(rig_->screen, 16);
    return *rig_;
  }
  TempDir dir_{"letter"};
  std::unique_ptr<ScreenRig> rig_;
};

TEST_F(LetterTest, AFullGlyphOccupiesItsCellInDirectionOne) {
  auto& rig = rigWith(fontWith({{'#', std::string(64, '1')}}));
  LETTER(rig.screen, 5, 1, 1, 1, '#', 100, 300, 350);
  const Points p = lit(rig.screen);
  EXPECT_EQ(p.size(), 64u);
  const Box b = bounds(p);
  EXPECT_EQ(b.c1, 101);
  EXPECT_EQ(b.c2, 108);
  EXPECT_EQ(b.r1, 51);
  EXPECT_EQ(b.r2, 58);
  EXPECT_EQ(rig.screen.pixel(101, 51), 5);
}

TEST_F(LetterTest, DotsBecomeBlocksOfLengthAlongAndHeightAcrossTheText) {
  struct Case {
    int16_t direction, height, length;
    Box cell;  // raster columns and rows of the whole cell for anchor (100, 300), ymax' 350
  };
  const Case cases[] = {
      {1, 3, 2, {101, 51, 116, 74}},  // 16 x 24: 2 wide, 3 high per dot
      // each dot 1 wide and 2 high, rows R - 2i - m + 1: the cell above the anchor row
      {2, 1, 2, {101, 33, 108, 48}},
      {3, 1, 1, {92, 42, 99, 49}},
      {4, 2, 1, {83, 51, 98, 58}},  // columns X - 2j - n + 1
  };
  for (const auto& c : cases) {
    auto& rig = rigWith(fontWith({{'#', std::string(64, '1')}}));
    LETTER(rig.screen, 1, c.direction, c.height, c.length, '#', 100, 300, 350);
    const Points p = lit(rig.screen);
    EXPECT_EQ(p.size(), 64u * c.height * c.length) << "direction " << c.direction;
    const Box b = bounds(p);
    EXPECT_EQ(b.c1, c.cell.c1) << "direction " << c.direction;
    EXPECT_EQ(b.r1, c.cell.r1) << "direction " << c.direction;
    EXPECT_EQ(b.c2, c.cell.c2) << "direction " << c.direction;
    EXPECT_EQ(b.r2, c.cell.r2) << "direction " << c.direction;
  }
}

TEST_F(LetterTest, EachDirectionTurnsTheGlyphAboutTheAnchor) {
  // The top-left dot (i 1, j 1) and the top-right dot (i 8, j 1); anchor X 100, R = 350 - 300.
  const std::string corners = dotsAt({{1, 1}, {8, 1}});
  struct Case {
    int16_t direction;
    Points expected;  // raster (column, row), sorted
  };
  const Case cases[] = {
      {1, {{101, 51}, {108, 51}}},  // reading to the right: top row along the text
      {2, {{101, 42}, {101, 49}}},  // reading upward: the top row runs up the left side
      {3, {{92, 49}, {99, 49}}},    // upside down, reading to the left
      {4, {{99, 51}, {99, 58}}},    // reading downward: the top row runs down the right side
  };
  for (const auto& c : cases) {
    auto& rig = rigWith(fontWith({{'T', corners}}));
    LETTER(rig.screen, 2, c.direction, 1, 1, 'T', 100, 300, 350);
    EXPECT_EQ(lit(rig.screen), c.expected) << "direction " << c.direction;
  }
}

TEST_F(LetterTest, BlankGlyphsBadDirectionsAndCodesOutsideTheFileDrawNothing) {
  auto& rig = rigWith(fontWith({{'~', dotsAt({{4, 4}})}, {'#', std::string(64, '1')}}));
  LETTER(rig.screen, 1, 1, 1, 1, '~', 10, 100, 350);  // code 126 is record 94
  EXPECT_EQ(lit(rig.screen), (Points{{14, 254}}));
  LETTER(rig.screen, 1, 1, 1, 1, 'A', 10, 100, 350);  // an all-zero record
  LETTER(rig.screen, 1, 5, 1, 1, '#', 10, 100, 350);  // a direction outside 1..4
  LETTER(rig.screen, 1, 0, 1, 1, '#', 10, 100, 350);
  LETTER(rig.screen, 1, 1, 1, 1, ' ', 10, 100, 350);  // the blank has no record
  LETTER(rig.screen, 1, 1, 1, 1, 127, 10, 100, 350);  // past the last record
  LETTER(rig.screen, 1, 1, 1, 1, 10, 10, 100, 350);
  EXPECT_EQ(lit(rig.screen).size(), 1u);
  EXPECT_TRUE(rig.out.str().empty());
}

TEST_F(LetterTest, DosLineEndsReadAsWell) {
  auto& rig = rigWith(fontWith({{'~', dotsAt({{4, 4}})}, {'}', dotsAt({{1, 8}})}}, "\r\n"));
  LETTER(rig.screen, 1, 1, 1, 1, '~', 10, 100, 350);
  LETTER(rig.screen, 1, 1, 1, 1, '}', 30, 100, 350);
  EXPECT_EQ(lit(rig.screen), (Points{{14, 254}, {31, 258}}));
}

TEST(LetterFont, TheWorkingDirectoryComesFirstAndAMissingFontIsReportedOnce) {
  TempDir dir("fontlookup");
  dir.write("letters", fontWith({{'A', dotsAt({{2, 2}})}}));
  ScreenRig rig;  // installed font: the built one
  SETMODE(rig.screen, 16);
  const auto back = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  LETTER(rig.screen, 1, 1, 1, 1, 'A', 0, 100, 350);
  std::filesystem::remove(dir / "letters");
  LETTER(rig.screen, 1, 1, 1, 1, 'A', 20, 100, 350);  // the font as read for this screen
  EXPECT_EQ(rig.screen.pixel(2, 252), 1);
  EXPECT_EQ(rig.screen.pixel(22, 252), 1);
  SETMODE(rig.screen, 16);                            // a new screen reads it again
  LETTER(rig.screen, 1, 1, 1, 1, 'A', 20, 100, 350);  // now the installed copy
  std::filesystem::current_path(back);
  int fromInstalled = 0;
  for (int r = 251; r <= 258; ++r)
    for (int c = 21; c <= 28; ++c) fromInstalled += rig.screen.pixel(c, r);
  EXPECT_GT(fromInstalled, 8);

  ScreenOptions none;
  ScreenRig bare("", none);
  SETMODE(bare.screen, 16);
  std::filesystem::current_path(dir.path());
  LETTER(bare.screen, 1, 1, 1, 1, 'A', 0, 100, 350);
  LETTER(bare.screen, 1, 1, 1, 1, 'B', 0, 100, 350);
  std::filesystem::current_path(back);
  EXPECT_EQ(bare.out.str(),
            " The font file letters was not found in the working directory; characters are not "
            "drawn\n");
  EXPECT_EQ(lit(bare.screen).size(), 0u);
}

TEST(LetterFont, TheShippedFontHasAReadableGlyphForEveryCharacter) {
  std::ifstream in(TALVERINE_FONT);
  std::string line;
  int records = 0;
  while (std::getline(in, line)) {
    ++records;
    EXPECT_EQ(line.size(), 64u) << "record " << records;
    EXPECT_EQ(line.find_first_not_of("01"), std::string::npos) << "record " << records;
    EXPECT_NE(line.find('1'), std::string::npos) << "record " << records << " is blank";
  }
  EXPECT_EQ(records, 94);
}

}  // namespace
}  // namespace tv::test
