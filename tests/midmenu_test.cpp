// The mid-season variable change menu, driven by scripted console input: its screen, its
// input rules, the values it stores, and a change seen in the season's reports.
#include "output/midmenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/stop.h"
#include "tests/example_inputs.h"
#include "tests/run_fixture.h"

namespace tv {
namespace {

const std::string kIndent(21, ' ');

struct Menu {
  std::istringstream in;
  std::ostringstream out;
  Console con{in, out};
  std::unique_ptr<State> s = std::make_unique<State>();

  explicit Menu(const std::string& input) : in(input) {
    s->con = &con;
    s->FIELD = 1;
    s->ik.IIRR = 2;
    s->ik.NNRR = 2;
    s->run().CURDAY = 165;
    s->run().IRRMODE = 2;
    s->run().FERTMODE = 2;
    Soil& so = s->soil();
    so.PPMFAC[1] = 0.5f;  // 1 / (0.1 x 1.0 g/cm3 x 20 cm)
    so.NO3[1] = 20;
    so.NO3PPM[1] = 10;
    so.NH4[1] = 4;
    so.NH4PPM[1] = 2;
    so.SW[1] = 0.25f;
    s->crop().TUBRWT = 12.5f;
    s->crop().LAI = 2.5f;
  }
  void run() { MIDMENU(*s); }
  // How often the menu was shown.
  int shown() const {
    int n = 0;
    for (size_t at = 0; (at = out.str().find("Enter Option:", at)) != std::string::npos; ++at) ++n;
    return n;
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> v;
    std::istringstream text(out.str());
    for (std::string l; std::getline(text, l);) v.push_back(l);
    return v;
  }
};

TEST(MidMenu, TheScreenAsLaidOut) {
  Menu m("99\n");
  m.run();
  const auto lines = m.lines();
  // 25 empty lines, the title, an empty line, 7 items, 11 empty lines, the two exits and the
  // prompt (which ends no line).
  ASSERT_EQ(lines.size(), 25u + 2 + 7 + 11 + 3);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(lines[i], "") << i;
  EXPECT_EQ(lines[25], kIndent + "Mid-Season Variable Change Menu for Day 165");
  EXPECT_EQ(lines[26], "");
  const std::string items[] = {
      " 1   Change IIRR         =     2",     " 2   Change NNRR         =     2",
      " 3   Change NO3(1)       =10.000    ", " 4   Change NH4(1)       =2.0000    ",
      " 5   Change SW(1)        =.25000    ", " 6   Change TUBWT        =12.500    ",
      " 7   Change LAI          =2.5000    ",
  };
  for (int i = 0; i < 7; ++i) EXPECT_EQ(lines[27 + i], kIndent + items[i]) << i;
  for (int i = 34; i < 45; ++i) EXPECT_EQ(lines[i], "") << i;
  EXPECT_EQ(lines[45], kIndent + "99   Return to Simulation");
  EXPECT_EQ(lines[46], kIndent + "-1   Abondon Changes and Return to Simulation");
  EXPECT_EQ(lines[47], kIndent + "Enter Option:");
}

TEST(MidMenu, SmallAndLargeValuesTakeTheExponentForm) {
  Menu m("99\n");
  m.s->soil().SW[1] = 0.05f;
  m.s->crop().TUBRWT = 123456.0f;
  m.run();
  const auto lines = m.lines();
  // Ten columns leave no room for the optional zero before the point.
  EXPECT_EQ(lines[31], kIndent + " 5   Change SW(1)        =.50000E-01");
  EXPECT_EQ(lines[32], kIndent + " 6   Change TUBWT        =.12346E+06");
}

// Zero is below the fixed-point range (magnitudes from 0.1 on): a crop before its tubers or
// before emergence shows its tuber weight and leaf area in the exponent form too.
TEST(MidMenu, ZeroTakesTheExponentForm) {
  Menu m("99\n");
  m.s->crop().TUBRWT = 0.0f;
  m.s->crop().LAI = -0.0f;  // a zero the model left negative shows as zero
  m.run();
  const auto lines = m.lines();
  EXPECT_EQ(lines[32], kIndent + " 6   Change TUBWT        =.00000E+00");
  EXPECT_EQ(lines[33], kIndent + " 7   Change LAI          =.00000E+00");
}

struct InputCase {
  const char* what;
  const char* input;
  int32_t iirr;
  float lai;
  int shown;
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.what; }

class MidMenuInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(MidMenuInput, StoresWhatTheRulesSay) {
  const InputCase& c = GetParam();
  Menu m(c.input);
  m.run();
  EXPECT_EQ(m.s->ik.IIRR, c.iirr);
  EXPECT_EQ(m.s->crop().LAI, c.lai);
  EXPECT_EQ(m.shown(), c.shown);
}

const InputCase kInputs[] = {
    {"Enter applies like 99", "7\n3.5\n\n", 2, 3.5f, 2},
    {"99 applies", "7\n3.5\n99\n", 2, 3.5f, 2},
    {"-1 abandons", "7\n3.5\n-1\n", 2, 2.5f, 2},
    {"2.6 is no integer", "1\n2.6\n99\n", 2, 2.5f, 2},
    {"3 is", "1\n3\n99\n", 3, 2.5f, 2},
    {"8 and 50 redisplay", "8\n50\n99\n", 2, 2.5f, 3},
    {"an unreadable option redisplays", "x\n99\n", 2, 2.5f, 2},
    {"an unreadable value leaves it", "7\nabc\n99\n", 2, 2.5f, 2},
    {"a value without a point is whole", "7\n3\n99\n", 2, 3.0f, 2},
    {"the last of two changes", "7\n3\n7\n4\n99\n", 2, 4.0f, 3},
};

INSTANTIATE_TEST_SUITE_P(Answers, MidMenuInput, ::testing::ValuesIn(kInputs));

// Mended: a negative or non-finite amount is refused with its reason on the menu screen, and
// the working value stays as it was.
TEST(MidMenu, ANegativeAmountIsRefusedWithItsReason) {
  Menu m("5\n-0.1\n99\n");
  m.run();
  EXPECT_EQ(m.s->soil().SW[1], 0.25f);
  EXPECT_EQ(m.shown(), 2);
  // The reason is the first line below the items on the second screen, which begins after
  // the first screen's prompt line with the value prompt.
  const auto lines = m.lines();
  ASSERT_GT(lines.size(), 48u + 34);
  EXPECT_EQ(lines[48 + 33], " Not changed: SW(1) cannot be negative");
  EXPECT_EQ(lines[48 + 30], kIndent + " 5   Change SW(1)        =.25000    ");
}

TEST(MidMenu, NegativeZeroIsStoredAsZero) {
  Menu m("7\n-0.0\n99\n");
  m.run();
  EXPECT_EQ(m.s->crop().LAI, 0.0f);
  EXPECT_FALSE(std::signbit(m.s->crop().LAI));
}

// Mended: the nitrate and ammonium items change the layer's amounts with the concentrations
// (amount = concentration / PPMFAC), so the soil nitrogen step keeps the change.
TEST(MidMenu, ConcentrationsTakeTheirAmountsWithThem) {
  Menu m("3\n15\n4\n6\n99\n");
  m.run();
  const Soil& so = m.s->soil();
  EXPECT_EQ(so.NO3PPM[1], 15.0f);
  EXPECT_EQ(so.NO3[1], 30.0f);
  EXPECT_EQ(so.NH4PPM[1], 6.0f);
  EXPECT_EQ(so.NH4[1], 12.0f);

  Menu untouched("7\n3\n99\n");
  untouched.s->soil().NO3[1] = 20.3f;  // not exactly 10 / 0.5: an amount not edited stays
  untouched.run();
  EXPECT_EQ(untouched.s->soil().NO3[1], 20.3f);
}

// A changed option is the season's mode from the next day on.
TEST(MidMenu, AChangedOptionIsTheModeOfTheSeason) {
  Menu m("1\n5\n2\n5\n99\n");
  m.run();
  EXPECT_EQ(m.s->ik.IIRR, 5);
  EXPECT_EQ(m.s->run().IRRMODE, 5);
  EXPECT_EQ(m.s->run().FERTMODE, 5);
}

TEST(MidMenu, TheEndOfInputStopsInsteadOfLooping) {
  Menu m("8\n");
  try {
    m.run();
    FAIL() << "no stop";
  } catch (const ProgramStop& p) {
    EXPECT_NE(p.status, 0);
    EXPECT_NE(p.lines[0].find("mid-season menu"), std::string::npos) << p.lines[0];
  }
}

// Through the real program: a tuber weight set in the menu on day 165 is that day's report
// value, and the season grows on from it. (A LAI set there acts on the next day's light
// interception; then the leaf area gives the LAI again.)
TEST(MidMenu, AChangeShowsInTheSeasonsReports) {
  using fixture::TempDir;
  TempDir plain("menu_plain"), menu("menu_change");
  for (const TempDir* d : {&plain, &menu}) {
    example::prepare(d->path(), {{"STOP", d == &menu ? "1" : "0"}, {"REP_DAILY", "1"}});
    d->write("STOP.P", "Marked days\n 165\n  -1\n");
  }
  ASSERT_EQ(fixture::runTalverine(plain).status, 0);
  const auto run = fixture::runTalverine(menu, "6\n50\n99\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Mid-Season Variable Change Menu for Day 165"), std::string::npos);
  // DAY S CDTT LAI BIOMSS LEAFWT STEMWT ROOTWT TUBRWT: TUBRWT in columns 47-53 (F7.1).
  const auto tuber = [](const std::string& report, const std::string& day) {
    const auto at = report.find("\n " + day + " ");
    return at == std::string::npos ? std::string() : report.substr(at + 47, 7);
  };
  const std::string before = plain.read("REPORT1.POT"), after = menu.read("REPORT1.POT");
  EXPECT_EQ(tuber(after, "164"), tuber(before, "164"));
  EXPECT_EQ(tuber(before, "165"), "    0.0");
  EXPECT_EQ(tuber(after, "165"), "   50.0");
  EXPECT_GE(std::stof(tuber(after, "166")), 50.0f);
}

}  // namespace
}  // namespace tv
