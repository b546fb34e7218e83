// The designer's pieces: the text window inside the box, typed numbers read in free form,
// and the screen-information file written part by part (each part whole on the disk, read
// back by the one reader).
#include <gtest/gtest.h>

#include "tests/layouttools_fixture.h"
#include "tools/axisdlg.h"

namespace tv::test {
namespace {

// A box in graphics points, with y counted upwards, becomes text columns C1 to C2 and rows R1 to
// R2, with rows counted downwards. For the first case C1 is the whole part of 7.5 plus 2, so 9,
// and C2 is 9 + 4 x 15 = 69. R1 comes from the box's top edge: 49 x 25 / 349 = 3.5 gives 3 + 2 =
// 5.
TEST(TextWindow, FollowsTheBox) {
  struct Case {
    int16_t board, gx1, gy1, gx2, gy2;
    int16_t C1, C2, R1, R2;
  } cases[] = {
      {2, 60, 60, 560, 300, 9, 69, 5, 20},  // EGA: 60 / 639 x 80 = 7.5; 500 x 20 / 639 = 15
      {3, 50, 50, 570, 440, 8, 72, 4, 22},  // VGA
      {2, 40, 40, 600, 345, 7, 75, 2, 21},  // EGA, the large sample box
      {1, 0, 0, 639, 199, 2, 82, 2, 25},    // CGA, the whole screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gx1);
    LayoutRig rig("");
    rig.boxOn(c.board, c.gx1, c.gy1, c.gx2, c.gy2);
    EXPECT_EQ(rig.d.C1, c.C1);
    EXPECT_EQ(rig.d.C2, c.C2);
    EXPECT_EQ(rig.d.R1, c.R1);
    EXPECT_EQ(rig.d.R2, c.R2);
  }
}

TEST(TextWindow, IsBlankedFiveColumnsAtATime) {
  LayoutRig rig("");
  rig.boxOn(2, 60, 60, 560, 300);
  // Drops what boxOn printed, so the counts below see the blanking alone.
  rig.out.str("");
  BLANKWINDOW(rig.d, rig.d.C1);
  // Columns 9, 14, ..., 64 of rows 5 to 20: 12 x 16 cursor moves, each followed by 5 blanks.
  const std::string out = rig.output();
  EXPECT_EQ(rig.count("\x1b["), 12u * 16u);
  EXPECT_TRUE(rig.said(" \x1b[5;9H      \x1b[5;14H"));
  EXPECT_TRUE(rig.said("\x1b[20;64H     "));
  // C2 is 69, and no block starts there: the last one starts at 64 and covers columns 64 to 68.
  EXPECT_FALSE(rig.said(";69H"));
  EXPECT_FALSE(rig.said("\x1b[21;"));
  rig.out.str("");
  // One column further right the blocks start at 10, 15, ..., 65, so the last one ends on C2
  // itself.
  BLANKWINDOW(rig.d, static_cast<int16_t>(rig.d.C1 + 1));  // the x-axis dialogue's blanking
  EXPECT_TRUE(rig.said("\x1b[5;10H     "));
  EXPECT_TRUE(rig.said("\x1b[5;65H     "));
  EXPECT_FALSE(rig.said(";70H"));
}

TEST(TextWindow, PromptsBelowTheLastRowStartAgainAtTheTop) {
  LayoutRig rig("");
  rig.boxOn(2, 60, 60, 560, 300);
  // The box ends at row 20, but a prompt may still go down to row 25. Only a row beyond the
  // screen's 25 sends R back to R1.
  rig.d.R = 25;
  AT(rig.d, "LOW");
  EXPECT_EQ(rig.d.R, 25);
  rig.d.R = 26;
  AT(rig.d, "AGAIN");
  EXPECT_EQ(rig.d.R, rig.d.R1);
  const Terminal t = rig.terminal();
  EXPECT_EQ(t.at(5, 9, 5), "AGAIN");
  EXPECT_EQ(t.at(25, 9, 3), "   ");  // the rows R1 to 25 were blanked from C1 on
}

TEST(TypedAnswers, TypedNumbersInFreeForm) {
  struct Case {
    const char* line;
    int n;
    std::vector<int16_t> values;
    const char* why;
  } cases[] = {
      {"60,60,560,300", 4, {60, 60, 560, 300}, ""},
      {"  60  60 , 560   300  and more", 4, {60, 60, 560, 300}, ""},
      {"-50, 40", 2, {-50, 40}, ""},
      {"", 1, {0}, ""},  // an empty answer to one number reads as 0
      {"7 8", 1, {7}, ""},
      {"", 2, {}, "2 numbers are asked for, the line holds 0"},
      {"60,60,560", 4, {}, "4 numbers are asked for, the line holds 3"},
      {"6O", 1, {}, "\"6O\" is not a number"},
      {"560.", 1, {}, "\"560.\" is not a whole number"},
      {"1e2", 1, {}, "\"1e2\" is not a whole number"},
      {"40000", 1, {}, "40000 is beyond -32768 to 32767"},
      {"-32768 32767", 2, {-32768, 32767}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<int16_t> v;
    // PARSEINTS returns the reason for a refusal, or an empty text when the n numbers were read.
    // Anything after the nth number is ignored.
    EXPECT_EQ(PARSEINTS(c.line, c.n, v), c.why);
    // On a refusal only the reason is checked, so this test fixes nothing about what v then holds.
    if (std::string(c.why).empty()) {
      EXPECT_EQ(v, c.values);
    }
  }
  RealAxisLine a;
  // The first three numbers may have a decimal point, but the fourth, the count of decimals, must
  // be whole: 2.5 is refused below.
  EXPECT_EQ(PARSEREALS("0, 1, .25, 2", a), "");
  EXPECT_EQ(a.LOWER, 0.0f);
  EXPECT_EQ(a.UPPER, 1.0f);
  EXPECT_EQ(a.STEP, 0.25f);
  EXPECT_EQ(a.NDEC, 2);
  EXPECT_EQ(PARSEREALS("0 1 0.25", a), "4 numbers are asked for, the line holds 3");
  EXPECT_EQ(PARSEREALS("0 one 0.25 2", a), "\"one\" is not a number");
  EXPECT_EQ(PARSEREALS("0 1 0.25 2.5", a), "\"2.5\" is not a whole number");
}

TEST(TypedAnswers, LabelWidthsOfTheRoomChecks) {
  struct Case {
    int16_t LO, HI, W;
  } ints[] = {{0, 9, 1},    {0, 10, 2},   {0, 60, 2},   {0, 100, 3}, {0, 9999, 4},  {0, 10000, 5},
              {-50, 40, 3}, {-40, 40, 3}, {-39, 40, 2}, {-5, 5, 2},  {-100, -10, 2}};
  // With a positive HI the width is its number of digits, plus one for the sign once LO is as
  // large in magnitude: -40 to 40 gives 3, -39 to 40 gives 2.
  for (const Case& c : ints) EXPECT_EQ(INTWIDTH(c.LO, c.HI), c.W) << c.LO << " " << c.HI;
  // Real labels: decimals, the point, and the digits of the upper value (9 is one digit).
  EXPECT_EQ(REALW(1.0f, 2), 4);
  EXPECT_EQ(REALW(9.0f, 2), 4);
  // Anything above 9 counts as two digits: 2 decimals + the point + 2 = 5.
  EXPECT_EQ(REALW(9.5f, 2), 5);
  EXPECT_EQ(REALW(100.0f, 1), 5);
  // The point takes its column even without decimals: 0 + 1 + 5 = 6.
  EXPECT_EQ(REALW(12000.0f, 0), 6);
}

TEST(ScreenFileWriter, EachPartIsOnTheDiskWholeAsSoonAsItIsWritten) {
  fixture::TempDir dir("writer");
  ScreenFileWriter w;
  ASSERT_TRUE(w.open(dir / "G.SCR", "G.SCR"));
  EXPECT_EQ(dir.read("G.SCR"), "");
  w.screen(ScreenLimits{18, 0, 0, 639, 479});
  // The file is read while the writer still has it open, so this holds only if each part is
  // flushed before its call returns.
  EXPECT_EQ(dir.read("G.SCR"), "  18   0   0 639 479\r\n");
  AxisNumbering x;
  x.kind = 2;
  x.real = RealAxisLine{-1.5f, 2.5f, 0.25f, 2};
  w.xAxis(ScreenGdb{50, 50, 570, 440}, x);
  EXPECT_EQ(
      dir.read("G.SCR"),
      "  18   0   0 639 479\r\n  50  50 570 440\r\n   2\r\n  -1.500000 2.500000 0.2500000 2\r\n");
  AxisNumbering left;
  left.kind = 1;
  // The 90 units from -50 to 40 span the box's 390 points from 50 to 440. A value lies at value x
  // SCALE + OFFSET: -50 at 266.67 - 216.67 = 50, and 40 at 266.67 + 173.33 = 440.
  left.integer = IntAxisLine{-50, 40, 10, 0, 390.0f / 90.0f, 50.0f + 50.0f * 390.0f / 90.0f};
  w.yAxis(left);
  // A default numbering writes kind 0 and no numbering line, which is why the reader goes from
  // this kind straight to a flag.
  w.yAxis(AxisNumbering{});
  ScreenText t;
  t.X = 1;
  t.Y = 100;
  t.TEXT = "Y-Axis  ";  // padded to its 60 columns
  t.DIREC = 2;
  t.LENGTH = 2;
  t.HEIGHT = 3;
  t.COLOR = 14;
  w.text(t);
  w.end();
  w.close();

  // The one reader reads back every value.
  ScreenFileReader r(dir / "G.SCR", "G.SCR");
  ScreenLimits l;
  ScreenGdb g;
  // Started at -1, so a 0 found later must have come from the file.
  int16_t kind = -1, flag = -1;
  RealAxisLine real;
  IntAxisLine in;
  ScreenText back;
  // The parts can only be read in the order they were written, and && stops at the first one that
  // fails.
  ASSERT_TRUE(r.readLimits(l) && r.readGdb(g) && r.readKind(kind) && r.readRealAxis(real));
  EXPECT_EQ(l.MODE, 18);
  EXPECT_EQ(g.GX2, 570);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(real.LOWER, -1.5f);
  EXPECT_EQ(real.UPPER, 2.5f);
  EXPECT_EQ(real.STEP, 0.25f);
  EXPECT_EQ(real.NDEC, 2);
  ASSERT_TRUE(r.readKind(kind) && r.readIntAxis(in));
  EXPECT_EQ(in.LO, -50);
  EXPECT_EQ(in.STEP, 10);
  EXPECT_EQ(in.SCALE, left.integer.SCALE);  // 8 decimals give the float back exactly
  EXPECT_EQ(in.OFFSET, left.integer.OFFSET);
  // The first flag announces a text and is overwritten by the second, so the 0 checked below is
  // the end line.
  ASSERT_TRUE(r.readKind(kind) && r.readFlag(flag) && r.readText(back) && r.readFlag(flag));
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(back.TEXT, "Y-Axis" + std::string(54, ' '));
  EXPECT_EQ(back.HEIGHT, 3);
  EXPECT_EQ(back.COLOR, 14);
  EXPECT_EQ(flag, 0);
  EXPECT_FALSE(r.readFlag(flag));  // nothing after the end line
}

TEST(ScreenFileWriter, ReplacesAFileAndRefusesWhatCannotBeCreated) {
  fixture::TempDir dir("writer");
  // The old content is longer than the new, so a file that was not truncated would show its tail.
  dir.write("OLD.SCR", "an older layout, longer than the new one\r\n");
  ScreenFileWriter w;
  ASSERT_TRUE(w.open(dir / "OLD.SCR", "OLD.SCR"));
  w.end();
  w.close();
  EXPECT_EQ(dir.read("OLD.SCR"), "   0\r\n");
  std::filesystem::create_directories(dir / "A.SCR");
  EXPECT_FALSE(w.open(dir / "A.SCR", "A.SCR"));
  EXPECT_EQ(w.why(), " A.SCR is a directory, not a file (left as it is)");
  // A missing directory is not created; the open fails with the system's reason.
  EXPECT_FALSE(w.open(dir / "none" / "B.SCR", "none/B.SCR"));
  EXPECT_EQ(w.why(), " none/B.SCR: No such file or directory");
  // A numbering whose offset does not fit F16.8 has no line.
  EXPECT_EQ(INTAXISLINE(IntAxisLine{30000, 30001, 1, 0, 500.0f, 60.0f - 30000.0f * 500.0f}), "");
  EXPECT_EQ(INTAXISLINE(IntAxisLine{0, 100, 20, 0, 5.0f, 60.0f}),
            "       0     100      20       0      5.00000000     60.00000000");
}

TEST(ScreenFileWriter, AFullDeviceFailsTheWrite) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ScreenFileWriter w;
  ASSERT_TRUE(w.open("/dev/full", "FULL.SCR"));
  try {
    // Opening /dev/full succeeds and only writing to it fails, so the stop has to come from this
    // first part.
    w.screen(ScreenLimits{16, 0, 0, 639, 349});
    FAIL() << "expected a stop";
  } catch (const ProgramStop& s) {
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.lines.back(), " Problems writing FULL.SCR: No space left on device");
  }
}

}  // namespace
}  // namespace tv::test
