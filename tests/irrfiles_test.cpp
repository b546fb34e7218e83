// EFFIRR.P and RUNOFF.P: what they hold, and the files refused with the system's message and
// a line saying what is wrong; REPORT9.POT and REPORT8.POT line by line.
#include <gtest/gtest.h>

#include "common/fixed.h"
#include "common/units.h"
#include "irrigation/irrigation.h"
#include "tests/reader_fixture.h"

namespace tvtest {
namespace {

using tv::NF;

// Adds nothing to ReaderTest; it groups these tests under one name and serves as the base of
// RunoffRefused below. The state s, the directory, the file helpers and stopOf all come from
// ReaderTest.
class IrrFiles : public ReaderTest {};

TEST_F(IrrFiles, EffirrReadsTheSystem) {
  file("EFFIRR.P",
       {"Centre pivot, three nozzle sizes", "   3   2   0  0.0000  0.0000 -0.0050 -0.0300  0.9500",
        "  241.3000    0.4000    0.2000", "  275.8000    0.5500    0.5000",
        "  310.3000    0.7000    0.3000"});
  tv::RDEFFIRR(*s);
  const tv::IrrSystem& sys = s->irr.sys;
  EXPECT_EQ(sys.NNOZ, 3);
  EXPECT_EQ(sys.DSTYP, 2);
  // The coefficients stand in falling order on the line, C2 before C1 before C0. Three different
  // values make a swap visible.
  EXPECT_FLOAT_EQ(sys.C2, -0.005f);
  EXPECT_FLOAT_EQ(sys.C1, -0.03f);
  EXPECT_FLOAT_EQ(sys.C0, 0.95f);
  // The nozzle arrays count from 1, so the line after the header fills index 1. The columns go to
  // P, D and S in that order.
  EXPECT_FLOAT_EQ(sys.P[1], 241.3f);
  EXPECT_FLOAT_EQ(sys.P[2], 275.8f);
  EXPECT_FLOAT_EQ(sys.D[2], 0.55f);
  EXPECT_FLOAT_EQ(sys.S[3], 0.3f);
  EXPECT_FLOAT_EQ(sys.D[3], 0.7f);
  EXPECT_FLOAT_EQ(sys.S[1], 0.2f);
}

TEST_F(IrrFiles, EffirrRefusals) {
  // A valid nozzle line, so that in the missing-line case the absent second line is the only thing
  // wrong.
  const std::string ok = "  241.3000    0.4000    1.0000";
  // Eleven nozzle sizes: stop 342.
  file("EFFIRR.P", {"t", "  11   2   0  0.0000  0.0000  0.0000  0.0000  0.9000"});
  // stopOf runs the reader and hands back the stop it raised, with code, status and lines. The
  // file has no nozzle lines at all, so code 342 shows that the count is refused before any of
  // them is looked for.
  auto st = stopOf([&] { tv::RDEFFIRR(*s); });
  EXPECT_EQ(st.code, 342);
  EXPECT_EQ(st.lines, (std::vector<std::string>{"Number of Nozzle Sizes Requested Exceeds the",
                                                "Maximum Allow.  NNOZ=11"}));
  file("EFFIRR.P", {"t", "   0   2   0  0.0000  0.0000  0.0000  0.0000  0.9000"});
  // A count of 0 is refused with the same code as one that is too large.
  EXPECT_EQ(stopOf([&] { tv::RDEFFIRR(*s); }).code, 342);
  // A nozzle line missing.
  file("EFFIRR.P", {"t", "   2   2   0  0.0000  0.0000  0.0000  0.0000  0.9000", ok});
  st = stopOf([&] { tv::RDEFFIRR(*s); });
  EXPECT_EQ(st.status, 1);
  // The size is asserted before lines[0] and lines[1] are indexed.
  ASSERT_EQ(st.lines.size(), 2u);
  EXPECT_EQ(st.lines[0], "Problems reading from the irrigation efficency file, Line #    4");
  EXPECT_EQ(st.lines[1], " EFFIRR.P line 4 is missing");
  // A field that is no number.
  file("EFFIRR.P", {"t", "   1   2   0  0.0000  0.0000  0.0000  0.0000  0.9000",
                    "  241.3000    0.4x00    1.0000"});
  st = stopOf([&] { tv::RDEFFIRR(*s); });
  ASSERT_EQ(st.lines.size(), 2u);
  EXPECT_EQ(st.lines[0], "Problems reading from the irrigation efficency file, Line #    3");
  EXPECT_NE(st.lines[1].find(" EFFIRR.P line 3, D: columns 13-20 (\"0.4x00\") are not a number"),
            std::string::npos)
      << st.lines[1];
  // A share above the whole application.
  file("EFFIRR.P", {"t", "   1   2   0  0.0000  0.0000  0.0000  0.0000  0.9000",
                    "  241.3000    0.4000    1.5000"});
  st = stopOf([&] { tv::RDEFFIRR(*s); });
  ASSERT_EQ(st.lines.size(), 2u);
  // rfind with position 0 can match only at the start, so this checks a prefix and leaves the
  // wording of the bounds open.
  EXPECT_EQ(
      st.lines[1].rfind(" EFFIRR.P line 3, S: columns 23-30 (\"1.5000\") = 1.5 lies outside", 0),
      0u)
      << st.lines[1];
  // No file.
  std::filesystem::remove(dir / "EFFIRR.P");
  // With no file to read there is no line to name, so the message is a single line.
  st = stopOf([&] { tv::RDEFFIRR(*s); });
  EXPECT_EQ(st.lines, std::vector<std::string>{"Problems opening the irrigation efficency file"});
  EXPECT_EQ(st.status, 1);
}

// Lays out one ponding line: the order in columns 3 to 5 and the micro-storage from column 8. The
// latter is passed as text, eight characters wide, so a case controls exactly what stands in
// columns 8 to 15.
std::string orderLine(int32_t order, const char* micro) {
  return tv::fx::Line().X(2).I(order, 3).X(2).A(micro).str();
}

TEST_F(IrrFiles, RunoffReadsTheSettings) {
  // Tells the reader how many order lines to expect, here the largest number the build allows.
  s->ik.NUM_FIELDS = NF;
  std::vector<std::string> lines = {"Runoff between the sub-fields", "  0.2000  0.3000  0.5000"};
  // The orders run backwards, 3, 2, 1 for three sub-fields, so a reader that stored the line
  // number in place of the value would be caught whenever NF is above 1.
  for (int32_t k = 1; k <= NF; ++k) lines.push_back(orderLine(NF + 1 - k, "  2.5000"));
  file("RUNOFF.P", lines);
  tv::RDRUNOFF(*s);
  const tv::RunoffSettings& r = s->irr.roff;
  EXPECT_FLOAT_EQ(r.POFF, 0.2f);
  EXPECT_FLOAT_EQ(r.PMACRO, 0.3f);
  EXPECT_FLOAT_EQ(r.PPOND, 0.5f);
  for (int32_t k = 1; k <= NF; ++k) {
    EXPECT_EQ(r.ORDER[k], NF + 1 - k);
    EXPECT_FLOAT_EQ(r.MICRO[k], 2.5f);
  }
}

struct RunoffBad {
  // Serves three purposes: it describes the case, gives the test its name and, when it reads "line
  // missing", makes the test drop the last line.
  const char* what;
  std::string shares;
  std::vector<std::pair<int32_t, const char*>> fields;  // order and micro of each line
  int32_t line;
  const char* why;  // text the second line must hold
};
void PrintTo(const RunoffBad& c, std::ostream* os) { *os << c.what; }

// Uses WithParamInterface because IrrFiles already brings the GoogleTest base class; TestWithParam
// would bring in a second one.
class RunoffRefused : public IrrFiles, public ::testing::WithParamInterface<RunoffBad> {};

TEST_P(RunoffRefused, NamesTheLine) {
  const RunoffBad& c = GetParam();
  const int32_t n = static_cast<int32_t>(c.fields.size());
  // Cases with two order lines cannot run in a build for one sub-field and are skipped there, not
  // failed.
  if (n > NF) GTEST_SKIP() << "needs a build with NF >= " << n;
  s->ik.NUM_FIELDS = n;
  std::vector<std::string> lines = {"title", c.shares};
  for (const auto& [order, micro] : c.fields) lines.push_back(orderLine(order, micro));
  if (std::string(c.what) == "line missing") lines.pop_back();
  file("RUNOFF.P", lines);
  const tv::ProgramStop st = stopOf([&] { tv::RDRUNOFF(*s); });
  EXPECT_EQ(st.status, 1);
  ASSERT_EQ(st.lines.size(), 2u);
  EXPECT_EQ(st.lines[0], "Problems reading from the runoff file, Line #" + tv::fx::I(c.line, 5));
  EXPECT_EQ(st.lines[1].rfind(" RUNOFF.P line " + std::to_string(c.line), 0), 0u) << st.lines[1];
  EXPECT_NE(st.lines[1].find(c.why), std::string::npos) << st.lines[1];
}

// Each entry breaks one rule. The shares 0.6 and 0.5 are each within 0 to 1 but add up to 1.1, and
// the message names PMACRO, the later of the two fields. An order of 2 with a single sub-field is
// outside 1 to 1.
const RunoffBad kRunoffBad[] = {
    {"POFF above 1",
     "  1.2000  0.0000  0.5000",
     {{1, "  0.0000"}},
     2,
     "POFF: columns 1-8 (\"1.2000\") = 1.2 lies outside its bounds, 0 to 1"},
    {"PMACRO negative",
     "  0.0000 -0.1000  0.5000",
     {{1, "  0.0000"}},
     2,
     "PMACRO: columns 9-16 (\"-0.1000\") = -0.1 lies outside"},
    {"PPOND above 1",
     "  0.0000  0.0000  1.5000",
     {{1, "  0.0000"}},
     2,
     "PPOND: columns 17-24 (\"1.5000\") = 1.5 lies outside"},
    {"POFF and PMACRO above the whole",
     "  0.6000  0.5000  0.5000",
     {{1, "  0.0000"}},
     2,
     "PMACRO: columns 9-16 (\"0.5000\") and POFF add up to 1.1000"},
    {"order outside the sub-fields",
     "  0.0000  0.0000  0.5000",
     {{2, "  0.0000"}},
     3,
     "ORDER: columns 3-5 (\"2\") is not a sub-field (1 to 1)"},
    {"order zero",
     "  0.0000  0.0000  0.5000",
     {{0, "  0.0000"}},
     3,
     "ORDER: columns 3-5 (\"0\") is not a sub-field"},
    {"order repeated",
     "  0.0000  0.0000  0.5000",
     {{1, "  0.0000"}, {1, "  0.0000"}},
     4,
     "ORDER: columns 3-5 (\"1\") is already in the ponding order (line 3)"},
    {"negative micro-storage",
     "  0.0000  0.0000  0.5000",
     {{1, " -1.0000"}},
     3,
     "MICRO: columns 8-15 (\"-1.0000\") = -1 lies outside its bounds"},
    {"not a number", "  0.0000  0.0x00  0.5000", {{1, "  0.0000"}}, 2, "PMACRO: columns 9-16"},
    {"line missing",
     "  0.0000  0.0000  0.5000",
     {{1, "  0.0000"}, {2, "  0.0000"}},
     4,
     "line 4 is missing"},
};
INSTANTIATE_TEST_SUITE_P(Cases, RunoffRefused, ::testing::ValuesIn(kRunoffBad),
                         [](const auto& info) {
                           // GoogleTest accepts no blanks or hyphens in test names, so both become
                           // underscores: "negative micro-storage" turns into
                           // negative_micro_storage. The descriptions must stay distinct after
                           // this change.
                           std::string n;
                           for (const char* c = info.param.what; *c; ++c)
                             n += *c == ' ' || *c == '-' ? '_' : *c;
                           return n;
                         });

TEST_F(IrrFiles, RunoffFileMissing) {
  s->ik.NUM_FIELDS = 1;
  // No RUNOFF.P has been written in this test, so opening it is what fails.
  const tv::ProgramStop st = stopOf([&] { tv::RDRUNOFF(*s); });
  EXPECT_EQ(st.lines, std::vector<std::string>{"Problems opening the runoff file"});
  EXPECT_EQ(st.status, 1);
}

// REPORT9.POT: header, then one line per day on which some sub-field irrigated.
TEST_F(IrrFiles, IrrigationReport) {
  // The unit must be opened on the file before the report is written to it.
  tv::OPENOUT(units, 0, dir, "REPORT9.POT", tv::unit::REPORT9);
  // Two sub-fields where the build has room for them, otherwise one; the expected text below
  // follows the same choice.
  const int32_t n = NF >= 2 ? 2 : 1;
  s->ik.NUM_FIELDS = n;
  tv::LOGIRRIGATION(*s, 1, 160, 25.0f, 23.25f);
  if (n == 2) {
    tv::LOGIRRIGATION(*s, 2, 160, 25.0f, 22.5f);
    // Logged after day 160 but expected before it, so the report goes by day and not by the order
    // of the calls. Sub-field 1 shows 0.00 on that day.
    tv::LOGIRRIGATION(*s, 2, 150, 30.0f, 28.0f);  // sub-field 1 did not irrigate on day 150
  }
  tv::IRRREPT(*s);
  // The report is read back from disk, so buffered output has to be written out first.
  units.flushAll();
  std::vector<std::string> expected = {"", " New Simulation", "",
                                       "        Gross   Net Water Applied by Sub-Field"};
  // The heading and the rule below it grow with the number of sub-fields, which is why each width
  // has its own text.
  if (n == 2) {
    expected.insert(expected.end(), {" Jdate Applied  Net 1 Net 2", " --------------------------",
                                     "   150   30.00   0.00 28.00", "   160   25.00  23.25 22.50"});
  } else {
    expected.insert(expected.end(),
                    {" Jdate Applied  Net 1", " --------------------", "   160   25.00  23.25"});
  }
  EXPECT_EQ(readLines("REPORT9.POT"), expected);
  EXPECT_EQ(s->inv.IRRHDR, 1);
}

// REPORT8.POT: settings, the sub-field table and the three daily tables.
TEST_F(IrrFiles, RunoffReport) {
  tv::OPENOUT(units, 0, dir, "REPORT8.POT", tv::unit::REPORT8);
  s->ik.NUM_FIELDS = 1;
  tv::RunoffSettings& r = s->irr.roff;
  // The settings are put in directly, without RUNOFF.P. The three shares differ, so a value
  // printed beside the wrong label would show.
  r.POFF = 0.2f;
  r.PMACRO = 0.3f;
  r.PPOND = 0.5f;
  r.ORDER[1] = 1;
  r.MICRO[1] = 2.0f;
  tv::RunoffLog& log = s->irr.runlog;
  // Both days are marked as seen but only day 201 gets amounts. Day 200 must still appear, with
  // zeros, in all three tables, and unmarked days must not.
  log.SEEN[201] = log.SEEN[200] = 1;
  log.RUNF[201][1] = 10.0f;
  log.INF0[201][1] = 30.0f;
  log.DINF[201][1] = 8.4f;
  tv::RUNREPT(*s);
  units.flushAll();
  // The tables come in the order DINF, INF0, RUNF, and the amounts 8.4, 30 and 10 tell them apart.
  // With one sub-field the two numbers on a row are equal.
  const std::vector<std::string> expected = {
      "",
      " New Simulation",
      "",
      " Percent of Macro-Pore Redistributed =  0.3000",
      " Percent of Sub-Fields Ponded        =  0.5000",
      " Percent of Off-Field Runoff         =  0.2000",
      "                   Field 1 ",
      " --------------------------",
      " Microstorage (mm)   2.000 ",
      " Ponding Order           1 ",
      "         Change in Water Infiltation by Sub-Field",
      "         Caused by Ponding or Redistribution",
      " Jdate   DInf 1",
      " --------------",
      "   200    0.00    0.00",
      "   201    8.40    8.40",
      "         Initial Infiltation by Sub-Field",
      "         Before Redistribution",
      " Jdate   Runf 1",
      " --------------",
      "   200    0.00    0.00",
      "   201   30.00   30.00",
      "         Initial Runoff Forecast by Sub-Field",
      "         Before Redistribution",
      " Jdate   Runf 1",
      " --------------",
      "   200    0.00    0.00",
      "   201   10.00   10.00",
  };
  EXPECT_EQ(readLines("REPORT8.POT"), expected);
}

}  // namespace
}  // namespace tvtest
