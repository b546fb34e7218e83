// The designer's axis dialogues: the previews on the raster, the room checks, the step raised
// for too many labels, rejected previews, and the answers refused because the axis could not
// be drawn or written with them.
#include <gtest/gtest.h>

#include "tests/layouttools_fixture.h"
#include "tools/axisdlg.h"

namespace tv::test {
namespace {

using Lines = std::vector<std::string>;

const std::string kScreen = "  16   0   0 639 349";

// Runs the x-axis dialogue on the EGA example box (or the box given).
struct XRun : LayoutRig {
  explicit XRun(const std::string& script, int16_t gx1 = 60, int16_t gy1 = 60, int16_t gx2 = 560,
                int16_t gy2 = 300)
      : LayoutRig(script) {
    boxOn(2, gx1, gy1, gx2, gy2);
    status = run([&] { XAXDLG(d, change); });
  }
  int16_t change = -1;
  int status = -1;
};

struct YRun : LayoutRig {
  explicit YRun(const std::string& script, int16_t gx1 = 60, int16_t gy1 = 60, int16_t gx2 = 560,
                int16_t gy2 = 300)
      : LayoutRig(script) {
    boxOn(2, gx1, gy1, gx2, gy2);
    status = run([&] { YAXDLG(d, change); });
  }
  int16_t change = -1;
  int status = -1;
};

// A label cell anchored at (x, y): raster columns x + 1 .. x + 8 per character, the lines'
// y from y - 8 to y - 1.
int cell(const LayoutRig& r, int x, int y, int chars = 1) {
  return r.lit(x + 1, x + 8 * chars, y - 8, y - 1);
}

TEST(XAxis, TheExampleNumberingItsPreviewAndItsLines) {
  // Integer, 3 digits, 6 values: (8 x 3 + 8) x 6 = 192 fits 500 pixels; 0 to 100 by 20.
  XRun r("y0\n3\n6\n0,100\nyy");
  ASSERT_EQ(r.status, 0) << r.output();
  EXPECT_EQ(r.change, 0);
  EXPECT_EQ(r.lines(), (Lines{kScreen, "  60  60 560 300", "   1", intLine(0, 100, 20, 5, 60)}));
  // The preview: ticks at 20 ... 80 in colour 1, labels 0 ... 80, none at 100 (five labels
  // although six values were asked for).
  for (int px : {160, 260, 360, 460}) EXPECT_EQ(r.at(px, 62), 1) << px;
  EXPECT_EQ(r.lit(461, 559, 61, 64), 0);
  EXPECT_GT(cell(r, 56, 59), 0);
  for (int v : {20, 40, 60, 80}) EXPECT_GT(cell(r, 5 * v + 56, 59, 2), 0) << v;
  EXPECT_EQ(cell(r, 556, 59, 3), 0);
  // What the terminal shows at the end: the window blanked from column C1 + 1 after the
  // acceptance (the redraws cleared the screen before).
  const Terminal t = r.terminal();
  for (int row = r.d.R1; row <= r.d.R2; ++row)
    EXPECT_EQ(t.at(row, 10, 59), std::string(59, ' ')) << row;
  EXPECT_EQ(r.d.R, r.d.R1);
  // The answer columns: GX2 / XMAX x 80 = 70.1, less 2 for the digits and values, less 12
  // for the smallest and largest values.
  EXPECT_TRUE(r.said("\x1b[7;68H"));
  EXPECT_TRUE(r.said("\x1b[6;58H"));
}

TEST(XAxis, NotNumberedWritesTheKindAlone) {
  XRun r("n");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.lines(), (Lines{kScreen, "  60  60 560 300", "   0"}));
  EXPECT_TRUE(r.said(" \x1b[5;9HDo you want to number the x-axis? (y/n) \x1b[5;9H" +
                     std::string(39, ' ') + " \x1b[5;9H"));
}

TEST(XAxis, RoomAlongTheBoxAndBelowIt) {
  // 5 digits and 20 values: (8 x 5 + 8) x 20 = 960 > 500. Asked again: 6 values fit.
  {
    XRun r("y0\n5\n20\ny6\n0,100\nyy");
    ASSERT_EQ(r.status, 0) << r.output();
    EXPECT_TRUE(r.said(" there is not room for that many figures"));
    EXPECT_TRUE(r.said(" Do you want to change the number of values? (y/n)"));
    EXPECT_EQ(r.lines().back(), intLine(0, 100, 20, 5, 60));
    // After the redraw the number of values is asked on the window's first row, R1 = 49 x 25
    // / 349 + 2 = 5, at C1 = 9.
    const std::string o = r.output();
    const size_t asked = o.find("change the number of values? (y/n)");
    ASSERT_NE(asked, std::string::npos);
    const size_t again = o.find("How many values will be placed along the x-axis", asked);
    ASSERT_NE(again, std::string::npos);
    EXPECT_EQ(o.substr(again - 6, 6), "\x1b[5;9H");
  }
  // The same, not changed: the GDB may be changed (nothing written) ...
  {
    XRun r("y0\n5\n20\nny");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.change, 1);
    EXPECT_EQ(r.lines(), Lines{kScreen});
  }
  // ... or the user goes on regardless.
  {
    XRun r("y0\n5\n20\nnn0,100\nyy");
    ASSERT_EQ(r.status, 0) << r.output();
    EXPECT_EQ(r.change, 0);
    EXPECT_EQ(r.lines().back(), intLine(0, 100, 5, 5, 60));
  }
  // A box 5 pixels above the screen's bottom leaves no room below it for the labels.
  {
    XRun r("y0\n3\n6\nn0,100\nyy", 60, 5, 560, 300);
    ASSERT_EQ(r.status, 0) << r.output();
    EXPECT_TRUE(r.said(" there is not room below the GDB for numbers"));
    EXPECT_EQ(r.lines().back(), intLine(0, 100, 20, 5, 60));
  }
}

