// PARM.P (treatment record) and GENETICS.P (cultivar coefficients).
#include <gtest/gtest.h>

#include "common/fixed.h"
#include "input/readers.h"
#include "reader_fixture.h"

namespace {

namespace fx = tv::fx;
using tvtest::BadCase;
using tvtest::stopOf;

const char* kHeader = "INIT SOW  PLANTS  ROW   DEPTH IR NR                        SEEDWT  SPR EMD";

class Parm : public tvtest::ReaderTest {};

TEST_F(Parm, FillsTheTreatmentFromFixedColumns) {
  file("PARM.P",
       {kHeader, " 115 121   4.50  0.900 10.00  2  2   0.00  0.00    0.0  55.00  1.0 145  0"});
  tv::RDPARM(*s);
  const tv::Treatment& t = s->trt;
  EXPECT_EQ(t.INIT_DAY, 115);
  EXPECT_EQ(t.SOWING_DAY, 121);
  EXPECT_EQ(t.PLANTS, 4.5f);
  EXPECT_EQ(t.SEED_DEPTH, 10.0f);
  EXPECT_EQ(t.TRT_IIRR, 2);
  EXPECT_EQ(t.SEED_WEIGHT, 55.0f);
  EXPECT_EQ(t.SPROUT_LENGTH, 1.0f);
  EXPECT_EQ(t.EMERGENCE_DAY, 145);
}

TEST_F(Parm, ImpliedDecimalsAndBlankFields) {
  // Reals without a point take their last digits as decimals; blank fields read as 0
  // (irrigation option, sprout length, emergence day); the unused fields are ignored.
  file("PARM.P", {"header", "  98 130    425  0.750   850" + std::string(27, ' ') + "  5230   15"});
  tv::RDPARM(*s);
  const tv::Treatment& t = s->trt;
  EXPECT_EQ(t.INIT_DAY, 98);
  EXPECT_EQ(t.SOWING_DAY, 130);
  // "425" has no point, so its last two digits are decimals: 425 / 100 = 4.25. SEED_DEPTH gets 850
  // / 100 = 8.5 and SEED_WEIGHT 5230 / 100 = 52.3, while SPROUT_LENGTH has one implied decimal, 15
  // / 10 = 1.5. EXPECT_EQ on floats is exact, so the reader must arrive at the very float the
  // literal gives.
  EXPECT_EQ(t.PLANTS, 4.25f);
  EXPECT_EQ(t.SEED_DEPTH, 8.5f);
  EXPECT_EQ(t.TRT_IIRR, 0);
  EXPECT_EQ(t.SEED_WEIGHT, 52.3f);
  EXPECT_EQ(t.SPROUT_LENGTH, 1.5f);
  EXPECT_EQ(t.EMERGENCE_DAY, 0);
}

TEST_F(Parm, MalformedFilesStopNamingTheFile) {
  const std::vector<std::string> open = {" Problems opening the parameter file"};
  const std::vector<std::string> read = {" Problems reading from the parameter file"};
  // A row holds a label, the file's lines, the expected message lines, an optional number and the
  // missing flag. A missing file and an empty one both have no lines, so only the flag tells them
  // apart.
  const BadCase cases[] = {
      {"missing file", {}, open, {}, true},
      {"empty file", {}, open},
      {"only the header line", {kHeader}, read},
      {"text in PLANTS", {kHeader, " 115 121   4.5x  0.900 10.00  2"}, read},
      {"decimal point in an integer field", {kHeader, " 115 12.   4.50"}, read},
      {"text in the last field", {kHeader, " 115 121   4.50" + std::string(52, ' ') + "1x"}, read},
      {"blank INIT_DAY",
       {kHeader, "     121   4.50"},
       {" Problems reading from the parameter file",
        " PARM.P line 2, INIT_DAY: columns 1-4 (blank) is not a day of the year (1 to 366)"}},
      {"SOWING_DAY after the year",
       {kHeader, " 115 367   4.50"},
       {" Problems reading from the parameter file",
        " PARM.P line 2, SOWING_DAY: columns 6-8 (\"367\") is not a day of the year (1 to 366)"}},
  };
  for (const BadCase& c : cases) {
    // Removing the file first keeps the rows independent of their order, since a leftover file
    // would hide the missing-file case. The call just returns false when there is nothing to
    // delete.
    std::filesystem::remove(dir / "PARM.P");
    if (!c.missing) file("PARM.P", c.lines);
    // Clearing trt gives the zero check below its meaning. In the SOWING_DAY row INIT_DAY 115 is
    // itself valid, so it must not reach trt before the rest of the record has passed.
    s->trt = {};
    tvtest::expectStop(stopOf([&] { tv::RDPARM(*s); }), c);
    EXPECT_EQ(s->trt.INIT_DAY, 0) << c.what << ": nothing is kept from a bad record";
  }
}

// The cultivar line: 20 columns of name, then G2 G3 G4 TUBER_DEMAND A1..A10.
std::string genetics(float g2, float g3, float g4, float td, const std::array<float, 10>& a) {
  fx::Line l;
  // Nothing separates the fields: G2 fills columns 21-26, G3 27-32, G4 33-37 and TUBER_DEMAND
  // 38-43. An argument with more decimals than its field would reach the file rounded.
  l.A("   7 TEST CULTIVAR", 20).F(g2, 6, 1).F(g3, 6, 1).F(g4, 5, 2).F(td, 6, 1);
  // A2 alone among the A fields has two decimals. The ten fields fill columns 44 to 93, five each,
  // so A9 starts at 44 + 8 x 5 = 84.
  l.F(a[0], 5, 1).F(a[1], 5, 2);
  for (int i = 2; i < 10; ++i) l.F(a[i], 5, 1);
  return l.str();
}

// All ten values are positive, so a row that replaces one of them can fail the A checks only for
// that one.
const std::array<float, 10> kA = {15, 0.5f, 20, 1.5f, 1, 1.5f, 0.5f, 1.5f, 0.8f, 1.2f};

// kA with coefficient A(i+1) replaced.
std::array<float, 10> withA(int i, float v) {
  auto a = kA;
  a[i] = v;
  return a;
}

class Genetics : public tvtest::ReaderTest {};

TEST_F(Genetics, FillsTheCultivarFromFixedColumns) {
  file("GENETICS.P",
       {"   7 TEST CULTIVAR   300.0  22.0 0.60   0.8 15.0 0.50 20.0  1.5  1.0  1.5 -0.5  1.5  0.8"
        "  1.2 text after the coefficients"});
  tv::RDGENET(*s);
  const tv::Cultivar& g = s->gen;
  EXPECT_EQ(g.G2, 300.0f);
  EXPECT_EQ(g.G3, 22.0f);
  EXPECT_EQ(g.G4, 0.6f);
  EXPECT_EQ(g.TUBER_DEMAND, 0.8f);
  const float a[] = {g.A1, g.A2, g.A3, g.A4, g.A5, g.A6, g.A7, g.A8, g.A9, g.A10};
  const float want[] = {15.0f, 0.5f, 20.0f, 1.5f, 1.0f, 1.5f, -0.5f, 1.5f, 0.8f, 1.2f};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a[i], want[i]) << "A" << i + 1;
}

