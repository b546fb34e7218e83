// Axis numbering rules: the automatic step, real label fields, y label positions.
#include "graphics/axes.h"

#include <gtest/gtest.h>

#include "graphics/hpgl.h"

namespace tv {
namespace {

// The expected step is a tenth of the span, cut down to its leading digit: 0 to 366 gives 36.6,
// hence 30, and 0 to 999 gives 99.9, hence 90. Spans under 10, empty spans and reversed ones give
// 1, so a loop over the labels always advances. The span from -32768 to 32767 is 65535, which no
// longer fits in 16 bits.
TEST(StepRule, AboutTenLabelsRoundedDown) {
  const struct {
    int32_t lo, hi;
    int16_t step;
  } cases[] = {
      {0, 3000, 300}, {0, 280, 20}, {0, 1, 1},      {80, 280, 20},    {0, 366, 30},
      {0, 9, 1},      {0, 10, 1},   {0, 99, 9},     {0, 100, 10},     {0, 999, 90},
      {0, 1000, 100}, {0, 50, 5},   {0, 9999, 900}, {0, 10000, 1000}, {-32768, 32767, 6000},
      {5, 5, 1},      {10, 0, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(STEPRULE(c.lo, c.hi), c.step) << c.lo << ".." << c.hi;
}

// The width is the digits of the upper limit, plus the point, plus the decimals: 100 with one
// decimal needs 3 + 1 + 1 = 5. The number is set to the right in that width, then comes the Z,
// then blanks up to nine characters.
TEST(RealLabel, FieldsOfNineWithTheEndMarkAndZerosForNegatives) {
  const struct {
    float v, upper;
    int16_t ndec;
    int16_t w;
    const char* field;
  } cases[] = {
      {0.0f, 1.0f, 2, 4, "0.00Z    "},
      {0.25f, 1.0f, 2, 4, "0.25Z    "},
      {1.0f, 1.0f, 2, 4, "1.00Z    "},
      {12.5f, 20.0f, 1, 4, "12.5Z    "},
      {2.5f, 20.0f, 1, 4, " 2.5Z    "},
      {-1.5f, 100.0f, 1, 5, "001.5Z   "},  // the minus sign is drawn apart
      {-0.5f, 1.0f, 1, 3, "0.5Z     "},
      {1500.0f, 9000.0f, 4, 9, "1500.0000"},  // nine wide: no end mark
      {3.0f, 10.0f, 0, 3, " 3.Z     "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(REALWIDTH(c.upper, c.ndec), c.w) << c.v;
    EXPECT_EQ(REALLABEL(c.v, c.w, c.ndec), c.field) << c.v;
  }
  // 5 digits + the point + 4 decimals make 10. REALLABEL still returns nine characters, filled
  // with asterisks instead of a cut-off number.
  EXPECT_EQ(REALWIDTH(10000.0f, 4), 10);  // wider than the field: the caller warns
  EXPECT_EQ(REALLABEL(12345.0f, 10, 4), "*********");
}

// A character is 8 pixels wide at W = 4. On the left the label starts one column more than its
// length before the axis: 10 has two characters, so 3 * 8 = 24. On the right it starts at 33 - 8 *
// length in the plot and 32 - 8 * length in the viewer, where the length leaves out a minus sign.
TEST(YLabelX, TheProgramsTableAndTheViewersSymmetricOne) {
  const int xl = 60, xr = 560;
  const struct {
    int32_t v;
    int left, right;              // plot rules, W = 4
    int viewerLeft, viewerRight;  // viewer rules, W = 4
  } cases[] = {
      {0, xl - 16, xr + 32 - 7, xl - 16, xr + 32 - 8},
      {9, xl - 16, xr + 25, xl - 16, xr + 24},
      {10, xl - 24, xr + 32 - 15, xl - 24, xr + 32 - 16},
      {-1, xl - 24, xr + 17, xl - 16, xr + 24},  // a minus sign takes a column in the plot
      {-9, xl - 24, xr + 17, xl - 16, xr + 24},
      {-10, xl - 32, xr + 9, xl - 24, xr + 16},
      {999, xl - 32, xr + 9, xl - 32, xr + 8},
      {1000, xl - 40, xr + 1, xl - 40, xr + 0},
      {-999, xl - 40, xr + 1, xl - 32, xr + 8},
      {-1000, xl - 48, xr - 7, xl - 40, xr + 0},
      {9999, xl - 40, xr + 1, xl - 40, xr + 0},
      {10000, xl - 48, xr - 7, xl - 48, xr - 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(YLABELX(c.v, xl, false, 4, LabelRule::PLOT), c.left) << c.v;
    EXPECT_EQ(YLABELX(c.v, xr, true, 4, LabelRule::PLOT), c.right) << c.v;
    EXPECT_EQ(YLABELX(c.v, xl, false, 4, LabelRule::VIEWER), c.viewerLeft) << c.v;
    EXPECT_EQ(YLABELX(c.v, xr, true, 4, LabelRule::VIEWER), c.viewerRight) << c.v;
  }
  // Zero counts as one digit, and a sign is not counted.
  EXPECT_EQ(DIGITS(0), 1);
  EXPECT_EQ(DIGITS(3000), 4);
  EXPECT_EQ(DIGITS(-32768), 5);
}

TEST(PlotterCommands, LinesAsThePlotterReadsThem) {
  // The scaling's lower corner is the fixed text "0"; only the upper limits take 3 columns.
  EXPECT_EQ(hpgl::init(639, 479), "IN;IP;IW;SC0,639,0,479;");
  EXPECT_EQ(hpgl::init(639, 199), "IN;IP;IW;SC0,639,0,199;");
  EXPECT_EQ(hpgl::init(79, 24), "IN;IP;IW;SC0, 79,0, 24;");
  // The pen is up for the move to the start and up again at the end, so consecutive lines are not
  // joined.
  EXPECT_EQ(hpgl::MD(60, 60, 60, 64), "PU;PA 60, 60;PD;PA 60, 64;PU;");
  // The closing \x03 ends the label; without it the plotter would go on drawing the commands that
  // follow as text.
  EXPECT_EQ(hpgl::LB(55, 45, '8'), "SR0.7,1.3;PA 55, 45;LB8\x03");
  EXPECT_EQ(hpgl::SP(2), "SP  2;");
  EXPECT_EQ(hpgl::outline(60, 60, 579, 469),
            "PU;PA 60, 60;PD;PA579, 60;PA579,469;PA 60,469;PA 60, 60;PU;");
  // Double quotes enclose the comment, so those inside it become single ones.
  EXPECT_EQ(hpgl::comment("BAD \"X\""), "CO\"BAD 'X'\";");
}

// Three columns are a minimum, not a limit: -100 and 1234 widen the field instead of turning into
// asterisks.
TEST(PlotterCommands, NumbersTakeThreeColumnsOrWhatTheValueNeeds) {
  const struct {
    int32_t v;
    const char* text;
  } cases[] = {{0, "  0"},   {7, "  7"},     {-6, " -6"},    {639, "639"},
               {-99, "-99"}, {-100, "-100"}, {1234, "1234"}, {-32768, "-32768"}};
  for (const auto& c : cases) EXPECT_EQ(hpgl::num(c.v), c.text);
}

}  // namespace
}  // namespace tv
