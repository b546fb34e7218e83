/*
 * Drives the daily report routine one day at a time on a prepared state and compares the text it
 * leaves in files and on the screen, record by record, with the expected text. The base fixture
 * loads one day's values; the fixtures derived from it open further output units and change those
 * values, so their setup must run after the base one. REPHDR steers a run: a value other than 1
 * starts a simulation or sub-field, and the call sets it to 1 so that the next days continue it.
 * Sums and counters therefore live in the state between calls, and the order of calls matters. The
 * last tests check the column headers of the periodic files, which a separate routine writes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/stop.h"
#include "common/units.h"
#include "output/reports.h"
#include "tests/report_fixture.h"

namespace {

namespace unit = tv::unit;
using Lines = std::vector<std::string>;

// Element 0 is a blank here and in the two tables below, so that a file number from 1 to 5 indexes
// them directly.
const char* const kReportName[6] = {
    "", "REPORT1.POT", "REPORT2.POT", "REPORT3.POT", "REPORT4.POT", "REPORT5.POT"};

// Reports 1 to 4 have a header of two records, report 5 of one.
const Lines kHeader[6] = {
    {},
    {" DAY S CDTT LAI   BIOMSS LEAFWT STEMWT ROOTWT TUBRWT TUB# LF#", "  RLV1 RLV2 RLV3"},
    {" DAY  EP   ET   EO  SOLAR TEMPX TEMPN RAIN  IRRIG", " SW1 SW2 SW3 SW4 SW5 PESW"},
    {" DAY %TOPN  %RTN %TUBN PLANTN TRNU  FERT  TOTN", "  NO3-1 NO3-2 NO3-3 NH4-1 NH4-2 NH4-3"},
    {" DAY TDRAIN TLEACH DRAIN  LEACH",
     " WDF1 WDF2 NDF1 NDF2  OC1     OC2     OC3     ON1    ON2    ON3"},
    {" DAY LAYER1 LAYER2 LAYER3 LAYER4 LAYER5 LAYER6 LAYER7"},
};

// The daily line of each file for the values of ReptTest::dayValues on printed day 151.
const std::string kDayLine[6] = {
    "",
    " 151 1 345.6  1.23   19.5   12.5    4.0    2.5    3.0   0   0 1.50 0.75 0.25",
    " 151  2.5  3.2  1.0  20.5 25.00 10.50  4.00 12.000.300.250.200.000.00  8.50",
    " 151   3.8   2.0   2.0  29.4   1.2  30.0  19.2  10.0   5.0   2.5   1.0   0.5   0.2",
    " 151  12.34   1.50   0.75   0.10 0.90 0.80 0.95 0.85  25.000  20.000  15.000"
    "  2.500  2.000  1.500",
    " 151  15.50  14.25  13.00   0.00   0.00   0.00   0.00   0.00   0.00   0.00",
};

// Joins the parts in order. An empty part adds nothing, which is how a test says that no separator
// or header is expected.
Lines concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// REPHDR is left to the individual test, because its value decides whether a call opens a new
// simulation or continues one.
class ReptTest : public tv::fixture::ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    // Headers come again before line REP_FREQ - 1, here the 49th, so the short tests see them just
    // once unless they lower this value.
    s->ik.REP_FREQ = 50;
    s->ik.OUTPUT_FREQUENCY = 1;
    dayValues();
  }

  void openReports() {
    for (int f = 1; f <= 5; ++f) open(unit::report(f), kReportName[f]);
  }

  // Values of one day: simulated day 150, printed (advanced) day 151.
  void dayValues() {
    tv::State& st = *s;
    st.run().SIMDAY = 150;
    st.run().CURDAY = 151;
    st.run().ISTAGE = 1;
    tv::Crop& c = st.crop();
    // BIOMSS is expected without the roots: 12.5 + 4.0 + 3.0 = 19.5.
    c.CDTT = 345.6f;
    c.LAI = 1.23f;
    c.LEAFWT = 12.5f;
    c.STEMWT = 4.0f;
    c.ROOTWT = 2.5f;
    c.TUBRWT = 3.0f;
    // The nitrogen columns of REPORT3.POT follow from these. %TOPN is 100 x (0.5 + 0.125) / (12.5
    // + 4.0) = 3.79, printed 3.8. PLANTN is the sum of the four parts times plants times 10: 0.735
    // x 4 x 10 = 29.4.
    c.LEAFN = 0.5f;
    c.STEMN = 0.125f;
    c.ROOTN = 0.05f;
    c.TUBERN = 0.06f;
    c.PLANTS = 4.0f;
    c.TRNU = 1.2f;
    c.WDF1 = 0.9f;
    c.WDF2 = 0.8f;
    c.NDF1 = 0.95f;
    c.NDF2 = 0.85f;
    tv::Water& w = st.water();
    w.EP = 2.5f;
    w.ET = 3.2f;
    w.EO = 1.0f;
    w.IRRDAY = 12.0f;
    w.PESW = 8.5f;
    w.TDRAIN = 12.34f;
    w.TLEACH = 1.5f;
    w.DRAIN = 0.75f;
    st.nit().FNDAY = 30.0f;
    // Weather of the printed day, and different weather on the simulated day.
    st.wth().SOLAR[151] = 20.5f;
    st.wth().TEMPX[151] = 25.0f;
    st.wth().TEMPN[151] = 10.5f;
    st.wth().RAINDAY[151] = 4.0f;
    st.wth().SOLAR[150] = 18.0f;
    st.wth().TEMPX[150] = 22.0f;
    st.wth().TEMPN[150] = 8.0f;
    st.wth().RAINDAY[150] = 1.0f;
    tv::Soil& so = st.soil();
    so.NLAYERS = 3;
    const float sw[] = {0.30f, 0.25f, 0.20f}, rlv[] = {1.5f, 0.75f, 0.25f};
    // TOTN is the sum of both forms over the three layers: 17.5 + 1.7 = 19.2.
    const float no3[] = {10.0f, 5.0f, 2.5f}, nh4[] = {1.0f, 0.5f, 0.2f};
    const float humus[] = {25000.0f, 20000.0f, 15000.0f}, soilt[] = {15.5f, 14.25f, 13.0f};
    for (int L = 1; L <= 3; ++L) {
      so.SW[L] = sw[L - 1];
      so.RLV[L] = rlv[L - 1];
      so.NO3[L] = no3[L - 1];
      so.NH4[L] = nh4[L - 1];
      // Printed in thousands: 25000 appears as 25.000 under OC1 and a tenth of it as 2.500 under
      // ON1.
      so.HUMUS[L] = humus[L - 1];
      so.HUMUSN[L] = humus[L - 1] / 10.0f;
      so.SOILT[L] = soilt[L - 1];
    }
    // Layer 3 is the deepest of this profile, and its downward flow is what the LEACH column
    // shows, 0.10.
    so.NO3DOWN[3] = 0.1f;
    so.SOILT[4] = 99.0f;  // beyond the profile: printed as 0
  }
};

// The records that open a file at the start of a simulation or sub-field: a blank, the title, a
// blank and the headers. REPORT5.POT gets its header without the separator.
Lines started(int file, const std::string& title) {
  if (file == 5) return kHeader[5];
  return concat({{"", title, ""}, kHeader[file]});
}

// REP_DAILY is a sum of bits, 1 for REPORT1.POT up to 16 for REPORT5.POT, so 31 = 1 + 2 + 4 + 8 +
// 16 selects the five files.
TEST_F(ReptTest, FirstCallWritesSeparatorHeadersAndTheDayLineOfEveryFile) {
  openReports();
  s->ik.REP_DAILY = 31;
  s->inv.REPHDR = -1;
  tv::REPT(*s);
  EXPECT_EQ(s->inv.REPHDR, 1);
  for (int f = 1; f <= 5; ++f)
    EXPECT_EQ(lines(kReportName[f]), concat({started(f, " New Simulation"), {kDayLine[f]}}))
        << kReportName[f];
}

// A start value of REPHDR and the title it must produce.
struct ModeCase {
  int32_t mode;
  const char* title;  // nullptr: no separator
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << "mode " << c.mode; }

class ReptModes : public ReptTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ReptModes, StartModeSeparatesAndResetsTheCounters) {
  openReports();
  s->ik.REP_DAILY = 12;  // REPORT3.POT and REPORT4.POT
  // Set by hand because modes other than the first call of a run keep the mask they find instead
  // of taking it from REP_DAILY.
  s->inv.REPTMASK = 12;
  // Nonzero counters make a reset visible: a mode that starts afresh ends the call with a day
  // count of 1, while mode 1 goes on from 40 to 41. At 40 lines the repeat of the headers, due
  // before the 49th, does not interfere.
  s->rep().DAYCOUNT = 40;
  s->rep().LINECOUNT = 40;
  s->inv.REPHDR = GetParam().mode;
  tv::REPT(*s);
  EXPECT_EQ(s->inv.REPHDR, 1);
  for (int f : {3, 4}) {
    const Lines head = GetParam().title ? started(f, GetParam().title) : Lines{};
    EXPECT_EQ(lines(kReportName[f]), concat({head, {kDayLine[f]}})) << kReportName[f];
  }
  EXPECT_EQ(s->rep().DAYCOUNT, GetParam().title ? 1 : 41);
  // These files are open too, so an empty one shows that the mask kept it out, not a missing unit.
  for (int f : {1, 2, 5}) EXPECT_TRUE(lines(kReportName[f]).empty()) << kReportName[f];
}

INSTANTIATE_TEST_SUITE_P(Modes, ReptModes,
                         ::testing::Values(ModeCase{-1, " New Simulation"},
                                           ModeCase{0, " New Simulation"},
                                           ModeCase{-2, " New Simulation"},
                                           ModeCase{-3, " New Sub-Field"}, ModeCase{1, nullptr}));

// The first call fixes the mask at 5 = 1 + 4. The second call starts a new simulation with mode 0
// and REP_DAILY 2, which would select REPORT2.POT if it were read again; instead the same two
// files get a second separator, header and day line.
TEST_F(ReptTest, MaskIsTakenFromRepDailyAtTheFirstCallOnly) {
  openReports();
  s->ik.REP_DAILY = 5;  // REPORT1.POT and REPORT3.POT
  s->inv.REPHDR = -1;
  tv::REPT(*s);
  s->ik.REP_DAILY = 2;  // a later change does not move the daily lines
  s->inv.REPHDR = 0;
  tv::REPT(*s);
  for (int f : {1, 3})
    EXPECT_EQ(lines(kReportName[f]), concat({started(f, " New Simulation"),
                                             {kDayLine[f]},
                                             started(f, " New Simulation"),
                                             {kDayLine[f]}}));
  for (int f : {2, 4, 5}) EXPECT_TRUE(lines(kReportName[f]).empty()) << kReportName[f];
}

// A negative REP_DAILY asks for no daily file, and KAVRIL 0 turns the other output off as well, so
// a call has nothing to do and must end in the numbered stop.
TEST_F(ReptTest, NegativeMaskWithoutNetworkOutputStops274) {
  s->ik.REP_DAILY = -1;
  s->ik.KAVRIL = 0;
  s->inv.REPHDR = -1;
  try {
    tv::REPT(*s);
    FAIL() << "no stop";
  } catch (const tv::ProgramStop& e) {
    EXPECT_EQ(e.code, 274);
    EXPECT_EQ(
        e.lines,
        Lines{"Something is wrong, REPT is being called without the proper flags being set!"});
  }
}

// The same negative mask is accepted once KAVRIL is above 0. Printed day 151 is not a multiple of
// 30, so no periodic line falls due either.
TEST_F(ReptTest, NegativeMaskWithNetworkOutputWritesNoDailyFile) {
  openReports();
  s->ik.REP_DAILY = -1;
  s->ik.KAVRIL = 30;
  s->inv.REPHDR = -1;
  tv::REPT(*s);
  for (int f = 1; f <= 5; ++f) EXPECT_TRUE(lines(kReportName[f]).empty());
}

// Runs `days` report days from a new simulation with only REPORT5.POT selected and returns
// the file as a pattern: H for a header line, L for a daily line.
std::string pattern(const Lines& file) {
  std::string p;
  // Whatever is not the header counts as a daily line. This works for REPORT5.POT because it has
  // one header record and no separator; in another report the second header record would be taken
  // for an L.
  for (const std::string& l : file) p += l == kHeader[5][0] ? 'H' : 'L';
  return p;
}

struct FrequencyCase {
  int32_t repFreq, outputFrequency, stop, days;
  std::string expected;
};

void PrintTo(const FrequencyCase& c, std::ostream* os) {
  *os << "REP_FREQ=" << c.repFreq << " OUTPUT_FREQUENCY=" << c.outputFrequency << " STOP=" << c.stop
      << " days=" << c.days;
}

class ReptFrequency : public ReptTest, public ::testing::WithParamInterface<FrequencyCase> {};

// The simulated day stays at 150 through the whole loop, so the pattern can come only from the
// counters kept in the state, not from the date. REPHDR is set once, before the loop; setting it
// inside would restart the simulation on each call.
TEST_P(ReptFrequency, HeaderRepetitionAndLineDays) {
  open(unit::report(5), "REPORT5.POT");
  const FrequencyCase& c = GetParam();
  s->ik.REP_DAILY = 16;
  s->ik.REP_FREQ = c.repFreq;
  s->ik.OUTPUT_FREQUENCY = c.outputFrequency;
  s->ik.STOP = c.stop;
  s->inv.REPHDR = -1;
  for (int d = 0; d < c.days; ++d) tv::REPT(*s);
  EXPECT_EQ(pattern(lines("REPORT5.POT")), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Frequencies, ReptFrequency,
    ::testing::Values(
        // REP_FREQ 11: the headers come again before the 10th, 20th ... line.
        FrequencyCase{
            11, 0, 0, 25,
            "H" + std::string(9, 'L') + "H" + std::string(10, 'L') + "H" + std::string(6, 'L')},
        FrequencyCase{1, 0, 0, 6, "HLLLLLL"},  // never repeated
        FrequencyCase{3, 1, 0, 6, "HLHLLHLLHL"},
        // OUTPUT_FREQUENCY 7: lines on days 1, 8, 15 of the simulation.
        FrequencyCase{50, 7, 0, 16, "HLLL"},
        // ... and every day with the mid-season menu.
        FrequencyCase{50, 7, 1, 5, "HLLLLL"},
        // Lines counted on the line days only: the 2nd line day (day 8) repeats the headers.
        FrequencyCase{3, 7, 0, 15, "HLHLL"}));

// %TOPN, %RTN and %TUBN are 100 N / W: 100 x 0.225 / 6 = 3.75 exactly, printed 3.8 (half
// away from zero); dividing first, 100 x (0.225 / 6), would give 3.7499998 and print 3.7.
struct PercentCase {
  // The same pair goes into leaves, roots and tubers, so the three columns must agree. A weight of
  // 0 must print 0.0 instead of dividing by it.
  float nitrogen, weight;  // LEAFN and LEAFWT, ROOTN and ROOTWT, TUBERN and TUBRWT
  const char* columns;     // %TOPN %RTN %TUBN
};

void PrintTo(const PercentCase& c, std::ostream* os) {
  *os << "N=" << c.nitrogen << " W=" << c.weight;
}

class ReptPercent : public ReptTest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(ReptPercent, NitrogenPercentagesOfReport3) {
  open(unit::report(3), "REPORT3.POT");
  const PercentCase& p = GetParam();
  s->inv.REPTMASK = 4;  // REPORT3.POT, an ordinary day
  // Mode 1 writes no separator or headers, which leaves the day line as the single record of the
  // file.
  s->inv.REPHDR = 1;
  tv::Crop& c = s->crop();
  c.LEAFN = c.ROOTN = c.TUBERN = p.nitrogen;
  c.LEAFWT = c.ROOTWT = c.TUBRWT = p.weight;
  // Tops are leaves plus stems; with the stems at 0 the tops percentage rests on the leaf values
  // alone.
  c.STEMN = c.STEMWT = 0;
  tv::REPT(*s);
  ASSERT_EQ(lines("REPORT3.POT").size(), 1u);
  // The day takes the first four characters, and the three percentages follow in columns of six.
  EXPECT_EQ(lines("REPORT3.POT")[0].substr(4, 18), p.columns);
}

INSTANTIATE_TEST_SUITE_P(Percentages, ReptPercent,
                         ::testing::Values(PercentCase{0.225f, 6.0f, "   3.8   3.8   3.8"},
                                           PercentCase{0.5f, 4.0f, "  12.5  12.5  12.5"},
                                           PercentCase{0.5f, 0.0f, "   0.0   0.0   0.0"}));

TEST_F(ReptTest, MaturedCropGetsNoCropLinesOrCropHeaders) {
  open(unit::report(1), "REPORT1.POT");
  open(unit::report(2), "REPORT2.POT");
  s->ik.REP_DAILY = 3;
  s->ik.REP_FREQ = 2;  // headers again on the first line day
  s->inv.REPHDR = -1;
  s->run().ISTAGE = 4;
  tv::REPT(*s);
  // The headers written at the start of the simulation do not depend on the stage. What stage 4
  // holds back is the repeated header and the day line.
  EXPECT_EQ(lines("REPORT1.POT"), started(1, " New Simulation"));
  std::string line2 = kDayLine[2];
  EXPECT_EQ(lines("REPORT2.POT"), concat({started(2, " New Simulation"), kHeader[2], {line2}}));
}

// Three calls in stages 5, 6 and 7 must leave one day line, that of stage 7. The start mode
// applies to the first call, which writes the headers although it writes no line.
TEST_F(ReptTest, CropLinesInSproutElongationButNotBeforePlanting) {
  open(unit::report(1), "REPORT1.POT");
  s->ik.REP_DAILY = 1;
  s->inv.REPHDR = -1;
  s->run().ISTAGE = 5;
  tv::REPT(*s);
  s->run().ISTAGE = 6;
  tv::REPT(*s);
  s->run().ISTAGE = 7;
  tv::REPT(*s);
  std::string stage7 = kDayLine[1];
  // Characters 4 and 5 of the line are the stage column.
  stage7.replace(4, 2, " 7");
  EXPECT_EQ(lines("REPORT1.POT"), concat({started(1, " New Simulation"), {stage7}}));
}

// A stage change is pending and both OUT1 and the screen could take the table, so KAVRIL 0 alone
// must suppress it. The stage sums have to stay at zero as well.
TEST_F(ReptTest, WithoutNetworkOutputNoTablesAndNoStageSums) {
  open(unit::OUT1, "OUT1");
  s->ik.REP_DAILY = 1;
  s->ik.KAVRIL = 0;
  s->ik.SCROUT = 1;
  s->inv.REPHDR = -1;
  s->run().STAGECHG = 1;
  s->run().ISTAGE = 7;
  tv::REPT(*s);
  EXPECT_TRUE(lines("OUT1").empty());
  EXPECT_TRUE(screen().empty());
  EXPECT_EQ(s->rep().STGDAYS, 0);
  EXPECT_EQ(s->rep().STGET, 0.0f);
}

TEST_F(ReptTest, FailedWriteStopsNamingTheUnit) {
  // REPORT1.POT on a full device: the records wait in the buffer, and the failure shows at
  // the latest when the file is flushed or closed.
  tv::OutFile full;
  ASSERT_TRUE(
      full.open("/dev/full", "REPORT1.POT", false, "Problems writing Report file, LINE=48"));
  // The unit table takes over the open file, so that the report routine writes to the full device
  // under the usual unit.
  units.open(unit::report(1), std::move(full));
  s->ik.REP_DAILY = 1;
  s->inv.REPHDR = -1;
  try {
    tv::REPT(*s);
    // Buffered records reach the device at the latest here, so this call belongs inside the try
    // block.
    units.closeAll();
    FAIL() << "no stop";
  } catch (const tv::ProgramStop& e) {
    EXPECT_EQ(e.status, 1);
    // The first line is the text handed over when the file was opened; the second names the file
    // and the system's own reason.
    EXPECT_EQ(e.lines, (Lines{"Problems writing Report file, LINE=48",
                              " Problems writing REPORT1.POT: No space left on device"}));
  }
}

// --- Phenology table, stress table and the season record -----------------------------------

class PhenologyTest : public ReptTest {
 protected:
  // KAVRIL above 0 turns the stage table on, SCROUT copies it to the screen and BATCH 1 leaves out
  // the pause that would otherwise wait for an answer. SOWING_DAY must agree with the day on which
  // the season below enters stage 6.
  void SetUp() override {
    ReptTest::SetUp();
    open(unit::OUT1, "OUT1");
    open(unit::OUT5, "OUT5");
    s->ik.KAVRIL = 30;
    s->ik.SCROUT = 1;
    s->ik.BATCH = 1;
    s->trt.SOWING_DAY = 120;
    s->inv.REPHDR = -1;
    s->water().PESW = 10.0f;
  }

  // One reported day: simulated day `d`, ET 1 mm and rain 2 mm, the stress factors given;
  // with `newStage` > 0 the stage changed to it today.
  void day(int32_t d, float wdf1, float wdf2, float ndf1, float ndf2, int32_t newStage = 0) {
    s->run().SIMDAY = d;
    s->run().CURDAY = d + 1;
    s->water().ET = 1.0f;
    s->wth().RAINDAY[d] = 2.0f;
    s->wth().RAINDAY[d + 1] = 50.0f;  // the printed day's rain is not the simulated day's
    s->crop().WDF1 = wdf1;
    s->crop().WDF2 = wdf2;
    s->crop().NDF1 = ndf1;
    s->crop().NDF2 = ndf2;
    // The flag is set anew on each day, otherwise one stage change would be reported again on the
    // days after it.
    s->run().STAGECHG = newStage > 0 ? 1 : 0;
    if (newStage > 0) s->run().ISTAGE = newStage;
    tv::REPT(*s);
  }
  // Both ends are included, and no stage change happens in the range.
  void days(int32_t from, int32_t to, float a, float b, float c, float d) {
    for (int32_t k = from; k <= to; ++k) day(k, a, b, c, d);
  }

  // Sowing on 120, germination 126, emergence 140, tuber initiation 170, rapid tuber growth
  // 190, maturity 220.
  void season() {
    // The day of a change still belongs to the period it ends. From 141 to 170 are 30 days at 1 mm
    // ET and 2 mm rain, hence 30. and 60. on the tuber initiation line. That is also why the
    // change day is given the stress factors of the stage that is ending, which keeps the averages
    // exact.
    s->run().ISTAGE = 5;
    days(100, 119, 1, 1, 1, 1);
    day(120, 1, 1, 1, 1, 6);
    days(121, 125, 1, 1, 1, 1);
    s->crop().CUMDTT = 0;
    day(126, 1, 1, 1, 1, 7);
    days(127, 139, 1, 1, 1, 1);
    day(140, 1, 1, 1, 1, 1);
    days(141, 169, 0.8f, 0.6f, 1.0f, 0.9f);
    s->crop().CUMDTT = 250;
    s->crop().LAI = 2.0f;
    s->crop().LEAFWT = 20;
    s->crop().STEMWT = 10;
    s->crop().TUBRWT = 0;
    // BIOM and the nitrogen figures of the stage line come from this snapshot, but LAI is the
    // crop's current 2.00, not the 1.9 given here. Nitrogen is 0.3 x 4 plants x 10 = 12.0, and its
    // percentage 100 x 0.3 / 30 = 1.00.
    s->run().SNAP = {150, 30, 0, 0.3f, 0, 1.9f};
    day(170, 0.8f, 0.6f, 1.0f, 0.9f, 2);
    days(171, 189, 0.7f, 0.5f, 0.9f, 0.8f);
    s->crop().CUMDTT = 500;
    s->crop().LAI = 3.0f;
    s->crop().TUBRWT = 60;
    // Tubers now count too: (0.3 + 0.6) x 4 x 10 = 36.0, and 100 x 0.9 / (30 + 60) = 1.00 percent.
    s->run().SNAP = {400, 30, 60, 0.3f, 0.6f, 3.0f};
    day(190, 0.7f, 0.5f, 0.9f, 0.8f, 3);
    days(191, 219, 0.6f, 0.4f, 0.8f, 0.7f);
    s->crop().CUMDTT = 900;
    s->crop().LAI = 1.0f;
    s->crop().TUBRWT = 200;
    // Season uptake in the OUT5 record uses the crop's current nitrogen, not the snapshot: (0.2 +
    // 0.1 + 0.05 + 1.5) x 4 x 10 = 74.0.
    s->crop().LEAFN = 0.2f;
    s->crop().STEMN = 0.1f;
    s->crop().ROOTN = 0.05f;
    s->crop().TUBERN = 1.5f;
    s->crop().SOLIDS = 0.2f;
    // At maturity LAI is taken from the snapshot, so 3.50 is printed although the crop's own LAI
    // has fallen to 1.0. The nitrogen percentage is 100 x 1.8 / 230 = 0.78.
    s->run().SNAP = {1000, 30, 200, 0.3f, 1.5f, 3.5f};
    s->water().TLEACH = 12.4f;
    s->water().IRRTOT = 200;
    s->water().NAPPL = 150;
    s->run().IRRCOUNT = 8;
    s->run().NCOUNT = 3;
    s->inv.TITLE = "FIELD TRIAL 3 TREATMENT 2";
    day(220, 0.6f, 0.4f, 0.8f, 0.7f, 4);
  }

  static std::string blanks(int n) { return std::string(n, ' '); }
  // Day, CUMDTT and name; then ET, RAIN, PESW or BIOM, LAI, N, N%, ET, RAIN, PESW.
  const Lines kStages = {
      "  120       0. SOWING" + blanks(16) + "   g/m^2       kg/ha       ---mm----    cm",
      "  126       0. GERMINATION" + blanks(38) + "   6.   12.  10.0",
      "  140       0. EMERGENCE" + blanks(40) + "  14.   28.  10.0",
      "  170     250. TUBER INITIATION" + blanks(8) + "   150.  2.00  12.0  1.00  30.   60.  10.0",
      "  190     500. RAPID TUBER GROWTH" + blanks(6) +
          "   400.  3.00  36.0  1.00  20.   40.  10.0",
      "  220     900. MATURITY" + blanks(16) + "  1000.  3.50  72.0  0.78  30.   60.  10.0",
  };
  const Lines kStressTable = {
      "",
      " ISTAGE      CSD1      CSD2     CNSD1     CNSD2   S T A G E  OF  G R O W T H ",
      "      1      0.80      0.60      1.00      0.90   EMER-TI" + blanks(11),
      "      2      0.70      0.50      0.90      0.80   TI-RAPID" + blanks(10),
      "      3      0.60      0.40      0.80      0.70   RAPID-MAT" + blanks(9),
  };
};

TEST_F(PhenologyTest, StageLinesStressTableAndSeasonRecord) {
  season();
  const std::string head = "   DATE  CDTT PHENOLOGICAL STAGE        BIOM    LAI";
  EXPECT_EQ(lines("OUT1"),
            concat({{head + " TOTALN  N%    ET  RAIN  PESW"}, kStages, kStressTable}));
  // The screen differs from OUT1 in one heading, NUPTK in place of TOTALN; the stage lines and the
  // stress table are the same.
  EXPECT_EQ(screen(), concat({{head + " NUPTK   N%    ET  RAIN  PESW"}, kStages, kStressTable}));
  const std::string title = "FIELD TRIAL 3 TREATMENT 2" + blanks(83);  // A108
  // The first 30 is the days from rapid tuber growth on 190 to maturity on 220. The later 30. and
  // 60. are ET and rain of that last period, and 0.70 0.60 are the first water stress averages of
  // stages 2 and 3.
  EXPECT_EQ(lines("OUT5"), Lines{"PT:  30 221   12. 0.90 0.80  74.0   8  200. 0.70 0.60"
                                 "   30.  60.  4.00  0.80  4.00  4.00   3   150. " +
                                 title});
}

TEST_F(PhenologyTest, ConsoleTableOnlyWithScreenOutputAndPauseInInteractiveRuns) {
  s->ik.BATCH = 0;
  // Supplies the blank line that the pause after the table waits for.
  answers("\n");
  season();
  const Lines shown = screen();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "Pause - Please enter a blank line (to continue) or a DOS command.");

  out.str("");
  s->ik.SCROUT = 0;
  // The first season left REPHDR at 1; 0 begins a new simulation, so the second season does not
  // add to the sums of the first.
  s->inv.REPHDR = 0;
  season();
  EXPECT_TRUE(screen().empty());
}

// Maturity is printed on day 10 of the next year: 10 + 365 - 350 = 25 days after RAPIDDAY and 10 +
// 365 - 300 = 75 after EMERGENCE_DAY. Plain subtraction would give negative counts.
TEST_F(PhenologyTest, SeasonCrossingTheYearCountsDaysAcrossIt) {
  s->rep().RAPIDDAY = 350;
  s->inv.REPHDR = 1;
  s->run().STAGECHG = 1;
  s->run().ISTAGE = 4;
  s->run().SIMDAY = 9;
  s->run().CURDAY = 10;
  s->trt.EMERGENCE_DAY = 300;
  tv::REPT(*s);
  const Lines out5 = lines("OUT5");
  ASSERT_EQ(out5.size(), 1u);
  EXPECT_EQ(out5[0].substr(0, 11), "PT:  25  75");
}

TEST_F(PhenologyTest, MaturityNitrogenPercentAndSeasonUptakeInTheirOrderOfOperations) {
  s->inv.REPHDR = 1;
  s->run().STAGECHG = 1;
  s->run().ISTAGE = 4;
  s->run().SIMDAY = 220;
  s->run().CURDAY = 221;
  // N % = 100 x 0.1125 / 6 = 1.875 exactly, printed 1.88 (dividing first gives 1.8749999).
  s->run().SNAP = {1000, 6, 0, 0.1125f, 0, 3.5f};
  tv::Crop& c = s->crop();
  c.LEAFWT = 6;
  c.STEMWT = c.TUBRWT = 0;
  // NUPTK = 0.19 x 3.5 x 10: 0.19 x 3.5 is 0.66499996 in 32-bit arithmetic, times 10
  // 6.6499996, printed 6.6 (10 x 3.5 first would give 6.6500001 and 6.7).
  c.LEAFN = 0.19f;
  c.STEMN = c.ROOTN = c.TUBERN = 0;
  c.PLANTS = 3.5f;
  tv::REPT(*s);
  const Lines out1 = lines("OUT1");
  ASSERT_FALSE(out1.empty());
  // Position 39 is where BIOM begins on a maturity line. The 3.9 is 0.1125 x 3.5 x 10 = 3.9375.
  EXPECT_EQ(out1[0].substr(39, 26), "  1000.  3.50   3.9  1.88 ");
  const Lines out5 = lines("OUT5");
  ASSERT_EQ(out5.size(), 1u);
  // These six characters are the season uptake, behind the two day counts, the leaching and two
  // stress factors.
  EXPECT_EQ(out5[0].substr(27, 6), "   6.6");
}

// --- Periodic files OUT2 to OUT4 ---------------------------------------------------------

class PeriodicTest : public ReptTest {
 protected:
  // Values stay constant over the period, so a mean must equal the daily value and a total must be
  // the daily value times the number of days.
  void SetUp() override {
    ReptTest::SetUp();
    open(unit::OUT2, "OUT2");
    open(unit::OUT3, "OUT3");
    open(unit::OUT4, "OUT4");
    s->ik.KAVRIL = 7;
    s->inv.REPHDR = -1;
    s->run().ISTAGE = 2;
    tv::Crop& c = s->crop();
    c.CDTT = 500;
    c.LEAFWT = 20;
    c.STEMWT = 10;
    c.ROOTWT = 5;
    c.TUBRWT = 30;
    c.LAI = 2.5f;
    c.RTD = 60;
    c.LEAFN = 0.9f;
    c.STEMN = 0.3f;
    c.ROOTN = 0.1f;
    c.TUBERN = 0.6f;
    c.NDFRPT = 0.7f;
    s->water().EP = 2.0f;
    s->water().ET = 3.0f;
    s->water().EO = 1.4f;
    s->soil().NO3DOWN[3] = 0.5f;
    s->nit().NETMINDAY = 0.3f;
    s->nit().DENITDAY = 0.1f;
    for (int d = 190; d <= 220; ++d) {
      s->wth().SOLAR[d] = 21;
      s->wth().TEMPX[d] = 28;
      s->wth().TEMPN[d] = 14;
      s->wth().RAINDAY[d] = 1;
    }
    s->wth().SOLAR[210] = 99;  // printed on day 210 but simulated in the next period
  }
  // Both ends are simulated days; the printed day is one later, so 200 to 209 prints as 201 to
  // 210.
  void run(int32_t from, int32_t to) {
    for (int32_t d = from; d <= to; ++d) {
      s->run().SIMDAY = d;
      s->run().CURDAY = d + 1;
      tv::REPT(*s);
    }
  }
};

TEST_F(PeriodicTest, LinesOnMultiplesOfKavrilWithPeriodMeans) {
  // Printed days 201 .. 210: lines on 203 (3 days) and 210 (7 days). Means are over the
  // days of the period; rain, leaching and the soil nitrogen sums are totals.
  run(200, 209);
  // BIO includes the roots here, unlike BIOMSS of REPORT1.POT: 20 + 10 + 5 + 30 = 65. PTF is 5 /
  // 65 = 0.08. These are values of the printed day itself, so both lines are alike.
  const std::string out2 =
      "    65.   2.50     5.    30.    30.   60.  0.08  1.5  0.3  0.0";  // RLV 1.5, 0.25, 0
  EXPECT_EQ(lines("OUT2"), (Lines{"  203   500." + out2, "  210   500." + out2}));
  EXPECT_EQ(lines("OUT3"),
            (Lines{"  203 2.0  3.0  1.4  21. 28.0 14.0   3.00  0.30 0.25 0.20 0.00 0.00    8.5",
                   "  210 2.0  3.0  1.4  21. 28.0 14.0   7.00  0.30 0.25 0.20 0.00 0.00    8.5"}));
  const std::string soilN = "  10.0   5.0   2.5   1.0   0.5";
  // TOT N is (0.9 + 0.3 + 0.1 + 0.6) x 4 x 10 = 76.0. The next totals grow with the period:
  // leaching is 3 x 0.5 = 1.5 on the first line and 7 x 0.5 = 3.5 on the second.
  EXPECT_EQ(lines("OUT4"), (Lines{"  203  4.00  0.70  76.0   0.6   1.5    0.9   0.3" + soilN,
                                  "  210  4.00  0.70  76.0   0.6   3.5    2.1   0.7" + soilN}));
}

// Stage 4 silences OUT2 alone; OUT3 and OUT4 still get their line on day 210. With no leaf or stem
// weight the tops percentage must come out as 0.00 rather than a division by zero.
TEST_F(PeriodicTest, NoCropLineOnceMaturedAndNoPercentageWithoutTops) {
  s->run().ISTAGE = 4;
  s->crop().LEAFWT = 0;
  s->crop().STEMWT = 0;
  run(203, 209);
  EXPECT_TRUE(lines("OUT2").empty());
  ASSERT_EQ(lines("OUT4").size(), 1u);
  EXPECT_EQ(lines("OUT4")[0].substr(0, 11), "  210  0.00");
  EXPECT_EQ(lines("OUT3").size(), 1u);
}

TEST_F(PeriodicTest, TopsNitrogenPercentMultipliesBeforeDividing) {
  // 100 x 0.1125 / 6 = 1.875 exactly, printed 1.88; 100 x (0.1125 / 6) would print 1.87.
  s->crop().LEAFN = 0.1125f;
  s->crop().STEMN = 0;
  s->crop().LEAFWT = 6;
  s->crop().STEMWT = 0;
  run(209, 209);
  ASSERT_EQ(lines("OUT4").size(), 1u);
  EXPECT_EQ(lines("OUT4")[0].substr(0, 11), "  210  1.88");
}

TEST_F(PeriodicTest, KavrilOneWritesEveryDay) {
  s->ik.KAVRIL = 1;
  run(200, 202);
  EXPECT_EQ(lines("OUT3").size(), 3u);
  // A period of one day: the rain total is that day's 1.00.
  EXPECT_EQ(lines("OUT3")[0],
            "  201 2.0  3.0  1.4  21. 28.0 14.0   1.00  0.30 0.25 0.20 0.00 0.00    8.5");
}

TEST_F(PeriodicTest, NewSimulationStartsItsPeriodAfresh) {
  run(200, 204);  // 203 written; 204 and 205 wait in the sums
  s->inv.REPHDR = 0;
  run(206, 209);  // a new simulation: 207 .. 210 only
  // Rain of 4.00 stands for the four printed days 207 to 210. Had the two days left over from the
  // first run stayed in the sums, it would be 6.00.
  EXPECT_EQ(lines("OUT3").back().substr(0, 41), "  210 2.0  3.0  1.4  21. 28.0 14.0   4.00");
}

// --- Column headers of the periodic files ------------------------------------------------

struct IrrigationCase {
  int32_t iirr;
  const char* line;
};

void PrintTo(const IrrigationCase& c, std::ostream* os) { *os << "IIRR=" << c.iirr; }

// Built on the plain report fixture, because the headers need no values of the day.
class NetHeaders : public tv::fixture::ReportFixture,
                   public ::testing::WithParamInterface<IrrigationCase> {};

// The irrigation line depends on IIRR and opens the three files alike; the column headers below it
// are fixed. An IIRR without a text of its own, such as 0, must give the UNKNOWN VALUE line and
// not a stop.
TEST_P(NetHeaders, IrrigationLineAndColumnHeaders) {
  open(unit::OUT2, "OUT2");
  open(unit::OUT3, "OUT3");
  open(unit::OUT4, "OUT4");
  s->ik.IIRR = GetParam().iirr;
  tv::NETHEADERS(*s);
  const std::string irr = GetParam().line;
  EXPECT_EQ(
      lines("OUT2"),
      (Lines{irr, "", "  JUL",
             "  DAY   CDTT   BIO    LAI   ROOT  TOP   TUBER  RTD   PTF    L1    L3    L5", ""}));
  EXPECT_EQ(
      lines("OUT3"),
      (Lines{irr, "", "  JUL ---------- AVERAGE --------- PERIOD   SW CONTENT W/DEPTH   TOTAL",
             "  DAY  EP   ET   EO  SR   MAX  MIN  PREC    SW1  SW2  SW3  SW4  SW5   PESW", ""}));
  EXPECT_EQ(
      lines("OUT4"),
      (Lines{
          irr, "", "  JUL  TOPS  NFAC TOT N TUBER LEACH MINLIN DENIT   NO3   NO3   NO3   NH4   NH4",
          "  DAY   N %        UPTK  UPTK                        1     2     3     1     2", ""}));
}

INSTANTIATE_TEST_SUITE_P(
    Irrigation, NetHeaders,
    ::testing::Values(IrrigationCase{2, "   IRRIG.  :ACCORDING TO THE FIELD SCHEDULE."},
                      IrrigationCase{5, "   IRRIG.  :AUTOMATIC IRRIGATION."},
                      IrrigationCase{0, "   IRRIG.  :UNKNOWN VALUE FOR IIRR."}));

}  // namespace
