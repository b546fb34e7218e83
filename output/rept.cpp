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

std::string dailyLine(const State& s, int file) {
  const Crop& c = s.crop();
  const Water& w = s.water();
  const Soil& so = s.soil();
  const Weather& wt = s.wth();
  const int32_t day = s.run().CURDAY;
  fx::Line l;
  l.X(1).I(day, 3);
  switch (file) {
    case 1:
      l.I(s.run().ISTAGE, 2).F(c.CDTT, 6, 1).F(c.LAI, 6, 2);
      l.F(c.LEAFWT + c.STEMWT + c.TUBRWT, 7, 1).F(c.LEAFWT, 7, 1).F(c.STEMWT, 7, 1);
      l.F(c.ROOTWT, 7, 1).F(c.TUBRWT, 7, 1).I(0, 4).I(0, 4);  // tuber and leaf numbers
      for (int L = 1; L <= 3; ++L) l.F(so.RLV[L], 5, 2);
      break;
    case 2:
      l.F(w.EP, 5, 1).F(w.ET, 5, 1).F(w.EO, 5, 1).F(wt.SOLAR[day], 6, 1);
      l.F(wt.TEMPX[day], 6, 2).F(wt.TEMPN[day], 6, 2).F(wt.RAINDAY[day], 6, 2);
      l.F(w.IRRDAY, 6, 2);
      for (int L = 1; L <= 5; ++L) l.F(so.SW[L], 4, 2);
      l.F(w.PESW, 6, 2);
      break;
    case 3: {
      float totn = 0;
      for (int L = 1; L <= so.NLAYERS; ++L) totn += so.NO3[L] + so.NH4[L];
      l.F(percent(c.LEAFN + c.STEMN, c.LEAFWT + c.STEMWT), 6, 1);
      l.F(percent(c.ROOTN, c.ROOTWT), 6, 1).F(percent(c.TUBERN, c.TUBRWT), 6, 1);
      l.F(plantN(c), 6, 1).F(c.TRNU, 6, 1).F(s.nit().FNDAY, 6, 1).F(totn, 6, 1);
      for (int L = 1; L <= 3; ++L) l.F(so.NO3[L], 6, 1);
      for (int L = 1; L <= 3; ++L) l.F(so.NH4[L], 6, 1);
      break;
    }
    case 4:
      l.F(w.TDRAIN, 7, 2).F(w.TLEACH, 7, 2).F(w.DRAIN, 7, 2).F(bottomLeach(s), 7, 2);
      l.F(c.WDF1, 5, 2).F(c.WDF2, 5, 2).F(c.NDF1, 5, 2).F(c.NDF2, 5, 2);
      for (int L = 1; L <= 3; ++L) l.F(so.HUMUS[L] / 1000.0f, 8, 3);   // organic C, t/ha
      for (int L = 1; L <= 3; ++L) l.F(so.HUMUSN[L] / 1000.0f, 7, 3);  // organic N, t/ha
      break;
    case 5:
      for (int L = 1; L <= 10; ++L) l.F(L <= so.NLAYERS ? so.SOILT[L] : 0.0f, 7, 2);
      break;
  }
  return l.str();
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

// The start of a stage line: day, cumulative thermal time, the stage name and its padding.
fx::Line stageLine(const State& s, int32_t day, std::string_view name, int pad) {
  fx::Line l;
  l.X(2).I(day, 3).X(3).F(s.crop().CUMDTT, 6, 0).X(1).A(name).X(pad);
  return l;
}

// ET, RAIN and PESW after one blank each.
void waterValues(const State& s, fx::Line& l) {
  l.X(1).F(s.rep().STGET, 4, 0).X(1).F(s.rep().STGRAIN, 5, 0).X(1).F(s.water().PESW, 5, 1);
}

// BIOM, LAI, total plant nitrogen and its percentage, then the water values.
void cropValues(const State& s, fx::Line& l, float lai) {
  const Crop& c = s.crop();
  const StageSnap& sn = s.run().SNAP;
  const float plantNitrogen = sn.HAULMN + sn.TUBERN;  // g N/plant
  l.X(1).F(sn.BIOMSS, 6, 0).X(1).F(lai, 5, 2);
  l.X(1).F(plantNitrogen * c.PLANTS * 10.0f, 5, 1);
  l.X(1).F(percent(plantNitrogen, c.LEAFWT + c.STEMWT + c.TUBRWT), 5, 2);
  waterValues(s, l);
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

void stressTable(State& s) {
  static constexpr const char* kPeriod[4] = {"", "EMER-TI", "TI-RAPID", "RAPID-MAT"};
  toOut1AndScreen(s, "");
  toOut1AndScreen(s, fx::Line()
                         .X(1)
                         .A("ISTAGE")
                         .X(6)
                         .A("CSD1")
                         .X(6)
                         .A("CSD2")
                         .X(5)
                         .A("CNSD1")
                         .X(5)
                         .A("CNSD2")
                         .X(2)
                         .A(" S T A G E  OF  G R O W T H ")
                         .str());
  for (int p = 1; p <= 3; ++p) {
    const StressSums& m = s.rep().STRESS[p];
    toOut1AndScreen(s, fx::Line()
                           .X(1)
                           .I(p, 6)
                           .F(m.WDF1, 10, 2)
                           .F(m.WDF2, 10, 2)
                           .F(m.NDF1, 10, 2)
                           .F(m.NDF2, 10, 2)
                           .X(3)
                           .A(kPeriod[p], 18)
                           .str());
  }
  if (s.ik.SCROUT == 1 && s.ik.BATCH == 0) s.con->pause();
}

// Days between two days of year, across the end of the year.
int32_t daysSince(int32_t now, int32_t then) {
  const int32_t d = now - then;
  return d < 0 ? d + 365 : d;
}

// The season record of OUT5, written at maturity.
void seasonRecord(State& s) {
  const Crop& c = s.crop();
  const ReportState& rp = s.rep();
  const int32_t day = s.run().CURDAY;
  const float dryYield = c.TUBRWT * c.PLANTS * 0.001f;
  fx::Line l;
  l.A("PT:").I(daysSince(day, rp.RAPIDDAY), 4).I(daysSince(day, s.trt.EMERGENCE_DAY), 4);
  l.F(s.water().TLEACH, 6, 0).F(rp.STRESS[2].NDF1, 5, 2).F(rp.STRESS[3].NDF1, 5, 2);
  // Plant nitrogen uptake, kg N/ha: the plant's nitrogen times PLANTS, then times 10.
  l.F((c.LEAFN + c.STEMN + c.ROOTN + c.TUBERN) * c.PLANTS * 10.0f, 6, 1);
  l.I(s.run().IRRCOUNT, 4).F(s.water().IRRTOT, 6, 0);
  l.F(rp.STRESS[2].WDF1, 5, 2).F(rp.STRESS[3].WDF1, 5, 2);
  l.F(rp.STGET, 6, 0).F(rp.STGRAIN, 5, 0);
  l.F(s.run().SNAP.BIOMSS * c.PLANTS * 0.001f, 6, 2).F(dryYield, 6, 2);
  l.F(ratio(dryYield, c.SOLIDS), 6, 2).F(c.PLANTS, 6, 2);
  l.I(s.run().NCOUNT, 4).F(s.water().NAPPL, 7, 0).X(1).A(s.inv.TITLE, 108);
  writeReportLine(s, unit::OUT5, l.str());
}

// The lines of a stage-change day, by the stage the crop has just entered.
void phenologyTable(State& s) {
  const int32_t day = s.run().SIMDAY;
  switch (s.run().ISTAGE) {
    case 7: {
      phenologyHeading(s);
      toOut1AndScreen(s, stageLine(s, s.trt.SOWING_DAY, "SOWING", 16)
                             .A("   g/m^2       kg/ha       ---mm----    cm")
                             .str());
      fx::Line l = stageLine(s, day, "GERMINATION", 38);
      waterValues(s, l);
      toOut1AndScreen(s, l.str());
      break;
    }
    case 1: {
      fx::Line l = stageLine(s, day, "EMERGENCE", 40);
      waterValues(s, l);
      toOut1AndScreen(s, l.str());
      break;
    }
    case 2: {
      fx::Line l = stageLine(s, day, "TUBER INITIATION", 8);
      cropValues(s, l, s.crop().LAI);
      toOut1AndScreen(s, l.str());
      keepStressMeans(s, 1);
      break;
    }
    case 3: {
      fx::Line l = stageLine(s, day, "RAPID TUBER GROWTH", 6);
      cropValues(s, l, s.crop().LAI);
      toOut1AndScreen(s, l.str());
      keepStressMeans(s, 2);
      s.rep().RAPIDDAY = s.run().CURDAY;
      break;
    }
    case 4: {
      fx::Line l = stageLine(s, day, "MATURITY", 16);
      cropValues(s, l, s.run().SNAP.LAI);
      toOut1AndScreen(s, l.str());
      keepStressMeans(s, 3);
      stressTable(s);
      seasonRecord(s);
      break;
    }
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
                    fx::Line()
                        .X(1)
                        .I(day, 4)
                        .F(c.CDTT, 7, 0)
                        .F(bio, 7, 0)
                        .F(c.LAI, 7, 2)
                        .F(c.ROOTWT, 7, 0)
                        .F(tops, 7, 0)
                        .F(c.TUBRWT, 7, 0)
                        .F(c.RTD, 6, 0)
                        .F(ratio(c.ROOTWT, bio), 6, 2)
                        .F(so.RLV[1], 5, 1)
                        .F(so.RLV[3], 5, 1)
                        .F(so.RLV[5], 5, 1)
                        .str());
  }
  fx::Line out3;
  out3.X(1).I(day, 4).F(rp.PEP / n, 4, 1).F(rp.PET / n, 5, 1).F(rp.PEO / n, 5, 1);
  out3.F(rp.PSOLAR / n, 5, 0).F(rp.PTEMPX / n, 5, 1).F(rp.PTEMPN / n, 5, 1).F(rp.PRAIN, 7, 2);
  out3.X(1);
  for (int L = 1; L <= 5; ++L) out3.F(so.SW[L], 5, 2);
  out3.F(s.water().PESW, 7, 1);
  writeReportLine(s, unit::OUT3, out3.str());

  fx::Line out4;
  out4.X(1).I(day, 4).F(percent(c.LEAFN + c.STEMN, c.LEAFWT + c.STEMWT), 6, 2);
  out4.F(rp.PNDF / n, 6, 2).F(plantN(c), 6, 1).F(c.TUBERN, 6, 1).F(rp.PLEACH, 6, 1).X(1);
  out4.F(rp.PNETMIN, 6, 1).F(rp.PDENIT, 6, 1);
  for (int L = 1; L <= 3; ++L) out4.F(so.NO3[L], 6, 1);
  for (int L = 1; L <= 2; ++L) out4.F(so.NH4[L], 6, 1);
  writeReportLine(s, unit::OUT4, out4.str());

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