TEST(XAxis, ARefusedKindIsBlankedWithItsQuestion) {
  // The kind's question on row R1 = 5, a letter refused on row 6; both are blanked (the
  // question over its length and 8 more) and the digits are asked on row 6, as without the
  // refusal.
  XRun r("yx\n0\n3\n6\n0,100\nyy");
  ASSERT_EQ(r.status, 0) << r.output();
  EXPECT_TRUE(r.said("\x1b[6;9H Answer again: \"x\" is not a number: "));
  EXPECT_TRUE(r.said("\x1b[5;9H" + std::string(63, ' ')));
  EXPECT_TRUE(r.said("\x1b[6;9HHow many digits will there be in the largest"));
  EXPECT_EQ(r.lines().back(), intLine(0, 100, 20, 5, 60));
}

TEST(XAxis, RejectedAnswersAskForTheRangeAgain) {
  // Each refused answer is told on the next row and typed again after the reason.
  XRun r(
      "y0\n3\n"
      "0\n1\n6\n"       // fewer than 2 values: the step would divide by zero
      "100,0\n"         // reversed: the labels would never end
      "0,3\n"           // 6 values between 0 and 3: a step of 0
      "-30000,30000\n"  // 60000 apart: beyond 16 bits
      "30000,30001\n"   // value 0 would lie 15 million pixels off: the file's F16.8 overflows
      "0,x\n"           // a letter
      "0,100\nn"        // not correct: asked again
      "0,50\ny"         // 0 to 50 by 10
      "n"               // the preview is rejected: the range again
      "0,100\nyy");
  ASSERT_EQ(r.status, 0) << r.output();
  for (const char* why :
       {" Answer again: 2 values at least, one at each end: ",
        " Answer again: the largest value must be larger than the smallest: ",
        " Answer again: from 0 to 3 there is no whole step for 6 values: ",
        " Answer again: the two values may be at most 32767 apart: ",
        " Answer again: data value 0 would lie too far off the box for the file's columns: ",
        " Answer again: \"x\" is not a number: "})
    EXPECT_TRUE(r.said(why)) << why;
  EXPECT_TRUE(r.said("  x will range from  0 to  50"));
  EXPECT_EQ(r.count(" Is the x-axis correctly numbered? (y/n)"), 2u);
  EXPECT_EQ(r.lines().back(), intLine(0, 100, 20, 5, 60));
  // The rejected preview (0 to 50 by 10: ticks every 100 pixels from 160) was cleared by the
  // redraw; the accepted one has no label at 50 x 10 + 60 - 4.
  EXPECT_EQ(r.at(210, 62), 0);
}

