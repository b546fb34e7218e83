// IRR.P, FERT.P, STRAW.P and PRE.P.
#include <gtest/gtest.h>

#include "input/readers.h"
#include "output/dumpdays.h"
#include "reader_fixture.h"

namespace {

using tvtest::BadCase;
using tvtest::stopOf;

class Irrigation : public tvtest::ReaderTest {};

// Day 160 comes twice and day 300 holds an old amount, so one read shows replacement, clearing and
// the end of the list together.
TEST_F(Irrigation, FillsTheScheduleUntilDayZeroOrNegative) {
  // OUT1 has to be open before the read, because the warning about the repeated day is looked for
  // there as well as on the console.
  openOut1();
  s->mgt.IRRSCHED[300] = 7;  // cleared: days not named hold 0
  file("IRR.P", {" 1 IRRIG  2", " 160 25.0",
                 " 167  255",  // implied decimal: 25.5 mm
                 " 160 30.0",  // a later line for the same day replaces the amount
                 "   1   .5", " 366 12.0",
                 "   0",         // day 0 ends the list like -1
                 " 200 40.0"});  // not read
  tv::RDIRR(*s);
  const tv::DayReal& irr = s->mgt.IRRSCHED;
  EXPECT_EQ(irr[160], 30.0f);
  EXPECT_EQ(irr[167], 25.5f);
  EXPECT_EQ(irr[1], 0.5f);
  EXPECT_EQ(irr[366], 12.0f);
  EXPECT_EQ(irr[200], 0.0f);
  EXPECT_EQ(irr[300], 0.0f);
  float total = 0;
  // The sum over the whole year catches an amount stored under a wrong day, or 25.0 added to 30.0
  // instead of replaced. The four amounts add up to 68.0 without rounding, so an exact comparison
  // holds.
  for (int d = 1; d <= 366; ++d) total += irr[d];
  EXPECT_EQ(total, 30.0f + 25.5f + 0.5f + 12.0f);
  // The repeated day is told once, on the console and in OUT1, naming both lines.
  const std::string warning =
      " IRR.P line 4 names day 160 again (line 2 did first): the later "
      "line counts";
  EXPECT_EQ(screenLines(), std::vector<std::string>{warning});
  // Output to OUT1 may still be buffered; without the flush the file could be read back too short.
  units.flushAll();
  EXPECT_EQ(readLines("OUT1"), std::vector<std::string>{warning});

  // A second read with nothing but the end mark must empty the schedule: the 30.0 of day 160 may
  // not survive from the first file.
  file("IRR.P", {"header", "  -1"});
  tv::RDIRR(*s);
  EXPECT_EQ(s->mgt.IRRSCHED[160], 0.0f);
}

TEST_F(Irrigation, MalformedFilesStop) {
  // Shared by four kinds of bad file: a list that runs out before its end mark gives the same
  // message as an unreadable number.
  const std::vector<std::string> format = {"",
                                           "          Error! FORMAT DATA MISS-MATCH IN Irrigation ",
                                           "          file execution stopped and fix the file."};
  const BadCase cases[] = {
      {"missing file",
       {},
       {" Problems opening the irrigation file IRR.P (missing or unreadable)"},
       {},
       true},
      {"empty file",
       {},
       {" Problems reading the irrigation file IRR.P: line 1 (the header line) is missing"}},
      {"no terminating line", {"header", " 160 25.0"}, format},
      {"only the header", {"header"}, format},
      {"text in the amount", {"header", " 160 2x.0", "  -1"}, format},
      {"decimal point in the day", {"header", " 16. 25.0", "  -1"}, format},
      {"day 367",
       {"header", " 160 25.0", " 367 25.0", "  -1"},
       {" Bad julian date in irrigation file IRR.P in record#  2 (line   3): day 367 is after "
        "day 366"}},
  };
  // All cases share one directory, so the file of the case before is removed first; otherwise the
  // missing-file case would find it.
  for (const BadCase& c : cases) {
    std::filesystem::remove(dir / "IRR.P");
    if (!c.missing) file("IRR.P", c.lines);
    tvtest::expectStop(stopOf([&] { tv::RDIRR(*s); }), c);
  }
}

class Fertiliser : public tvtest::ReaderTest {};

// The fields are day in columns 1-4, amount in 5-10, depth in 11-16 and type in 17-19. A number
// without a point gets one decimal, and anything further right is ignored.
TEST_F(Fertiliser, FillsTheScheduleFromFixedColumns) {
  openOut1();
  s->mgt.FERTSCHED[300] = 7;
  s->mgt.FERTTYP[300] = 7;
  file("FERT.P", {" 1 FERT   2", " 121 100.0  10.0  2 text after column 19 is not read",
                  " 168   500    50  6",  // implied decimals: 50.0 kg at 5.0 cm
                  " 121  80.0  15.0  3",  // replaces the first line's values
                  " 366   1.5   2.5  5", "  -1", " 200  99.0   9.0  1"});
  tv::RDFERT(*s);
  const tv::Management& m = s->mgt;
  EXPECT_EQ(m.FERTSCHED[121], 80.0f);
  EXPECT_EQ(m.FERTDEP[121], 15.0f);
  EXPECT_EQ(m.FERTTYP[121], 3);
  EXPECT_EQ(m.FERTSCHED[168], 50.0f);
  EXPECT_EQ(m.FERTDEP[168], 5.0f);
  EXPECT_EQ(m.FERTTYP[168], 6);
  EXPECT_EQ(m.FERTSCHED[366], 1.5f);
  EXPECT_EQ(m.FERTTYP[366], 5);
  EXPECT_EQ(m.FERTSCHED[200], 0.0f);
  EXPECT_EQ(m.FERTSCHED[300], 0.0f);
  EXPECT_EQ(m.FERTTYP[300], 0);
  const std::string warning =
      " FERT.P line 4 names day 121 again (line 2 did first): the later "
      "line counts";
  EXPECT_EQ(screenLines(), std::vector<std::string>{warning});
  units.flushAll();
  EXPECT_EQ(readLines("OUT1"), std::vector<std::string>{warning});
  EXPECT_EQ(s->lines.FERT[121], 4);
}

// Unlike the day -1 mark, which stores nothing, a record with a negative amount is stored whole
// before reading ends. Code that uses the schedule can therefore meet -10 on day 150, while day
// 168 stays 0.
TEST_F(Fertiliser, NegativeAmountEndsTheListAndStays) {
  file("FERT.P", {"header", " 121 100.0  10.0  2", " 150 -10.0  12.0  4", " 168  50.0   5.0  6"});
  tv::RDFERT(*s);
  EXPECT_EQ(s->mgt.FERTSCHED[121], 100.0f);
  EXPECT_EQ(s->mgt.FERTSCHED[150], -10.0f);
  EXPECT_EQ(s->mgt.FERTDEP[150], 12.0f);
  EXPECT_EQ(s->mgt.FERTTYP[150], 4);
  EXPECT_EQ(s->mgt.FERTSCHED[168], 0.0f);
}

// Here FERT.P differs from IRR.P, where a list without an end mark stops the program. A header
// alone is a valid empty list and still clears day 121.
TEST_F(Fertiliser, EndOfFileEndsTheListQuietly) {
  file("FERT.P", {"header", " 121 100.0  10.0  2"});
  tv::RDFERT(*s);
  EXPECT_EQ(s->mgt.FERTSCHED[121], 100.0f);
  file("FERT.P", {"header"});
  tv::RDFERT(*s);
  EXPECT_EQ(s->mgt.FERTSCHED[121], 0.0f);
}

TEST_F(Fertiliser, MalformedFilesStop) {
  const std::vector<std::string> reading = {" Problems reading fertilizer file"};
  const BadCase cases[] = {
      {"missing file", {}, {" Problems opening fertilizer data file"}, {}, true},
      {"empty file", {}, reading},
      {"text in the day", {"header", "  1x 100.0  10.0  2"}, reading},
      {"text in the amount", {"header", " 121 1o0.0  10.0  2"}, reading},
      {"decimal point in the type", {"header", " 121 100.0  10.0 2."}, reading},
      {"day 0",
       {"header", " 121 100.0  10.0  2", "   0  50.0   5.0  2"},
       {" Bad julian date in fertilizer file in line#   3"}},
      {"day -2",
       {"header", "  -2  50.0   5.0  2"},
       {" Bad julian date in fertilizer file in line#   2"}},
      {"day 367",
       {"header", " 367  50.0   5.0  2"},
       {" Bad julian date in fertilizer file in line#   2"}},
  };
  for (const BadCase& c : cases) {
    std::filesystem::remove(dir / "FERT.P");
    if (!c.missing) file("FERT.P", c.lines);
    tvtest::expectStop(stopOf([&] { tv::RDFERT(*s); }), c);
  }
}

class Straw : public tvtest::ReaderTest {};

TEST_F(Straw, FillsTheResidueValues) {
  file("STRAW.P", {"STRAW  1  1 2500.   20.   60.  800.   40."});
  tv::RDSTRAW(*s);
  EXPECT_EQ(s->mgt.RESIDUE, 2500.0f);
  EXPECT_EQ(s->mgt.RESDEPTH, 20.0f);
  EXPECT_EQ(s->mgt.RESCN, 60.0f);
  EXPECT_EQ(s->mgt.ROOTRES, 800.0f);
  EXPECT_EQ(s->mgt.ROOTRESCN, 40.0f);
}

TEST_F(Straw, WithoutTheFifthValue) {
  // The extraction writes data only up to column 35: no root C:N (0 = not given).
  s->mgt.ROOTRESCN = 9;
  // Whole numbers without a point are taken as they stand, 1200 as 1200.0, with no implied decimal
  // as in IRR.P and FERT.P. The 9 set before must give way to 0.
  file("STRAW.P", {"RESIDU 3  2  1200    15    45   500"});
  tv::RDSTRAW(*s);
  EXPECT_EQ(s->mgt.RESIDUE, 1200.0f);
  EXPECT_EQ(s->mgt.RESDEPTH, 15.0f);
  EXPECT_EQ(s->mgt.RESCN, 45.0f);
  EXPECT_EQ(s->mgt.ROOTRES, 500.0f);
  EXPECT_EQ(s->mgt.ROOTRESCN, 0.0f);
}

TEST_F(Straw, MalformedFilesStop) {
  const std::vector<std::string> reading = {" Problems reading soil description file"};
  const BadCase cases[] = {
      {"missing file", {}, {" Problems opening soil description file"}, {}, true},
      {"empty file", {}, reading},
      {"text in the residue", {"STRAW  1  1 25o0.   20.   60.  800.   40."}, reading},
      {"text in the root C:N", {"STRAW  1  1 2500.   20.   60.  800.   4x."}, reading},
  };
  for (const BadCase& c : cases) {
    std::filesystem::remove(dir / "STRAW.P");
    if (!c.missing) file("STRAW.P", c.lines);
    s->mgt.RESIDUE = 0;
    tvtest::expectStop(stopOf([&] { tv::RDSTRAW(*s); }), c);
    // Holds for the bad root C:N too, where 2500 was readable: a failure in the last field leaves
    // no residue amount from the same line behind.
    EXPECT_EQ(s->mgt.RESIDUE, 0.0f) << c.what;
  }
}

class Observed : public tvtest::ReaderTest {};

// The maturity day, 258, stands in columns 65-67. Tests below depend on that position, so keep the
// spacing when changing this line.
const char* kPre1 = "PREHAR 1  1   9400. 47.0000    38.   8.  4.20 12600.  3200. 172 258";
const char* kPre2 = "  1.35 182.0  55.0 127.0";

TEST_F(Observed, KeepsTheMaturityDay) {
  file("PRE.P", {kPre1, kPre2});
  tv::RDPRE(*s);
  EXPECT_EQ(s->mgt.OBSMAT, 258);
}

TEST_F(Observed, BlankFieldsReadAsZero) {
  s->mgt.OBSMAT = 99;
  file("PRE.P", {"PREHAR 1  1   9400.                                         172", ""});
  tv::RDPRE(*s);
  EXPECT_EQ(s->mgt.OBSMAT, 0);
  file("PRE.P", {"PREHAR 1  1" + std::string(53, ' ') + "731", ""});
  tv::RDPRE(*s);
  EXPECT_EQ(s->mgt.OBSMAT, 731);
}

TEST_F(Observed, MalformedFilesStop) {
  const std::vector<std::string> ended = {"", "          Error! END OF  FILE:        PRE.P",
                                          "           fix the file."};
  const std::vector<std::string> mismatch = {
      "", "          Error! FORMAT DATA MISS-MATCH IN FILE:        PRE.P",
      "           fix the file."};
  std::string badDay = kPre1;
  // Index 65 is column 66, the middle digit, which turns 258 into 2x8.
  badDay[65] = 'x';
  const BadCase cases[] = {
      {"missing file", {}, {"Problems opening PRE.P file"}, {}, true},
      {"empty file", {}, ended},
      {"one line only", {kPre1}, ended},
      {"text in the maturity day", {badDay, kPre2}, mismatch},
      {"text in the fresh yield", {"PREHAR 1  1   9400. 47.x000", kPre2}, mismatch},
      {"text in line 2", {kPre1, "  1.35 18x.0"}, mismatch},
      {"text in line 1 and no line 2", {badDay}, mismatch},
  };
  for (const BadCase& c : cases) {
    std::filesystem::remove(dir / "PRE.P");
    if (!c.missing) file("PRE.P", c.lines);
    s->mgt.OBSMAT = 0;
    tvtest::expectStop(stopOf([&] { tv::RDPRE(*s); }), c);
    EXPECT_EQ(s->mgt.OBSMAT, 0) << c.what;
  }
}

}  // namespace

namespace {

class DumpDays : public tvtest::ReaderTest {};

TEST_F(DumpDays, MalformedLinesStopNamingTheLine) {
  const tvtest::BadCase cases[] = {
      {"text in the day",
       {"MARKED DAYS", " 150", " 1x0"},
       {" Problems reading dump date file",
        " STOP.P line 3, day: columns 1-4 (\"1x0\") are not a number"}},
      {"a day after the year",
       {"MARKED DAYS", " 367"},
       {" Bad julian date in dump date file in line#   2",
        " STOP.P line 2, day: columns 1-4 (\"367\") is not a day of the year (1 to 366), nor -1"}},
  };
  // There is no missing-file case here, so each pass simply writes STOP.P anew.
  for (const tvtest::BadCase& c : cases) {
    file("STOP.P", c.lines);
    // The whole message, the line naming the columns included.
    EXPECT_EQ(tvtest::stopOf([&] { tv::RDDUMPDAYS(*s); }).lines, c.message) << c.what;
  }
}

}  // namespace
