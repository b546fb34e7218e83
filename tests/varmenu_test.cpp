// The plot variable menu: the x variable, the y line and its parsing, the checks, the
// ranges of the chosen variables, and the 67-item table.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/stop.h"
#include "model/state.h"
#include "plot/plot.h"
#include "plot/variables.h"

namespace tv {
namespace {

struct Menu {
  std::istringstream in;
  std::ostringstream out;
  Console con{in, out};
  PlotState p;
  explicit Menu(const std::string& answers) : in(answers) {}
  std::vector<int16_t> list() const { return {p.LIST.begin() + 1, p.LIST.end()}; }
  size_t count(const std::string& text) const {
    size_t n = 0;
    for (size_t i = out.str().find(text); i != std::string::npos; i = out.str().find(text, i + 1))
      ++n;
    return n;
  }
};

TEST(VarMenu, TheMenusOwnExampleGivesSixYVariables) {
  Menu m("31\n2 3 4 6 26 24 0\n\n");
  VARMENU(m.con, m.p, 0);
  EXPECT_EQ(m.list(), (std::vector<int16_t>{31, 2, 3, 4, 6, 26, 24, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m.p.NVAR, 7);
  // Upper limits in entries 1..7, lower limits in 14..20, nothing beyond.
  const float upper[] = {280, 10, 3000, 3000, 3000, 1, 1};
  const float lower[] = {80, 0, 0, 0, 0, 0, 0};
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(m.p.RANGE[k], upper[k - 1]) << k;
    EXPECT_EQ(m.p.RANGE[13 + k], lower[k - 1]) << k;
  }
  EXPECT_EQ(m.p.RANGE[8], 0.0f);
  EXPECT_EQ(m.p.RANGE[21], 0.0f);
  EXPECT_NE(m.out.str().find(" YOU HAVE CHOSEN 31  2  3  4  6 26 24  0  0  0  0  0  0\n"
                             " CHECKING VALUES\n"),
            std::string::npos);
  EXPECT_EQ(m.count("  SELECT ONE VARIABLE FOR X-AXIS or\n  0 TO KEEP PREVIOUS CHOICES\n"), 1u);
}

TEST(VarMenu, PrintsFourColumnsOfTwentyItems) {
  Menu m("31\n2 0\n\n");
  VARMENU(m.con, m.p, 0);
  std::istringstream text(m.out.str());
  std::vector<std::string> lines;
  for (std::string l; std::getline(text, l) && lines.size() < 20;) lines.push_back(l);
  EXPECT_EQ(lines[0], "  1 Growth Stage     21 Thermal Time DTT 41 Layer 5 NH4      61 MinStN");
  EXPECT_EQ(lines[6],
            "  7 Root Wt.         27 Nitro Stress 2   47 RootN            67 Specific Grav");
  EXPECT_EQ(lines[7], "  8 Carbo (gm/plant) 28 SoilTemp Layer1  48 PlantN           68");
  EXPECT_EQ(lines[19], " 20 Min Temp (C)     40 Layer 5 NO3      60 OptStN           80");
}

TEST(VarMenu, LongNumbersAreDroppedAndCountedFromOne) {
  // 2, then a three-digit and a four-digit number, then 3: one line for the first (one digit
  // beyond the second), two for the other; any non-digit separates numbers.
  Menu m("1\n2,123;4567x3 0 5\n\n");
  VARMENU(m.con, m.p, 0);
  EXPECT_EQ(m.list(), (std::vector<int16_t>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m.p.NVAR, 3);
  EXPECT_EQ(m.count(" The 2th number was too large; dropped\n"), 1u);
  EXPECT_EQ(m.count(" The 3th number was too large; dropped\n"), 2u);
}

TEST(VarMenu, RefusedChoicesAreAskedAgain) {
  // x: a letter (the menu again), 0 without a previous list and 68 (out of range); y: a list
  // that begins with 0, then one holding 70; then a valid list.
  Menu m("ab\n0\n68\n17\n0 2\n\n2 70 0\n\n20 19 0\nn\n");
  VARMENU(m.con, m.p, 0);
  EXPECT_EQ(m.list(), (std::vector<int16_t>{17, 20, 19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m.count("  Select a number between 1 & 67\n"), 2u);
  EXPECT_EQ(m.count(" ILLEGAL CHOICE FOR Y-AXIS   0\n"), 1u);
  EXPECT_EQ(m.count(" ILLEGAL CHOICE FOR Y-AXIS  70\n"), 1u);
  EXPECT_EQ(m.count(" Press <ENTER> key to resume and choose again\n"), 2u);
  EXPECT_EQ(m.count("  1 Growth Stage"), 7u);  // every refusal shows the menu again
}

TEST(VarMenu, TwelveYVariablesAtMostAndChooseAgain) {
  Menu m("2\n3 4\ny\n31\n1 2 3 4 5 6 7 8 9 10 11 12 13 14 0\n\n");
  VARMENU(m.con, m.p, 0);
  EXPECT_EQ(m.list(), (std::vector<int16_t>{31, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(m.p.NVAR, 13);
  EXPECT_EQ(m.count(" IF YOU WANT TO CHOOSE AGAIN, PRESS \"Y\" KEY\n"
                    " OTHERWISE PRESS THE \"ENTER\" KEY\n"),
            2u);
}

TEST(VarMenu, ZeroKeepsThePreviousListAndWholeYearsWidenTheDayRange) {
  Menu m("31\n2 6 0\n\n0\n");
  VARMENU(m.con, m.p, 0);
  EXPECT_EQ(m.p.RANGE[1], 280.0f);
  VARMENU(m.con, m.p, 1);  // the next run keeps the list; PLTPER 1 plots the whole year
  EXPECT_EQ(m.list(), (std::vector<int16_t>{31, 2, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m.p.NVAR, 3);
  EXPECT_EQ(m.p.RANGE[1], 366.0f);
  EXPECT_EQ(m.p.RANGE[14], 0.0f);
  EXPECT_EQ(m.p.RANGE[3], 3000.0f);
}

TEST(VarMenu, TheEndOfInputStopsNamingTheQuestion) {
  Menu m("31\n");
  try {
    VARMENU(m.con, m.p, 0);
    FAIL() << "expected a stop";
  } catch (const ProgramStop& s) {
    EXPECT_EQ(s.status, 1);
    ASSERT_FALSE(s.lines.empty());
    EXPECT_NE(s.lines[0].find("the y variables of the plot"), std::string::npos);
  }
}

// Values of the table against a hand-filled state.
TEST(PlotVariables, ValuesFromTheState) {
  auto s = std::make_unique<State>();
  Crop& c = s->crop();
  c.PLANTS = 4.0f;
  c.LEAFWT = 10.0f;
  c.STEMWT = 5.0f;
  c.TUBRWT = 20.0f;
  c.ROOTWT = 5.0f;
  c.LEAFN = 0.5f;
  c.STEMN = 0.1f;
  c.TUBERN = 0.3f;
  c.ROOTN = 0.1f;
  c.SOLIDS = 0.2f;
  c.LEAFNC = 0.05f;
  s->run().ISTAGE = 3;
  s->run().CURDAY = 201;
  s->wth().RAINDAY[201] = 12.5f;
  s->wth().RAINDAY[200] = 99.0f;
  s->soil().NLAYERS = 2;
  s->soil().RLV[2] = 1.5f;
  s->soil().RLV[3] = 0.7f;  // left from a deeper profile: the profile has two layers
  s->soil().NO3[3] = 40.0f;
  const struct {
    int item;
    float value;
  } cases[] = {
      {1, 3.0f},
      {6, 80.0f},
      {7, 20.0f},
      {12, 1.5f},
      {13, 0.0f},
      {17, 12.5f},
      {31, 201.0f},
      {36, 0.0f},
      {48, 1.0f},
      {49, 5.0f},
      {53, 2.5f},
      {54, 5.0f},
      {65, 20.0f},
      {66, 80.0f / 0.2f * 0.0044609f},
      {67, (20.0f + 214.9206f) / 218.1852f},
  };
  for (const auto& t : cases) EXPECT_FLOAT_EQ(plotValue(*s, t.item), t.value) << t.item;
  c.ROOTWT = 0.0f;
  EXPECT_EQ(plotValue(*s, 52), 0.0f);  // no root weight: 0, not a division by zero
  EXPECT_EQ(plotVariable(67).lower, 1.0f);
  EXPECT_EQ(plotVariable(67).upper, 1.2f);
  EXPECT_EQ(plotLower(31, 3), 0.0f);
  EXPECT_EQ(plotUpper(31, 2), 280.0f);
}

}  // namespace
}  // namespace tv