TEST(XAxis, RealNumberingIsCheckedAndThePreviewCanBeRejected) {
  XRun r(
      "y1\n"
      "1,0,0.25,2\n"    // upper below lower
      "0,1,0,2\n"       // a step of 0
      "0,1,0.25,12\n"   // 12 decimals
      "0,1,0.0001,2\n"  // 10000 labels on 500 pixels
      "0,1,0.25,2\n4\n5\n"
      "n"                          // the preview rejected: the dialogue starts again
      "y1\n0,1,0.5,1\n3\n3\n\r");  // Enter accepts
  ASSERT_EQ(r.status, 0) << r.output();
  for (const char* why :
       {"the upper value must be larger than the lower", "the step must be above 0",
        "the number of decimals must be 0 to 9", "that is more numbers than the axis has pixels"})
    EXPECT_TRUE(r.said(why)) << why;
  EXPECT_EQ(r.count("Do you want to number the x-axis? (y/n)"), 2u);
  EXPECT_EQ(r.lines(),
            (Lines{kScreen, "  60  60 560 300", "   2", "  0.000000 1.000000 0.5000000 1"}));
  // The accepted preview: "0.0", "0.5", "1.0" (W = 3) under 0, 0.5 and 1 at x = v scale + 60 - 4.
  EXPECT_GT(cell(r, 56, 59, 3), 0);
  EXPECT_GT(cell(r, 306, 59, 3), 0);
  EXPECT_GT(cell(r, 556, 59, 3), 0);
  EXPECT_EQ(r.at(310, 62), 1);  // the tick at 0.5
}

TEST(YAxes, TheLeftAndRightAxesAreWrittenOneAfterTheOther) {
  YRun r(
      "y0\n0,60\n10\ny"    // left: 0 to 60 by 10
      "y0\n0,60\n10\ny");  // right: the same
  ASSERT_EQ(r.status, 0) << r.output();
  EXPECT_EQ(r.lines(),
            (Lines{kScreen, "   1", intLine(0, 60, 10, 4, 60), "   1", intLine(0, 60, 10, 4, 60)}));
  // Left: ticks GX1 .. GX1 + 4 at 10 ... 50, labels 0 ... 60 (60 included).
  for (int py : {100, 140, 180, 220, 260}) EXPECT_EQ(r.at(64, py), 1) << py;
  EXPECT_GT(cell(r, 44, 64), 0);
  EXPECT_GT(cell(r, 36, 304, 2), 0);
  // Right (W = 2): ticks GX2 - 4 .. GX2, into the box; the label 60 at GX2 + 16 - 16 = GX2,
  // the label 0 at GX2 + 8.
  for (int py : {100, 140, 180, 220, 260}) {
    EXPECT_EQ(r.lit(556, 559, py, py), 4) << py;
    EXPECT_EQ(r.at(555, py), 0) << py;
  }
  EXPECT_GT(cell(r, 560, 304, 2), 0);
  EXPECT_EQ(r.lit(561, 568, 57, 64), 0);
  EXPECT_GT(cell(r, 568, 64), 0);
}

TEST(YAxes, RoomBesideTheBoxNamesTheLabelWidth) {
  // Left -50 to 40 with GX1 = 30: W = 2 + 1 = 3, 8 x 3 + 16 = 40 > 30.
  {
    YRun r("y0\n-50,40\nnn10\nyn", 30, 60, 560, 300);
    ASSERT_EQ(r.status, 0) << r.output();
    EXPECT_TRUE(r.said("  there is not room to the left of the GDB for 3 numbers"));
    EXPECT_EQ(r.lines()[1], "   1");
    EXPECT_EQ(r.lines()[2].substr(0, 24), "     -50      40      10");
  }
  // The same, the values changed to 0 to 9 (W = 1 fits) ...
  {
    YRun r("y0\n-50,40\nny0,9\n1\nyn", 30, 60, 560, 300);
    ASSERT_EQ(r.status, 0) << r.output();
    EXPECT_EQ(r.lines()[2].substr(0, 24), "       0       9       1");
  }
  // ... or the GDB: nothing of the y-axes is written.
  {
    YRun r("y0\n-50,40\ny", 30, 60, 560, 300);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.change, 1);
    EXPECT_EQ(r.lines(), Lines{kScreen});
  }
  // The right axis: 639 - 620 = 19 < 8 x 2 + 16; a real right axis 0 to 10 with 1 decimal
  // (W = 1 + 3 = 4) after a real left axis; the GDB changed from there.
  {
    YRun r("ny0\n0,60\ny", 60, 60, 620, 300);
    ASSERT_EQ(r.status, 0) << r.output();
    EXPECT_TRUE(r.said("  there is not enough room for 2 numbers"));
    EXPECT_EQ(r.change, 1);
    EXPECT_EQ(r.lines(), (Lines{kScreen, "   0"}));  // the left axis was written
  }
  {
    YRun r("y1\n0,10,2,1\n\ry1\n0,10,2,1\nnn\r", 60, 60, 600, 300);
    ASSERT_EQ(r.status, 0) << r.output();
    EXPECT_TRUE(r.said("  there is not enough room for 4 numbers"));
    EXPECT_EQ(r.lines(), (Lines{kScreen, "   2", "  0.000000 10.00000 2.000000 1", "   2",
                                "  0.000000 10.00000 2.000000 1"}));
  }
}

