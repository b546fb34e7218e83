// The designer's texts: the sample texts, the start point and its marker, the reversed text
// confirmation (only n or N rejects, and erases), texts saved with their 60 columns and
// their direction as typed, and the end of the texts with or without the pause.
#include <gtest/gtest.h>

#include "tests/layouttools_fixture.h"
#include "tools/texts.h"

namespace tv::test {
namespace {

using Lines = std::vector<std::string>;

struct TextRun : LayoutRig {
  explicit TextRun(const std::string& script, int16_t board = 2) : LayoutRig(script) {
    boxOn(board, 60, 60, 560, 300);
    d.file.xAxis(ScreenGdb{60, 60, 560, 300}, AxisNumbering{});
    d.file.yAxis(AxisNumbering{});
    d.file.yAxis(AxisNumbering{});
    status = run([&] { TEXTDLG(d); });
  }
  // The text lines written after the axes.
  Lines texts() const {
    Lines all = lines();
    return all.size() < 5 ? Lines{} : Lines(all.begin() + 5, all.end());
  }
  int status = -1;
};

std::string textLine(int x, int y, const std::string& t, int dir, int len, int ht, int col) {
  char b[100];
  std::snprintf(b, sizeof b, "%4d%4d%-60.60s%2d%2d%2d%3d", x, y, t.c_str(), dir, len, ht, col);
  return b;
}

TEST(Texts, TheConfirmationIsReversed) {
  struct Case {
    const char* key;
    bool kept;
  } cases[] = {{"\r", true}, {"y", true}, {"x", true}, {" ", true}, {"n", false}, {"N", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key[0]);
    TextRun r(std::string("ny100,200,1,1,1,4\nyABC\n") + c.key + (c.kept ? "n\n" : "nn"));
    ASSERT_EQ(r.status, 0) << r.output();
    if (c.kept) {
      EXPECT_EQ(r.texts(), (Lines{"   1", textLine(100, 200, "ABC", 1, 1, 1, 4)}));
      EXPECT_GT(r.lit(101, 124, 192, 199), 0);
      EXPECT_EQ(r.count("Pause - Please enter a blank line"), 1u);
    } else {
      // Drawn again in colour 0: erased; nothing written; the texts are asked from the start.
      EXPECT_TRUE(r.texts().empty());
      EXPECT_EQ(r.lit(101, 124, 192, 199), 0);
      EXPECT_EQ(r.count(" do you want to see sample text on screen (y/n)"), 2u);
      EXPECT_FALSE(r.said("Pause"));
    }
  }
}

TEST(Texts, ThePauseStandsBelowTheLastQuestion) {
  TextRun r("ny100,200,1,1,1,4\nyABC\nyn\n");
  ASSERT_EQ(r.status, 0) << r.output();
  const Terminal t = r.terminal();
  EXPECT_EQ(t.at(13, 9, 48), " Do you want to put another text on the screen? ");
  EXPECT_EQ(t.at(14, 9, 5), "Pause");
}

TEST(Texts, NoTextAtFirstEndsWithoutThePause) {
  TextRun r("nn");
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(r.texts().empty());
  EXPECT_FALSE(r.said("Pause"));
}

TEST(Texts, TheSampleTextsAreShownAndNeverSaved) {
  TextRun r("yn");
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(r.texts().empty());
  // "Title" at (100, 300) left to right, dots 2 x 2; "Y-Axis" at (1, 100) upward.
  EXPECT_GT(r.lit(101, 180, 284, 299), 60);
  EXPECT_GT(r.lit(0, 17, 100, 196), 40);
  const Terminal t = r.terminal();
  EXPECT_EQ(t.at(5, 9, 47), " do you want to see sample text on screen (y/n)");
  EXPECT_EQ(t.at(6, 9, 27), " 100,300,1,2,2,1      Title");
  EXPECT_EQ(t.at(12, 9, 28), " 1,100,2,2,2,1        Y-Axis");
  EXPECT_EQ(t.at(13, 9, 40), "Do you want to put text on screen? (y/n)");
}

TEST(Texts, TheStartPointIsCheckedAndMarked) {
  TextRun r(
      "ny"
      "700,200,1,1,1,4\n"  // off the screen
      "100,-1,1,1,1,4\n"
      "100,200,1,0,1,4\n"    // a dot of 0 pixels
      "100,200,1,1,1,16\n"   // EGA has colours 0 to 15
      "100,200,1,1,1\n"      // five numbers
      "100,200,100,1,1,4\n"  // a direction wider than its two columns
      "100,200,1,1,1,4\nn"   // the marker refused: erased, the numbers again
      "300,250,1,1,1,4\ny"
      "ABC\nyn\n");
  ASSERT_EQ(r.status, 0) << r.output();
  for (const char* why :
       {" Answer again: the starting point must lie on the screen, 0 to 639 and 0 to 349: ",
        " Answer again: the length and height of a dot are 1 to 99 pixels: ",
        " Answer again: the colour must be 0 to 15 on this board: ",
        " Answer again: 6 numbers are asked for, the line holds 5: ",
        " Answer again: the direction must fit 2 columns (1 to 4 are drawn): "})
    EXPECT_TRUE(r.said(why)) << why;
  EXPECT_EQ(r.count(" is starting point ok (y/n)"), 2u);
  // The refused marker is drawn again in colour 0, the accepted one stays in colour 13.
  for (auto [x, y] : {std::pair{100, 200}, {101, 200}, {100, 201}, {101, 201}})
    EXPECT_EQ(r.at(x, y), 0) << x << "," << y;
  for (auto [x, y] : {std::pair{300, 250}, {301, 250}, {300, 251}, {301, 251}})
    EXPECT_EQ(r.at(x, y), 13) << x << "," << y;
  EXPECT_EQ(r.texts(), (Lines{"   1", textLine(300, 250, "ABC", 1, 1, 1, 4)}));
}

TEST(Texts, ARefusedStartPointIsToldOnTheRowBelowTheAnswer) {
  // Window rows from R1 = 5: the two questions (5, 6), the numbers asked (7) and typed (8);
  // the refusal on row 9 (the numbers are typed again after it), the start point's question
  // on row 10, below it.
  TextRun r("ny100,200,1,1,1,16\n100,200,1,1,1,4\nyA\nyn\n");
  ASSERT_EQ(r.status, 0) << r.output();
  const Terminal t = r.terminal();
  EXPECT_EQ(t.at(9, 9, 57), " Answer again: the colour must be 0 to 15 on this board: ");
  EXPECT_EQ(t.at(10, 9, 27), " is starting point ok (y/n)");
  EXPECT_EQ(t.at(11, 9, 11), " enter text");
}

TEST(Texts, TextsAreSavedWithTheirColumnsAndDirection) {
  TextRun r(
      "ny100,200,5,1,1,4\nyAB  \n\r"  // direction 5, trailing blanks; Enter accepts
      "y"                             // another text
      "ny10,10,1,1,1,1\ny~x~\n\ry"    // tildes are saved and drawn (the designer draws all)
      "ny20,30,3,2,1,2\ny" +
      std::string(60, 'Z') + "    \n\rn\n");
  ASSERT_EQ(r.status, 0) << r.output();
  EXPECT_EQ(r.texts(), (Lines{"   1", textLine(100, 200, "AB", 5, 1, 1, 4), "   1",
                              textLine(10, 10, "~x~", 1, 1, 1, 1), "   1",
                              textLine(20, 30, std::string(60, 'Z'), 3, 2, 1, 2)}));
  // Direction 5 draws nothing (the marker aside); the tildes are drawn.
  EXPECT_EQ(r.lit(102, 200, 180, 210), 0);
  EXPECT_GT(r.lit(11, 34, 2, 9), 0);
  // 61 characters do not fit: asked again.
  TextRun longer("ny100,200,1,1,1,4\ny" + std::string(61, 'Q') + "\nQ\nyn\n");
  ASSERT_EQ(longer.status, 0);
  EXPECT_TRUE(longer.said(" Answer again: the text has 61 characters, 60 fit: "));
  EXPECT_EQ(longer.texts()[1], textLine(100, 200, "Q", 1, 1, 1, 4));
}

TEST(Texts, CgaHasTwoColours) {
  TextRun r("ny100,100,1,1,1,2\n100,100,1,1,1,1\nyA\nyn\n", 1);
  ASSERT_EQ(r.status, 0) << r.output();
  EXPECT_TRUE(r.said(" Answer again: the colour must be 0 to 1 on this board: "));
}

TEST(Texts, PromptsPastTheBottomRowStartAgainAtTheWindowsTop) {
  // Many refused answers: the prompts reach row 25 and start again at row R1 = 5.
  std::string script = "ny";
  for (int k = 0; k < 25; ++k) script += "x\n";
  script += "100,200,1,1,1,4\nyA\nyn\n";
  TextRun r(script);
  ASSERT_EQ(r.status, 0) << r.output();
  EXPECT_EQ(r.texts().size(), 2u);
  EXPECT_FALSE(r.said("\x1b[26;"));
}

}  // namespace
}  // namespace tv::test
