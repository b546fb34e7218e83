// The daily report files REPORT1.POT to REPORT5.POT, the phenology and stress tables of OUT1,
// the periodic lines of OUT2 to OUT4 and the season record of OUT5.
//
// The writer runs after the day advance: the day printed on a daily or periodic line is the
// advanced CURDAY, and the weather columns of REPORT2.POT are those of that printed day.
// Everything else is the state and the fluxes of the day just simulated (SIMDAY), including
// the rain and weather that the stage and period sums collect.
#include <array>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/fixed.h"
#include "common/outfile.h"
#include "common/stop.h"
#include "common/units.h"
#include "config/options.h"
#include "output/reports.h"

namespace tv {

namespace {

// Column headers of the daily files; a header of two pieces is two lines.
constexpr std::string_view kHeader[6][2] = {
    {},
    {" DAY S CDTT LAI   BIOMSS LEAFWT STEMWT ROOTWT TUBRWT TUB# LF#", "  RLV1 RLV2 RLV3"},
    {" DAY  EP   ET   EO  SOLAR TEMPX TEMPN RAIN  IRRIG", " SW1 SW2 SW3 SW4 SW5 PESW"},
    {" DAY %TOPN  %RTN %TUBN PLANTN TRNU  FERT  TOTN", "  NO3-1 NO3-2 NO3-3 NH4-1 NH4-2 NH4-3"},
    {" DAY TDRAIN TLEACH DRAIN  LEACH",
     " WDF1 WDF2 NDF1 NDF2  OC1     OC2     OC3     ON1    ON2    ON3"},
    {" DAY LAYER1 LAYER2 LAYER3 LAYER4 LAYER5 LAYER6 LAYER7", {}},
};

}  // namespace

// One record on an open unit (a unit that is not open is skipped), through the unit table's
// checked write path.
void writeReportLine(State& s, int32_t unit, std::string_view line) { s.units->write(unit, line); }

namespace {

bool selected(const State& s, int file) { return maskBit(s.inv.REPTMASK, file - 1); }

// Report 1 follows the growing crop only: sprout elongation and stages 1 to 3.
bool cropGrowing(const State& s) { return s.run().ISTAGE < 4 || s.run().ISTAGE == 7; }

void writeHeader(State& s, int file) {
  for (std::string_view piece : kHeader[file])
    if (!piece.empty()) writeReportLine(s, unit::report(file), piece);
}

// A ratio that is 0 when its divisor is not positive.
float ratio(float a, float b) { return b > 0 ? a / b : 0.0f; }

// A percentage 100 a / b, multiplied before it is divided as the report columns are defined
// (in 32-bit arithmetic 100 (a / b) can round the other way: 100 x 0.225 / 6 is 3.75 exactly,
// 100 x (0.225 / 6) is 3.7499998); 0 when the divisor is not positive.
float percent(float a, float b) { return ratio(100.0f * a, b); }

float plantN(const Crop& c) {
  return 10.0f * c.PLANTS * (c.LEAFN + c.STEMN + c.ROOTN + c.TUBERN);  // kg N/ha
}

float bottomLeach(const State& s) {
  return s.soil().NLAYERS > 0 ? s.soil().NO3DOWN[s.soil().NLAYERS] : 0.0f;
}

// The daily lines, after the day of year.
// 1: ISTAGE, CDTT, LAI, BIOMSS, LEAFWT, STEMWT, ROOTWT, TUBRWT, tuber and leaf numbers
//    (always 0), RLV of layers 1-3.
constexpr fx::Layout kDaily1{"(1X,I3,I2,F6.1,F6.2,5F7.1,2I4,3F5.2)"};
// 2: EP, ET, EO, the day's weather, its irrigation, SW of layers 1-5, PESW.
constexpr fx::Layout kDaily2{"(1X,I3,3F5.1,F6.1,4F6.2,5F4.2,F6.2)"};
// 3: %TOPN, %RTN, %TUBN, PLANTN, TRNU, FERT, TOTN, NO3 and NH4 of layers 1-3.
constexpr fx::Layout kDaily3{"(1X,I3,13F6.1)"};
// 4: TDRAIN, TLEACH, DRAIN, LEACH, WDF1, WDF2, NDF1, NDF2, organic C and N of layers 1-3.
constexpr fx::Layout kDaily4{"(1X,I3,4F7.2,4F5.2,3F8.3,3F7.3)"};
// 5: soil temperature of layers 1-10.
constexpr fx::Layout kDaily5{"(1X,I3,10F7.2)"};

std::string dailyLine(const State& s, int file) {
  const Crop& c = s.crop();
  const Water& w = s.water();
  const Soil& so = s.soil();
  const Weather& wt = s.wth();
  const int32_t day = s.run().CURDAY;
  switch (file) {
    case 1:
      return fx::record<kDaily1>(day, s.run().ISTAGE, c.CDTT, c.LAI, c.LEAFWT + c.STEMWT + c.TUBRWT,
                                 c.LEAFWT, c.STEMWT, c.ROOTWT, c.TUBRWT, 0, 0,
                                 fx::items<1, 3>(so.RLV));
    case 2:
      return fx::record<kDaily2>(day, w.EP, w.ET, w.EO, wt.SOLAR[day], wt.TEMPX[day], wt.TEMPN[day],
                                 wt.RAINDAY[day], w.IRRDAY, fx::items<1, 5>(so.SW), w.PESW);
    case 3: {
      float totn = 0;
      for (int L = 1; L <= so.NLAYERS; ++L) totn += so.NO3[L] + so.NH4[L];
      return fx::record<kDaily3>(day, percent(c.LEAFN + c.STEMN, c.LEAFWT + c.STEMWT),
                                 percent(c.ROOTN, c.ROOTWT), percent(c.TUBERN, c.TUBRWT), plantN(c),
                                 c.TRNU, s.nit().FNDAY, totn, fx::items<1, 3>(so.NO3),
                                 fx::items<1, 3>(so.NH4));
    }
    case 4: {
      float organic[6];  // t/ha
      for (int L = 1; L <= 3; ++L) {
        organic[L - 1] = so.HUMUS[L] / 1000.0f;
        organic[L + 2] = so.HUMUSN[L] / 1000.0f;
      }
      return fx::record<kDaily4>(day, w.TDRAIN, w.TLEACH, w.DRAIN, bottomLeach(s), c.WDF1, c.WDF2,
                                 c.NDF1, c.NDF2, fx::items<0, 5>(organic));
    }
    default: {
      float t[10];
      for (int L = 1; L <= 10; ++L) t[L - 1] = L <= so.NLAYERS ? so.SOILT[L] : 0.0f;
      return fx::record<kDaily5>(day, fx::items<0, 9>(t));
    }
  }
}

// Start of a simulation or a sub-field: a separator and the headers in every selected file,
// and all counters and sums of the reports start again. (Mended: only the day and line
// counters restarted, and the stage-period sums at the first call of the program, so the
// first stage and periodic lines of a later simulation counted days of the one before.)
void startReports(State& s, std::string_view title) {
  for (int file = 1; file <= 4; ++file) {
    if (!selected(s, file)) continue;
    const int32_t u = unit::report(file);
    writeReportLine(s, u, "");
    writeReportLine(s, u, title);
    writeReportLine(s, u, "");
    writeHeader(s, file);
  }
  if (selected(s, 5)) writeHeader(s, 5);
  s.rep() = ReportState{};
}

void dailyFiles(State& s) {
  ReportState& rp = s.rep();
  const IKeys& ik = s.ik;
  rp.DAYCOUNT += 1;
  const bool lineDay = ik.OUTPUT_FREQUENCY < 2 || rp.DAYCOUNT % ik.OUTPUT_FREQUENCY == 1;
  if (lineDay) rp.LINECOUNT += 1;
  if (rp.LINECOUNT == ik.REP_FREQ - 1) {
    for (int file = 1; file <= 5; ++file)
      if (selected(s, file) && (file != 1 || cropGrowing(s))) writeHeader(s, file);
    rp.LINECOUNT = 0;
  }
  if (!lineDay && ik.STOP != 1) return;
  for (int file = 1; file <= 5; ++file)
    if (selected(s, file) && (file != 1 || cropGrowing(s)))
      writeReportLine(s, unit::report(file), dailyLine(s, file));
}

// --- Phenology and stress tables (OUT1 and the console) ---

void toOut1AndScreen(State& s, const std::string& line) {
  writeReportLine(s, unit::OUT1, line);
  if (s.ik.SCROUT == 1) s.con->line(line);
}

// The stage lines: the day, cumulative thermal time, the stage name after one blank and its
// padding, then the values, each after one blank: ET, RAIN and PESW, and before them on the
// crop stages BIOM, LAI, total plant nitrogen and its percentage.
constexpr fx::Layout kSowing{
    "(2X,I3,3X,F6.0,' SOWING',16X,'   g/m^2       kg/ha       ---mm----    cm')"};
constexpr fx::Layout kGermination{"(2X,I3,3X,F6.0,' GERMINATION',38X,1X,F4.0,1X,F5.0,1X,F5.1)"};
constexpr fx::Layout kEmergence{"(2X,I3,3X,F6.0,' EMERGENCE',40X,1X,F4.0,1X,F5.0,1X,F5.1)"};
constexpr fx::Layout kTuberInitiation{
    "(2X,I3,3X,F6.0,' TUBER INITIATION',8X,1X,F6.0,1X,F5.2,1X,F5.1,1X,F5.2,1X,F4.0,1X,F5.0,1X,"
    "F5.1)"};
constexpr fx::Layout kRapidGrowth{
    "(2X,I3,3X,F6.0,' RAPID TUBER GROWTH',6X,1X,F6.0,1X,F5.2,1X,F5.1,1X,F5.2,1X,F4.0,1X,F5.0,"
    "1X,F5.1)"};
constexpr fx::Layout kMaturity{
    "(2X,I3,3X,F6.0,' MATURITY',16X,1X,F6.0,1X,F5.2,1X,F5.1,1X,F5.2,1X,F4.0,1X,F5.0,1X,F5.1)"};

// A stage line without crop values.
template <const fx::Layout& L>
std::string waterStageLine(const State& s, int32_t day) {
  return fx::record<L>(day, s.crop().CUMDTT, s.rep().STGET, s.rep().STGRAIN, s.water().PESW);
}

// A stage line with the crop values of the stage snapshot and the given LAI.
template <const fx::Layout& L>
std::string cropStageLine(const State& s, int32_t day, float lai) {
  const Crop& c = s.crop();
  const StageSnap& sn = s.run().SNAP;
  const float plantNitrogen = sn.HAULMN + sn.TUBERN;  // g N/plant
  return fx::record<L>(day, c.CUMDTT, sn.BIOMSS, lai, plantNitrogen * c.PLANTS * 10.0f,
                       percent(plantNitrogen, c.LEAFWT + c.STEMWT + c.TUBRWT), s.rep().STGET,
                       s.rep().STGRAIN, s.water().PESW);
}

void phenologyHeading(State& s) {
  const std::string_view head = "  DATE  CDTT PHENOLOGICAL STAGE        BIOM    LAI";
  writeReportLine(s, unit::OUT1, (fx::FreeLine() << head << " TOTALN  N%    ET  RAIN  PESW").str());
  if (s.ik.SCROUT == 1)
    s.con->line((fx::FreeLine() << head << " NUPTK   N%    ET  RAIN  PESW").str());
}

// Means of the stress sums of the stage period that just ended, as row `period`.
void keepStressMeans(State& s, int period) {
  ReportState& rp = s.rep();
  const float n = static_cast<float>(rp.STGDAYS);
  rp.STRESS[period] = {rp.STGSUM.WDF1 / n, rp.STGSUM.WDF2 / n, rp.STGSUM.NDF1 / n,
                       rp.STGSUM.NDF2 / n};
}

// The stress table: its heading, then per period the means of CSD1 (WDF1), CSD2 (WDF2),
// CNSD1 (NDF1) and CNSD2 (NDF2) and the period's name.
constexpr fx::Layout kStressHeading{
    "(1X,'ISTAGE',6X,'CSD1',6X,'CSD2',5X,'CNSD1',5X,'CNSD2',2X,' S T A G E  OF  G R O W T H ')"};
constexpr fx::Layout kStressRow{"(1X,I6,4F10.2,3X,A18)"};

void stressTable(State& s) {
  static constexpr const char* kPeriod[4] = {"", "EMER-TI", "TI-RAPID", "RAPID-MAT"};
  toOut1AndScreen(s, "");
  toOut1AndScreen(s, fx::record<kStressHeading>());
  for (int p = 1; p <= 3; ++p) {
    const StressSums& m = s.rep().STRESS[p];
    toOut1AndScreen(s, fx::record<kStressRow>(p, m.WDF1, m.WDF2, m.NDF1, m.NDF2, kPeriod[p]));
  }
  if (s.ik.SCROUT == 1 && s.ik.BATCH == 0) s.con->pause();
}

// Days between two days of year, across the end of the year.
int32_t daysSince(int32_t now, int32_t then) {
  const int32_t d = now - then;
  return d < 0 ? d + 365 : d;
}

// The season record of OUT5, written at maturity: T-M, E-M, NLOSS, NIT STRS of TI-RAPID and
// RAPID-MAT, NUPTK, NIRR, TOT IRR, WAT STRS of TI-RAPID and RAPID-MAT, CET, RAIN, BIOMASS,
// D-YLD, F-YLD, PLANTS, NFT, NRATE and the run title.
constexpr fx::Layout kSeasonRecord{
    "('PT:',2I4,F6.0,2F5.2,F6.1,I4,F6.0,2F5.2,F6.0,F5.0,3F6.2,F6.2,I4,F7.0,1X,A108)"};

void seasonRecord(State& s) {
  const Crop& c = s.crop();
  const ReportState& rp = s.rep();
  const int32_t day = s.run().CURDAY;
  const float dryYield = c.TUBRWT * c.PLANTS * 0.001f;
  // Plant nitrogen uptake, kg N/ha: the plant's nitrogen times PLANTS, then times 10.
  const float uptake = (c.LEAFN + c.STEMN + c.ROOTN + c.TUBERN) * c.PLANTS * 10.0f;
  writeReportLine(
      s, unit::OUT5,
      fx::record<kSeasonRecord>(
          daysSince(day, rp.RAPIDDAY), daysSince(day, s.trt.EMERGENCE_DAY), s.water().TLEACH,
          rp.STRESS[2].NDF1, rp.STRESS[3].NDF1, uptake, s.run().IRRCOUNT, s.water().IRRTOT,
          rp.STRESS[2].WDF1, rp.STRESS[3].WDF1, rp.STGET, rp.STGRAIN,
          s.run().SNAP.BIOMSS * c.PLANTS * 0.001f, dryYield, ratio(dryYield, c.SOLIDS), c.PLANTS,
          s.run().NCOUNT, s.water().NAPPL, s.inv.TITLE));
}

// The lines of a stage-change day, by the stage the crop has just entered.
void phenologyTable(State& s) {
  const int32_t day = s.run().SIMDAY;
  switch (s.run().ISTAGE) {
    case 7:
      phenologyHeading(s);
      toOut1AndScreen(s, fx::record<kSowing>(s.trt.SOWING_DAY, s.crop().CUMDTT));
      toOut1AndScreen(s, waterStageLine<kGermination>(s, day));
      break;
    case 1:
      toOut1AndScreen(s, waterStageLine<kEmergence>(s, day));
      break;
    case 2:
      toOut1AndScreen(s, cropStageLine<kTuberInitiation>(s, day, s.crop().LAI));
      keepStressMeans(s, 1);
      break;
    case 3:
      toOut1AndScreen(s, cropStageLine<kRapidGrowth>(s, day, s.crop().LAI));
      keepStressMeans(s, 2);
      s.rep().RAPIDDAY = s.run().CURDAY;
      break;
    case 4:
      toOut1AndScreen(s, cropStageLine<kMaturity>(s, day, s.run().SNAP.LAI));
      keepStressMeans(s, 3);
      stressTable(s);
      seasonRecord(s);
      break;
    default:
      break;
  }
}

// --- Outside-network periodic files OUT2 to OUT4 ---

void addPeriodSums(State& s) {
  ReportState& rp = s.rep();
  const int32_t d = s.run().SIMDAY;
  rp.PDAYS += 1;
  rp.PEP += s.water().EP;
  rp.PET += s.water().ET;
  rp.PEO += s.water().EO;
  rp.PSOLAR += s.wth().SOLAR[d];
  rp.PTEMPX += s.wth().TEMPX[d];
  rp.PTEMPN += s.wth().TEMPN[d];
  rp.PRAIN += s.wth().RAINDAY[d];
  rp.PNDF += s.crop().NDFRPT;
  rp.PLEACH += bottomLeach(s);
  rp.PNETMIN += s.nit().NETMINDAY;
  rp.PDENIT += s.nit().DENITDAY;
}

// OUT2: CDTT, BIO, LAI, ROOTWT, tops, TUBRWT, rooting depth, root fraction, RLV of layers
// 1, 3 and 5.
constexpr fx::Layout kOut2Line{"(1X,I4,2F7.0,F7.2,3F7.0,F6.0,F6.2,3F5.1)"};
// OUT3: period means of EP, ET, EO, solar radiation, maximum and minimum temperature; period
// rain; SW of layers 1-5; PESW.
constexpr fx::Layout kOut3Line{"(1X,I4,F4.1,2F5.1,F5.0,2F5.1,F7.2,1X,5F5.2,F7.1)"};
// OUT4: nitrogen percent of tops, mean NDFRPT, plant nitrogen, TUBERN, period leaching, net
// mineralisation and denitrification; NO3 of layers 1-3, NH4 of layers 1-2.
constexpr fx::Layout kOut4Line{"(1X,I4,2F6.2,3F6.1,1X,7F6.1)"};

void periodicLines(State& s) {
  ReportState& rp = s.rep();
  const Crop& c = s.crop();
  const Soil& so = s.soil();
  const int32_t day = s.run().CURDAY;
  // Means over the days of the period: KAVRIL days, fewer in the first period of a season.
  // (Mended: the sums were divided by KAVRIL, so a short first period printed means far
  // below every daily value.)
  const float n = static_cast<float>(rp.PDAYS);
  if (s.run().ISTAGE < 4) {
    const float tops = c.LEAFWT + c.STEMWT;
    const float bio = c.LEAFWT + c.STEMWT + c.ROOTWT + c.TUBRWT;
    writeReportLine(s, unit::OUT2,
                    fx::record<kOut2Line>(day, c.CDTT, bio, c.LAI, c.ROOTWT, tops, c.TUBRWT, c.RTD,
                                          ratio(c.ROOTWT, bio), so.RLV[1], so.RLV[3], so.RLV[5]));
  }
  writeReportLine(
      s, unit::OUT3,
      fx::record<kOut3Line>(day, rp.PEP / n, rp.PET / n, rp.PEO / n, rp.PSOLAR / n, rp.PTEMPX / n,
                            rp.PTEMPN / n, rp.PRAIN, fx::items<1, 5>(so.SW), s.water().PESW));
  writeReportLine(
      s, unit::OUT4,
      fx::record<kOut4Line>(day, percent(c.LEAFN + c.STEMN, c.LEAFWT + c.STEMWT), rp.PNDF / n,
                            plantN(c), c.TUBERN, rp.PLEACH, rp.PNETMIN, rp.PDENIT,
                            fx::items<1, 3>(so.NO3), fx::items<1, 2>(so.NH4)));

  rp.PDAYS = 0;
  rp.PEP = rp.PET = rp.PEO = rp.PSOLAR = rp.PTEMPX = rp.PTEMPN = rp.PRAIN = 0;
  rp.PNDF = rp.PLEACH = rp.PNETMIN = rp.PDENIT = 0;
}

// Stage period, phenology and stress tables, season record and periodic lines (KAVRIL > 0).
void networkOutput(State& s) {
  ReportState& rp = s.rep();
  const Crop& c = s.crop();
  rp.STGDAYS += 1;
  rp.STGSUM.WDF1 += c.WDF1;
  rp.STGSUM.WDF2 += c.WDF2;
  rp.STGSUM.NDF1 += c.NDF1;
  rp.STGSUM.NDF2 += c.NDF2;
  rp.STGET += s.water().ET;
  rp.STGRAIN += s.wth().RAINDAY[s.run().SIMDAY];
  if (s.run().STAGECHG == 1) {
    phenologyTable(s);
    rp.STGDAYS = 0;
    rp.STGSUM = {};
    rp.STGET = rp.STGRAIN = 0;
  }
  addPeriodSums(s);
  if (s.ik.KAVRIL == 1 || s.run().CURDAY % s.ik.KAVRIL == 0) periodicLines(s);
}

}  // namespace

void REPT(State& s) {
  int32_t& mode = s.inv.REPHDR;
  if (mode == -1) {
    s.inv.REPTMASK = s.ik.REP_DAILY;
    if (s.inv.REPTMASK < 0 && s.ik.KAVRIL == 0)
      stop(274, {"Something is wrong, REPT is being called without the proper flags being set!"});
    mode = 0;
  }
  if (mode != 1) {
    startReports(s, mode == -3 ? " New Sub-Field" : " New Simulation");
    mode = 1;
  }
  dailyFiles(s);
  if (s.ik.KAVRIL > 0) networkOutput(s);
}

void NETHEADERS(State& s) {
  std::string_view irrigation = "  IRRIG.  :UNKNOWN VALUE FOR IIRR.";
  if (s.ik.IIRR == 2) irrigation = "  IRRIG.  :ACCORDING TO THE FIELD SCHEDULE.";
  if (s.ik.IIRR == 5) irrigation = "  IRRIG.  :AUTOMATIC IRRIGATION.";
  static constexpr std::string_view kOut2Head[] = {
      "  JUL",
      "  DAY   CDTT   BIO   "
      " LAI   ROOT  TOP   TUBER  RTD   PTF    L1    L3    L5"};
  static constexpr std::string_view kOut3Head[] = {
      "  JUL ---------- AVERAGE --------- PERIOD   "
      "SW CONTENT W/DEPTH   TOTAL",
      "  DAY  EP   ET   EO  SR   MAX  MIN  PREC    "
      "SW1  SW2  SW3  SW4  SW5   PESW"};
  static constexpr std::string_view kOut4Head[] = {
      "  JUL  TOPS  NFAC TOT N TUBER LEACH MINLIN "
      "DENIT   NO3   NO3   NO3   NH4   NH4",
      "  DAY   N %        UPTK  UPTK              "
      "          1     2     3     1     2"};
  const std::string irrLine = (fx::FreeLine() << irrigation).str();
  const auto header = [&](int32_t u, const auto& lines) {
    writeReportLine(s, u, irrLine);
    writeReportLine(s, u, "");
    for (std::string_view line : lines) writeReportLine(s, u, line);
    writeReportLine(s, u, "");
  };
  header(unit::OUT2, kOut2Head);
  header(unit::OUT3, kOut3Head);
  header(unit::OUT4, kOut4Head);
}

}  // namespace tv