TEST(YAxes, TooManyLabelsRaiseTheStep) {
  // 0 to 300 by 5 in a box 240 pixels high: (300 / 5) x 8 + 8 = 488 > 240, so the step
  // becomes 300 / (240 / 8 - 1) = 300 / 29 = 10, not shown; the line holds it.
  YRun r("y0\n0,300\n5\nyn");
  ASSERT_EQ(r.status, 0) << r.output();
  EXPECT_TRUE(r.said(" That is too many numbers to fit on the y-axis, it will be changed"));
  EXPECT_EQ(r.lines()[2], intLine(0, 300, 10, 0.8f, 60));
  // The right axis says "reduced".
  YRun right("ny0\n0,300\n5\ny");
  ASSERT_EQ(right.status, 0) << right.output();
  EXPECT_TRUE(right.said(" That is too many numbers to fit on the y-axis, it will be reduced"));
  EXPECT_EQ(right.lines()[3], intLine(0, 300, 10, 0.8f, 60));
}

TEST(YAxes, ABoxTooLowForTwoLabelsIsRefused) {
  // 10 pixels high: raising the step would divide by 10 / 8 - 1 = 0. Refused; then the GDB.
  YRun r("y0\n0,100\n10\ny", 60, 60, 560, 70);
  ASSERT_EQ(r.status, 0) << r.output();
  EXPECT_TRUE(r.said(" The GDB is too low for the numbers of the y-axis (16 pixels at least)"));
  EXPECT_EQ(r.change, 1);
  // Not the GDB: the axis is asked again, and can be left unnumbered.
  YRun again("y0\n0,100\n10\nnnn", 60, 60, 560, 70);
  ASSERT_EQ(again.status, 0) << again.output();
  EXPECT_EQ(again.lines(), (Lines{kScreen, "   0", "   0"}));
}

TEST(YAxes, RejectedPreviewStartsTheAxisAgain) {
  YRun r(
      "y0\n"
      "60,0\n"  // reversed
      "0,60\n"
      "0\n"  // a frequency of 0 would never end the labels
      "-5\n"
      "20\n"
      "n"  // the preview rejected: the axis from its first question
      "y0\n0,60\n10\ny"
      "n");
  ASSERT_EQ(r.status, 0) << r.output();
  EXPECT_TRUE(r.said(" Answer again: the largest value must be larger than the smallest: "));
  EXPECT_EQ(r.count(" Answer again: the frequency must be 1 or more: "), 2u);
  EXPECT_EQ(r.count(" Do you want to number the y-axis? (y/n)"), 2u);
  EXPECT_EQ(r.lines(), (Lines{kScreen, "   1", intLine(0, 60, 10, 4, 60), "   0"}));
  // The rejected preview (labels every 20) stays under the accepted one: the label 10 is
  // drawn over nothing, the label 20 twice.
  EXPECT_GT(cell(r, 36, 4 * 20 + 64, 2), 0);
}

TEST(YAxes, MinusSignsOfTheLabelsInColour13) {
  // -5 to 5 by 5: SCALE 24, OFFSET 180; the label -5 at x = GX1 - 16 = 44, y = 64; its minus
  // sign from x 38 to 43 on the row y - 4 of the characters' row reference.
  YRun r("y0\n-5,5\n5\nyn");
  ASSERT_EQ(r.status, 0) << r.output();
  for (int x = 38; x <= 43; ++x) EXPECT_EQ(r.at(x, 59), 13) << x;
  int digits = 0, other = 0;
  for (int x = 45; x <= 52; ++x)
    for (int y = 56; y <= 63; ++y) (r.at(x, y) == 1 ? digits : other) += r.at(x, y) != 0;
  EXPECT_GT(digits, 0);
  EXPECT_EQ(other, 0);
}

TEST(YAxes, LettersWhereNumbersAreAskedAreAskedAgain) {
  YRun r("y0\nlow,high\n0,60\nten\n10\nyn");
  ASSERT_EQ(r.status, 0) << r.output();
  EXPECT_TRUE(r.said(" Answer again: \"low\" is not a number: "));
  EXPECT_TRUE(r.said(" Answer again: \"ten\" is not a number: "));
  EXPECT_EQ(r.lines()[2], intLine(0, 60, 10, 4, 60));
}

TEST(YAxes, TheEndOfInputStopsWithTheQuestion) {
  YRun r("y0\n0,60\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.stopped.lines,
            (Lines{" Console input ended while waiting for an answer to: the frequency for "
                   "numbering the y-axis"}));
}

}  // namespace
}  // namespace tv::test