TEST_F(Genetics, ImpliedDecimalsWithoutSeparators) {
  // "  3000" in F6.1 is 300.0, "   60" in F5.2 is 0.60: fields run into one another.
  file("GENETICS.P", {std::string(20, ' ') + "  3000   220   60     8  150   50  200   15   10   15"
                                             "    0   15    8   12"});
  tv::RDGENET(*s);
  EXPECT_EQ(s->gen.G2, 300.0f);
  EXPECT_EQ(s->gen.G3, 22.0f);
  EXPECT_EQ(s->gen.G4, 0.6f);
  EXPECT_EQ(s->gen.TUBER_DEMAND, 0.8f);
  EXPECT_EQ(s->gen.A2, 0.5f);
  EXPECT_EQ(s->gen.A7, 0.0f);  // A7 may be anything, 0 included
  EXPECT_EQ(s->gen.A10, 1.2f);
}

TEST_F(Genetics, CoefficientChecksInOrder) {
  const std::vector<std::string> g = {" Variables G2, G3, or G4 is (are) <= 0.0"};
  const std::vector<std::string> a14 = {" Variables A1, A2, A3, or A4 is (are) <= 0.0"};
  const std::vector<std::string> a5 = {" Variables A5, A6, A8, A9, or A10 is (are) <= 0.0"};
  // G2 to G4 are tested first, then A1 to A4, then the others without A7, each group with its own
  // message and number. A blank line is a readable record of zeros, so it stops at the first group
  // and not as a malformed file.
  const BadCase cases[] = {
      {"G4 = 0", {genetics(300, 22, 0, 0.8f, kA)}, g, 561},
      {"G2 negative", {genetics(-1, 22, 0.6f, 0.8f, kA)}, g, 561},
      {"G3 = 0 and A1 = 0: the first group wins",
       {genetics(300, 0, 0.6f, 0.8f, withA(0, 0))},
       g,
       561},
      {"A1 = 0", {genetics(300, 22, 0.6f, 0.8f, withA(0, 0))}, a14, 562},
      {"A4 negative", {genetics(300, 22, 0.6f, 0.8f, withA(3, -2))}, a14, 562},
      {"A6 = 0", {genetics(300, 22, 0.6f, 0.8f, withA(5, 0))}, a5, 563},
      {"A10 = 0", {genetics(300, 22, 0.6f, 0.8f, withA(9, 0))}, a5, 563},
      {"blank cultivar line", {""}, g, 561},
  };
  for (const BadCase& c : cases) {
    file("GENETICS.P", c.lines);
    tvtest::expectStop(stopOf([&] { tv::RDGENET(*s); }), c);
  }
}

TEST_F(Genetics, TuberDemandZeroAndNegativeA7AreAccepted) {
  file("GENETICS.P", {genetics(250, 20, 0.5f, 0, withA(6, -3.0f))});
  tv::RDGENET(*s);
  EXPECT_EQ(s->gen.TUBER_DEMAND, 0.0f);
  EXPECT_EQ(s->gen.A7, -3.0f);
}

TEST_F(Genetics, MalformedFilesStopNamingTheFile) {
  const std::vector<std::string> bad = {"", " Error! IN GENETICS FILE. Fix the file."};
  // The last row cuts a good line after column 83, the end of A8, so the text lands in A9 and A10
  // stays valid.
  const BadCase cases[] = {
      {"missing file",
       {},
       {" Problems opening the genetics file GENETICS.P (missing or unreadable)"},
       {},
       true},
      {"empty file", {}, bad},
      {"text in G3", {std::string(20, ' ') + " 300.0  22.x"}, bad},
      {"text in A9", {genetics(300, 22, 0.6f, 0.8f, kA).substr(0, 83) + "  x.8  1.2"}, bad},
  };
  for (const BadCase& c : cases) {
    std::filesystem::remove(dir / "GENETICS.P");
    if (!c.missing) file("GENETICS.P", c.lines);
    tvtest::expectStop(stopOf([&] { tv::RDGENET(*s); }), c);
    // gen is not reset between rows, so one stored value would fail the rows after it as well. In
    // the G3 row G2 is a good 300.0 ahead of the bad field and must still be dropped.
    EXPECT_EQ(s->gen.G2, 0.0f) << c.what;
  }
}

}  // namespace
