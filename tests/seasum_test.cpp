/*
 * Checks SEASUM, which sets a season's predicted crop figures beside the observed ones it reads
 * from PRE.P. The fixture fills the model state and writes a valid PRE.P before each test; a test
 * may then change an input, calls SEASUM and compares the lines of OUT1 and of the screen with
 * rows kept as text. STAGECOPY gates the output: at 4 the table is written and the value moves on
 * to 5, so a repeated call writes nothing. Faults in PRE.P surface as a ProgramStop, whose status
 * and lines a parameterized suite compares.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/stop.h"
#include "common/units.h"
#include "output/reports.h"
#include "tests/report_fixture.h"

namespace {

namespace unit = tv::unit;
using Lines = std::vector<std::string>;

// Observed values: dry yield 8000 kg/ha, fresh 40 t/ha, 250 tubers/m2, 12 per plant, LAI 4.5,
// biomass 10000, haulm 2000, tuber growth from 175, maturity 250; N 1.5 %, uptake 150 (total),
// 30 (haulm), 120 (tubers).
const std::string kPre1 = "PR  1  1       8000   40.00    250   12  4.50  10000   2000 175 250";
const std::string kPre2 = "  1.50 150.0  30.0 120.0";

class SeasumTest : public tv::fixture::ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    open(unit::OUT1, "OUT1");
    writePre(kPre1 + "\n" + kPre2 + "\n");
    tv::State& st = *s;
    st.run().STAGECOPY = 4;
    st.run().CURDAY = 221;
    st.crop().PLANTS = 4;
    st.crop().TUBINITDAY = 170;
    st.crop().MAXLAI = 4.25f;
    st.crop().HAULMN = 30;
    // The expected rows fit these values: with 4 plants and a factor of 10, 200 gives the dry
    // yield of 8000, 50 the haulm of 2000 and 0.3 the tuber nitrogen of 12. Total uptake is then
    // 30 + 12 = 42, and the nitrogen percentage 12 / 8000 = 0.15 %. A change here needs a matching
    // change in kRows.
    st.run().SNAP = {1000, 50, 200, 0.75f, 0.3f, 3.5f};
  }
  // The temporary stream closes at the end of the statement, so the text is complete before SEASUM
  // opens the file. Each call replaces the earlier text.
  void writePre(const std::string& text) { std::ofstream(dir / "PRE.P", std::ios::binary) << text; }

  // Column 1 is blank, the label is padded over columns 2-24 and the values start in column 25. A
  // label longer than 23 characters would be cut.
  static std::string row(const char* label, const std::string& values) {
    std::string l = label;
    l.resize(23, ' ');
    return " " + l + values;
  }
  // The rows for the fixture's predicted values.
  const Lines kRows = {
      row("BEGIN TUBER GROWTH", "     170          175"),
      row("MATURITY DATE", "     221          250"),
      row("TUBER DRY YLD (KG/HA)", "   8000.        8000."),
      row("TUBER FRSH YLD (T/HA)", "    40.0         40.0"),
      row("TUBERS PER SQ METRE", "      0.         250."),
      row("TUBERS PER PLANT", "    0.00        12.00"),
      row("MAX. LAI", "    4.25         4.50"),
      row("BIOMASS (KG/HA)", "  10000.       10000."),
      row("HAULM  (KG/HA)", "   2000.        2000."),
      row("TUBER N%", "    0.15         1.50"),
      row("TOT N UPTAKE (KG N/HA)", "    42.0        150.0"),
      row("HAULM N UPTAKE", "    30.0         30.0"),
      row("TUBER N UPTAKE", "    12.0        120.0"),
  };
  const std::string kHeading = std::string(25, ' ') + "PREDICTED     OBSERVED";
};

TEST_F(SeasumTest, PredictedBesideObservedInOut1AndOnTheScreen) {
  s->ik.SCROUT = 1;
  tv::SEASUM(*s, 1);
  Lines expected = {"", " Sub-Field # 1", "", " ", kHeading};
  expected.insert(expected.end(), kRows.begin(), kRows.end());
  EXPECT_EQ(lines("OUT1"), expected);
  // The screen gets the same table without the two empty lines around the sub-field line.
  Lines shown = {" Sub-Field # 1", " ", kHeading};
  shown.insert(shown.end(), kRows.begin(), kRows.end());
  EXPECT_EQ(screen(), shown);
  EXPECT_EQ(s->run().STAGECOPY, 5);
  EXPECT_FLOAT_EQ(s->run().SNAP.HAULM, 2000.0f);  // the snapshot's haulm is now kg/ha
}

TEST_F(SeasumTest, WrittenOncePerSeasonAndNotOnTheScreenWithoutScreenOutput) {
  s->ik.SCROUT = 0;
  tv::SEASUM(*s, 1);
  tv::SEASUM(*s, 1);  // the stage copy is now 5
  // Five heading lines and 13 rows: the second call has added nothing.
  EXPECT_EQ(lines("OUT1").size(), 5u + kRows.size());
  EXPECT_TRUE(screen().empty());
}

TEST_F(SeasumTest, NothingWhileTheStageCopyIsNotMaturity) {
  // Stage 4 is left out because it is the value that prints.
  for (int32_t stage : {1, 2, 3, 5, 6, 7}) {
    s->run().STAGECOPY = stage;
    tv::SEASUM(*s, 1);
    EXPECT_EQ(s->run().STAGECOPY, stage);
  }
  EXPECT_TRUE(lines("OUT1").empty());
}

TEST_F(SeasumTest, ZeroYieldGivesZeroNitrogenPercentWithoutDividing) {
  // With both at zero the percentage would be 0 / 0, so a plain division would not print 0.00.
  s->run().SNAP.TUBRWT = 0;
  s->run().SNAP.TUBERN = 0;
  tv::SEASUM(*s, 1);
  const Lines out = lines("OUT1");
  ASSERT_EQ(out.size(), 18u);
  // Row n of kRows, counted from 0, is out[5 + n]: dry yield is row 2 at index 7, tuber N% row 9
  // at index 14.
  EXPECT_EQ(out[7], row("TUBER DRY YLD (KG/HA)", "      0.        8000."));
  EXPECT_EQ(out[14], row("TUBER N%", "    0.00         1.50"));
}

TEST_F(SeasumTest, MaturityOnTheLastDayOfTheYearPrintsDayOne) {
  s->run().CURDAY = 1;
  tv::SEASUM(*s, 1);
  EXPECT_EQ(lines("OUT1")[6], row("MATURITY DATE", "       1          250"));
}

struct PreFault {
  const char* text;
  bool missing;
  Lines message;
};

void PrintTo(const PreFault& c, std::ostream* os) {
  *os << (c.missing ? "no PRE.P"
                    : "PRE.P of " + std::to_string(std::string(c.text).size()) + " characters");
}

// WithParamInterface adds only the parameter, because SeasumTest already brings the gtest base
// class that TestWithParam would add a second time.
class SeasumPreFaults : public SeasumTest, public ::testing::WithParamInterface<PreFault> {};

TEST_P(SeasumPreFaults, StopsWithTheMessage) {
  // SetUp has already written a valid PRE.P, so the missing-file case has to delete it.
  if (GetParam().missing)
    std::filesystem::remove(dir / "PRE.P");
  else
    writePre(GetParam().text);
  try {
    tv::SEASUM(*s, 1);
    FAIL() << "no stop";
  } catch (const tv::ProgramStop& e) {
    EXPECT_EQ(e.status, 1);
    EXPECT_FALSE(e.code.has_value());
    EXPECT_EQ(e.lines, GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SeasumPreFaults,
    ::testing::Values(
        PreFault{"", true, {"Problems opening PRE.P file"}},
        PreFault{"PR  1  1       8000\n",
                 false,
                 {"", "          Error! END OF  FILE:        PRE.P", "           fix the file."}},
        PreFault{"PR  1  1       80x0\n  1.50\n",
                 false,
                 {"", "          Error! FORMAT DATA MISS-MATCH IN FILE:        PRE.P",
                  "           fix the file.",
                  " PRE.P line 1, DRYYLD: columns 13-19 (\"80x0\") are not a number"}},
        PreFault{"PR  1  1       8000\n  1.50 1x0.0\n",
                 false,
                 {"", "          Error! FORMAT DATA MISS-MATCH IN FILE:        PRE.P",
                  "           fix the file.",
                  " PRE.P line 2, TOTN: columns 8-12 (\"1x0.0\") are not a number"}}));

}  // namespace
