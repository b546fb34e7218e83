// The screen-information file reader: one line per read, free-form numeric lines, the text
// line by columns, and messages naming the file, the line and the field.
#include "graphics/screenfile.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/run_fixture.h"

namespace tv {
namespace {

// The layout of the file description's example: EGA, GDB (60, 60)-(560, 300), x 0 to 100 by
// 20, left y 0 to 60 by 10, right y not numbered, one title; DOS line ends.
const char* kExample =
    "  16   0   0 639 349\r\n"
    "  60  60 560 300\r\n"
    "   1\r\n"
    "       0     100      20       0      5.00000000     60.00000000\r\n"
    "   1\r\n"
    "       0      60      10       0      4.00000000     60.00000000\r\n"
    "   0\r\n"
    "   1\r\n"
    " 100 300TITLE~                                                       1 2 2  1\r\n"
    "   0\r\n";

// Keeps the temporary directory alive as long as the test. Each test declares its FileCase before
// the reader, so the reader is destroyed first and the directory removed after it. Every open()
// writes the same GRAPH.SCR, so a second call on one FileCase would replace the first text.
struct FileCase {
  fixture::TempDir dir{"screenfile"};
  ScreenFileReader open(const std::string& text) {
    dir.write("GRAPH.SCR", text);
    // The path opens the file; the second argument is the name the messages begin with, which
    // keeps the expected texts free of the temporary path.
    return ScreenFileReader(dir / "GRAPH.SCR", "GRAPH.SCR");
  }
};

// The calls must follow the order of the lines in kExample, because each read takes the next line
// whatever it holds.
TEST(ScreenFile, ReadsTheExampleLayoutLineByLine) {
  FileCase f;
  ScreenFileReader r = f.open(kExample);
  ASSERT_TRUE(r.isOpen());
  ScreenLimits l;
  ASSERT_TRUE(r.readLimits(l));
  EXPECT_EQ(l.MODE, 16);
  EXPECT_EQ(l.XMAX, 639);
  EXPECT_EQ(l.YMAX, 349);
  ScreenGdb g;
  ASSERT_TRUE(r.readGdb(g));
  EXPECT_EQ(g.GX1, 60);
  EXPECT_EQ(g.GY1, 60);
  EXPECT_EQ(g.GX2, 560);
  EXPECT_EQ(g.GY2, 300);
  // Starts at a value the file does not hold, so the 1 below can only come from the reader.
  int16_t kind = -1;
  ASSERT_TRUE(r.readKind(kind));
  EXPECT_EQ(kind, 1);
  IntAxisLine x;
  ASSERT_TRUE(r.readIntAxis(x));
  EXPECT_EQ(x.LO, 0);
  EXPECT_EQ(x.HI, 100);
  EXPECT_EQ(x.STEP, 20);
  // 500 pixels of box width over 100 units give 5, and data value 0 lies on GX1 = 60. For y it is
  // 240 pixels over 60 units, giving 4.
  EXPECT_EQ(x.SCALE, 5.0f);
  EXPECT_EQ(x.OFFSET, 60.0f);
  ASSERT_TRUE(r.readKind(kind));
  IntAxisLine y;
  ASSERT_TRUE(r.readIntAxis(y));
  EXPECT_EQ(y.HI, 60);
  EXPECT_EQ(y.SCALE, 4.0f);
  // The right axis is not numbered: its kind line is followed by the first flag line.
  ASSERT_TRUE(r.readKind(kind));
  EXPECT_EQ(kind, 0);
  int16_t flag = -1;
  ASSERT_TRUE(r.readFlag(flag));
  EXPECT_EQ(flag, 1);
  ScreenText t;
  ASSERT_TRUE(r.readText(t));
  EXPECT_EQ(t.X, 100);
  EXPECT_EQ(t.Y, 300);
  // The text is columns 9 to 68 with its trailing blanks, and the reader leaves the "~" in it.
  EXPECT_EQ(t.TEXT.size(), 60u);
  EXPECT_EQ(t.TEXT.substr(0, 7), "TITLE~ ");
  EXPECT_EQ(t.DIREC, 1);
  EXPECT_EQ(t.LENGTH, 2);
  EXPECT_EQ(t.HEIGHT, 2);
  EXPECT_EQ(t.COLOR, 1);
  ASSERT_TRUE(r.readFlag(flag));
  EXPECT_EQ(flag, 0);
  // Ten reads took ten lines, so line() is the number of the line read last.
  EXPECT_EQ(r.line(), 10);
}

TEST(ScreenFile, FreeFormLinesTakeAnySpacingAndIgnoreTheRest) {
  FileCase f;
  ScreenFileReader r = f.open(
      "18,0,0,639,479 designed for VGA\n"
      "0 100 20 0 5. 60.\n"
      "  -1.5  2.5 0.25 2\n"
      "   1\n");
  int16_t mode = 0;
  ASSERT_TRUE(r.readMode(mode));  // the program reads only the mode from line 1
  EXPECT_EQ(mode, 18);
  IntAxisLine a;
  ASSERT_TRUE(r.readIntAxis(a));
  EXPECT_EQ(a.HI, 100);
  EXPECT_EQ(a.OFFSET, 60.0f);
  RealAxisLine real;
  ASSERT_TRUE(r.readRealAxis(real));
  // These values are exact binary fractions, so they can be compared without a tolerance.
  EXPECT_EQ(real.LOWER, -1.5f);
  EXPECT_EQ(real.UPPER, 2.5f);
  EXPECT_EQ(real.STEP, 0.25f);
  EXPECT_EQ(real.NDEC, 2);
}

TEST(ScreenFile, DamagedLinesNameTheFileLineAndField) {
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  } cases[] = {
      {"empty file", "", " GRAPH.SCR line 1: the file ends before this line"},
      {"letters in the GDB", "16 0 0 639 349\n60 6O 560 300\n",
       " GRAPH.SCR line 2, GY1: \"6O\" is not an integer"},
      {"a GDB line one value short", "16 0 0 639 349\n60 60 560\n",
       " GRAPH.SCR line 2, GY2: missing (the line holds 3 of 4 values)"},
      {"a value beyond 16 bits", "16 0 0 639 349\n60 60 40000 300\n",
       " GRAPH.SCR line 2, GX2: 40000 is outside -32768..32767"},
      {"a decimal point in an integer", "16 0 0 639 349\n60 60 560. 300\n",
       " GRAPH.SCR line 2, GX2: \"560.\" is not an integer"},
      {"a blank line for the mode", "\n",
       " GRAPH.SCR line 1, MODE: missing (the line holds 0 of 5 values)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileCase f;
    ScreenFileReader r = f.open(c.text);
    ScreenLimits l;
    ScreenGdb g;
    const bool ok = r.readLimits(l) && r.readGdb(g);
    EXPECT_FALSE(ok);
    EXPECT_EQ(r.error(), c.message);
  }
}

TEST(ScreenFile, AxisAndTextLineFaults) {
  FileCase f;
  // One reader goes through all seven bad lines: a refused line still counts as read, so each call
  // below reports the next line number.
  ScreenFileReader r = f.open(
      "0 100 2x 0 5. 60.\n"
      "0 100 20 0 5. six\n"
      "1.5 2.5 0.5\n"
      "1.5 2.5 0.5 2.\n"
      "  1x\n"
      " 100 3o0TITLE\n"
      " 100 300TITLE" +
      std::string(55, ' ') + " x 2 2  1\n");
  IntAxisLine a;
  RealAxisLine real;
  int16_t flag;
  ScreenText t;
  EXPECT_FALSE(r.readIntAxis(a));
  EXPECT_EQ(r.error(), " GRAPH.SCR line 1, STEP: \"2x\" is not an integer");
  EXPECT_FALSE(r.readIntAxis(a));
  EXPECT_EQ(r.error(), " GRAPH.SCR line 2, OFFSET: \"six\" is not a number");
  EXPECT_FALSE(r.readRealAxis(real));
  EXPECT_EQ(r.error(), " GRAPH.SCR line 3, NDEC: missing (the line holds 3 of 4 values)");
  EXPECT_FALSE(r.readRealAxis(real));
  EXPECT_EQ(r.error(), " GRAPH.SCR line 4, NDEC: \"2.\" is not an integer");
  EXPECT_FALSE(r.readFlag(flag));
  EXPECT_EQ(r.error(), " GRAPH.SCR line 5, flag: columns 1-4 (\"1x\") are not a number");
  EXPECT_FALSE(r.readText(t));
  EXPECT_EQ(r.error(), " GRAPH.SCR line 6, Y: columns 5-8 (\"3o0\") are not a number");
  // "TITLE" and 55 blanks fill the 60 text columns 9 to 68, which puts " x" in columns 69-70.
  EXPECT_FALSE(r.readText(t));
  EXPECT_EQ(r.error(), " GRAPH.SCR line 7, DIREC: columns 69-70 (\"x\") are not a number");
  EXPECT_FALSE(r.readFlag(flag));
  EXPECT_EQ(r.error(), " GRAPH.SCR line 8: the file ends before this line");
}

TEST(ScreenFile, AShortTextLineReadsAsBlankPadded) {
  FileCase f;
  ScreenFileReader r = f.open(" 100 300HI\n");
  ScreenText t;
  ASSERT_TRUE(r.readText(t));
  EXPECT_EQ(t.TEXT, "HI" + std::string(58, ' '));
  // The line ends after column 10, so the number columns are blank and read as 0, unlike a
  // free-form line, where an absent value is an error.
  EXPECT_EQ(t.DIREC, 0);
  EXPECT_EQ(t.COLOR, 0);
}

TEST(ScreenFile, AMissingFileIsNotOpen) {
  // No FileCase here, since its open() would create the file.
  fixture::TempDir dir{"screenfile"};
  ScreenFileReader r(dir / "NONE.SCR", "NONE.SCR");
  EXPECT_FALSE(r.isOpen());
  int16_t mode;
  EXPECT_FALSE(r.readMode(mode));
}

}  // namespace
}  // namespace tv
