// screenview: the example layout on the raster (box, ticks, labels, title), texts up to the
// first "~", and the files it refuses: one that cannot be opened is asked again, a damaged
// or cut one ends the program with the reader's message naming the line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "platform/picture.h"
#include "tests/layouttools_fixture.h"
#include "tools/viewer.h"

namespace tv::test {
namespace {

std::string golden() {
  std::ifstream in(TALVERINE_SOURCE_DIR "/tests/golden/screens/EXAMPLE.SCR", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Views the file named in the script's first line, with pictures on: the screen at the
// pause is SCREEN01.PNG.
struct Viewed : LayoutRig {
  Viewed(const std::string& file, const std::string& script) : LayoutRig(script, true, false) {
    dir.write("T.SCR", file);
    d.YMAX = 349;
  }
  int view() {
    return run([&] { SCREENVIEW(screen, dir.path()); });
  }
  // Draws the file through the frame's path alone (no dialogue, the raster kept).
  void draw() {
    run([&] {
      ScreenFileReader file(dir / "T.SCR", "T.SCR");
      FrameOutput out{screen, con, nullptr, FrameRules{false}};
      GraphFrame f;
      DRAWFRAME(out, file, RangeTable{}, f);
    });
  }
};

// A picture of the EGA screen as colour numbers: black 0, blue 1, anything else 99.
struct Shot {
  explicit Shot(const std::filesystem::path& path) {
    const std::vector<uint32_t> rgb = readPng(path, w, h);
    for (uint32_t p : rgb) colour.push_back(p == 0 ? 0 : p == 0x0000AA ? 1 : 99);
  }
  int at(int x, int y) const {
    const int row = 349 - y - 1;
    return x < 0 || x >= w || row < 0 || row >= h ? 0 : colour[static_cast<size_t>(row) * w + x];
  }
  int lit(int x0, int x1, int y0, int y1) const {
    int n = 0;
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) n += at(x, y) != 0;
    return n;
  }
  int w = 0, h = 0;
  std::vector<int> colour;
};

// The pixels of one label cell: a character anchored at (x, y) with the row reference
// YMAX + 1 covers raster columns x + 1 .. x + 8 and, in the lines' y, y - 8 .. y - 1.
template <class R>
int cell(const R& r, int x, int y, int chars = 1) {
  return r.lit(x + 1, x + 8 * chars, y - 8, y - 1);
}

TEST(Screenview, DrawsTheExampleLayout) {
  Viewed v(golden(), "T.SCR\n\n");
  ASSERT_EQ(v.view(), 0) << v.output();
  EXPECT_EQ(v.output(),
            " enter name of file for screen information\n"
            "Pause - Please enter a blank line (to continue) or a DOS command.\n");
  EXPECT_EQ(v.screen.mode(), 3);  // the colour text mode at the end
  ASSERT_TRUE(v.dir.exists("SCREEN01.PNG"));
  EXPECT_FALSE(v.dir.exists("SCREEN02.PNG"));
  const Shot r(v.dir / "SCREEN01.PNG");
  ASSERT_EQ(r.w, 640);
  ASSERT_EQ(r.h, 350);
  // The box from (60, 60) to (560, 300) in colour 1.
  for (auto [x, y] : {std::pair{60, 60}, {560, 60}, {560, 300}, {60, 300}, {300, 60}, {60, 200}})
    EXPECT_EQ(r.at(x, y), 1) << x << "," << y;
  // x ticks at 20, 40, 60, 80 (pixels 160 ... 460), 4 pixels up; none at 0 or 100.
  for (int px : {160, 260, 360, 460}) {
    EXPECT_EQ(r.at(px, 64), 1) << px;
    EXPECT_EQ(r.at(px, 65), 0) << px;
  }
  EXPECT_EQ(r.lit(61, 159, 61, 64), 0);
  EXPECT_EQ(r.lit(461, 559, 61, 64), 0);
  // x labels 0, 20, ..., 80 at 5 v + 60 - 4, below the box (y = 59); 100 is not labelled.
  EXPECT_GT(cell(r, 56, 59), 0);
  for (int v20 : {20, 40, 60, 80}) EXPECT_GT(cell(r, 5 * v20 + 56, 59, 2), 0) << v20;
  EXPECT_EQ(cell(r, 556, 59, 3), 0);
  // Left y ticks at 10 ... 50 (pixels 100 ... 260) pointing into the box; labels 0 ... 60
  // (60 included) at GX1 - 16 for one digit and GX1 - 24 for two, 4 pixels above the value.
  for (int py : {100, 140, 180, 220, 260}) EXPECT_EQ(r.at(64, py), 1) << py;
  EXPECT_GT(cell(r, 44, 64), 0);
  for (int v10 : {10, 20, 30, 40, 50, 60}) EXPECT_GT(cell(r, 36, 4 * v10 + 64, 2), 0) << v10;
  EXPECT_EQ(r.lit(0, 59, 305, 349), 0);  // nothing above the label 60
  // The right axis is not numbered: nothing right of the box.
  EXPECT_EQ(r.lit(561, 639, 0, 349), 0);
  // The title "Title" at (100, 300), dots 2 x 2: 5 characters of 16 x 16 pixels, colour 1.
  EXPECT_GT(r.lit(101, 180, 284, 299), 60);
  EXPECT_EQ(r.lit(181, 559, 284, 299), 0);
  int other = 0;
  for (int p : r.colour) other += p == 99;
  EXPECT_EQ(other, 0);
}

TEST(Screenview, TextsEndBeforeTheFirstTilde) {
  const std::string head = "  16   0   0 639 349\r\n  60  60 560 300\r\n   0\r\n   0\r\n   0\r\n";
  const auto text = [](int x, int y, const std::string& t) {
    char b[100];
    std::snprintf(b, sizeof b, "   1\r\n%4d%4d%-60.60s%2d%2d%2d%3d\r\n", x, y, t.c_str(), 1, 1, 1,
                  4);
    return std::string(b);
  };
  Viewed r(head + text(100, 200, "~ABC") + text(100, 100, "ABCDE~FGH") + "   0\r\n", "");
  r.draw();
  EXPECT_EQ(r.lit(100, 200, 190, 200), 0);  // "~ABC" draws nothing
  for (int k = 0; k < 5; ++k) EXPECT_GT(cell(r, 100 + 8 * k, 100), 0) << k;
  EXPECT_EQ(r.lit(141, 200, 92, 99), 0);  // nothing from the "~" on
  for (int x = 101; x <= 140; ++x)        // in the text's own colour
    for (int y = 92; y <= 99; ++y) EXPECT_TRUE(r.at(x, y) == 0 || r.at(x, y) == 4) << x << "," << y;
}

TEST(Screenview, AFileThatCannotBeOpenedIsAskedAgain) {
  Viewed r(golden(), "NONE.SCR\n\n" + std::string(70, 'A') + "\nsub\nT.SCR\n\n");
  std::filesystem::create_directories(r.dir / "sub");
  ASSERT_EQ(r.view(), 0) << r.output();
  EXPECT_TRUE(r.said(" The file NONE.SCR cannot be opened (No such file or directory)\n"));
  EXPECT_TRUE(r.said(" Answer again: a file name is needed\n"));
  EXPECT_TRUE(r.said(" Answer again: the name has 70 characters, 60 at most\n"));
  EXPECT_TRUE(r.said(" The file sub cannot be opened (it is a directory)\n"));
  EXPECT_EQ(r.count(" enter name of file for screen information\n"), 5u);
}

TEST(Screenview, ADamagedOrCutFileEndsWithTheLineNamed) {
  struct Case {
    const char* what;
    std::string file;
    std::string message;
  } cases[] = {
      {"a letter in the GDB", "  16   0   0 639 349\r\n  60  6O 560 300\r\n",
       " T.SCR line 2, GY1: \"6O\" is not an integer"},
      {"an x numbering line short of values",
       "  16   0   0 639 349\r\n  60  60 560 300\r\n   1\r\n       0     100\r\n",
       " T.SCR line 4, STEP: missing (the line holds 2 of 4 values)"},
      {"a letter in a text line",
       golden().substr(0, golden().find(" 100 300")) + " 100 3x0Title\r\n   0\r\n",
       " T.SCR line 9, Y: columns 5-8 (\"3x0\") are not a number"},
      // The file ends right after the right y-axis, without its end line.
      {"no end line", golden().substr(0, golden().find("   1\r\n 100")),
       " T.SCR line 8: the file ends before this line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Viewed r(c.file, "T.SCR\n\n");
    EXPECT_EQ(r.view(), 1);
    EXPECT_EQ(r.stopped.lines, std::vector<std::string>{c.message});
    EXPECT_FALSE(r.said("Pause"));  // it ends before the pause
  }
}

// The real program on a file the designer left cut after its left y-axis (the input ended
// there): the parts present are drawn and kept as the picture, the message names the line.
TEST(Screenview, ACutFileIsDrawnAsFarAsItGoes) {
  fixture::TempDir dir("screenview");
  const std::string whole = golden();
  size_t at = 0;
  for (int line = 0; line < 6; ++line) at = whole.find('\n', at) + 1;
  dir.write("CUT.SCR", whole.substr(0, at));
  dir.write("input.txt", "CUT.SCR\n\n");
  const std::string cmd =
      "cd '" + dir.path().string() + "' && env -u DISPLAY '" SCREENVIEW_BIN "' < input.txt 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[1024];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int raw = ::pclose(p);
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << out;
  EXPECT_EQ(out,
            " enter name of file for screen information\n"
            " CUT.SCR line 7: the file ends before this line\n");
  const Shot r(dir / "SCREEN01.PNG");
  ASSERT_EQ(r.w, 640);
  EXPECT_EQ(r.at(60, 200), 1);                // the box
  EXPECT_EQ(r.at(160, 62), 1);                // an x tick
  EXPECT_GT(cell(r, 36, 4 * 60 + 64, 2), 0);  // the left y label 60
}

}  // namespace
}  // namespace tv::test
