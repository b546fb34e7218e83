#include "model/mainprog.h"

#include <string>

#include "common/console.h"
#include "common/fixed.h"
#include "common/stop.h"
#include "common/units.h"
#include "config/rdiparm.h"
#include "model/random.h"
#include "model/season.h"
#include "output/dumpdays.h"
#include "output/openout.h"

namespace tv {

namespace {

void openOutputFiles(State& s) {
  const IKeys& ik = s.ik;
  UnitTable& u = *s.units;
  const auto open = [&](int32_t n) {
    OPENOUT(u, ik.APPEND_OUT, s.DIR, std::string(unit::fileName(n)), n);
  };
  open(unit::OUT1);
  for (int k = 1; k <= 5; ++k)
    if (maskBit(s.inv.REPMASK, k - 1)) open(unit::report(k));
  if (ik.REDIST_RUNOFF > 0) open(unit::REPORT8);
  if (ik.REP_IRREFF > 0) open(unit::REPORT9);
  if (ik.KAVRIL > 0) {
    for (int32_t n : {unit::OUT2, unit::OUT3, unit::OUT4, unit::OUT5}) open(n);
    // Season record header of OUT5: (4X, A52, A51, 33X, A36, A28, /, A54, A30).
    u.write(unit::OUT5, fx::Line()
                            .X(4)
                            .A("T-M E-M NLOSS NIT  STRS NUPTK NIRR TOT  WAT STRS CET", 52)
                            .A("  RAIN BIOMASS D-YLD F-YLD PLANTS NFT  NRATE  TITLE", 51)
                            .X(33)
                            .A("RUN IN SI YEAR EX TR IRR VARIETY    ", 36)
                            .A("FILE1      SOIL          ROW", 28)
                            .str());
    u.write(unit::OUT5, fx::Line()
                            .A("     --DAYS- kgN/h   3    5  kg/h       IRR    1   5  ", 54)
                            .A("-- mm ---  ----- T/ha ------- ", 30)
                            .str());
  }
}

}  // namespace

void PREPTABLES(State& s) {
  const IKeys& ik = s.ik;
  const RKeys& rk = s.rk;
  Management& m = s.mgt;
  s.inv.WFIRST = -1;
  for (int32_t f = 1; f <= ik.NUM_FIELDS && f <= NF; ++f) m.FIELDFRAC[f] = 1.0f / ik.NUM_FIELDS;
  for (int32_t d = 1; d <= NDAYS; ++d) {
    m.WPRICE[d] = rk.PWATER;
    m.IRRSCHED[d] = 0;
    m.FERTSCHED[d] = 0;
  }
  switch (ik.IRR_EFF_TYPE) {
    case 0:
      for (int32_t d = 1; d <= NDAYS; ++d) m.IRREFF[d].fill(rk.EFFIRR);
      break;
    case 1:
      s.inv.RUNSEED = 32768;
      for (int32_t d = 1; d <= NDAYS; ++d)
        m.IRREFF[d].fill(
            NORMDRAW(s.rng, rk.STDIRREFF, rk.EFFIRR, rk.MNIEFF, rk.MXIEFF, s.inv.RUNSEED));
      break;
    case 2:
      s.inv.RUNSEED = DAYSECS(s.clock);
      for (int32_t d = 1; d <= NDAYS; ++d) m.IRREFF[d].fill(0.0f);
      break;
    default:
      break;
  }
}

namespace {

std::string runSummaryLine(const char* label, float value, int w, int d, const char* unit) {
  return fx::Line().A(label).F(value, w, d).A(unit).str();
}

void writeRunSummary(State& s) {
  const IKeys& ik = s.ik;
  const SeasonResults& r = s.res;
  UnitTable& u = *s.units;
  const bool noRoots = r.ROOTDEPTH == 0.0f;
  const float saPerM = noRoots ? 0.0f : r.AVWATER / r.ROOTDEPTH;
  const float nPerM = noRoots ? 0.0f : r.SOILN / r.ROOTDEPTH;
  const std::string head[] = {
      fx::Line()
          .A(" View Day = ")
          .I(ik.VIEW_DAY, 3)
          .A(" Number of Days in Simulation = ")
          .I(r.NDAYSSIM, 4)
          .A(" Last Day = ")
          .I(r.LASTDAY, 3)
          .str(),
      runSummaryLine(" Yield  = ", r.YIELD, 9, 2, " kg/ha"),
      runSummaryLine(" Total Returns = $", s.rk.WPYIELD * r.YIELD, 8, 2, "")};
  const std::string tail[] = {fx::Line()
                                  .A(" Total Sa   =")
                                  .F(r.AVWATER, 6, 2)
                                  .A(" mm Total Soil N =")
                                  .F(r.SOILN, 7, 2)
                                  .A(" kg")
                                  .str(),
                              fx::Line()
                                  .A(" Root Sa/m  =")
                                  .F(saPerM, 6, 2)
                                  .A(" mm Root N/m     =")
                                  .F(nPerM, 7, 2)
                                  .A(" kg")
                                  .str(),
                              fx::Line()
                                  .A(" Root Depth =")
                                  .F(r.ROOTDEPTH, 6, 3)
                                  .A(" m  ET           =")
                                  .F(r.ETVIEW, 7, 2)
                                  .A(" mm")
                                  .str(),
                              runSummaryLine(" Water Cost    = $", r.WATCOST, 8, 2, ""),
                              fx::Line()
                                  .A(" Water Applied    =")
                                  .F(r.IRRTOT, 7, 1)
                                  .A(" mm in ")
                                  .I(r.IRRCOUNT, 3)
                                  .A(" Applications")
                                  .str(),
                              runSummaryLine(" Nitrogen Cost = $", r.NCOST, 8, 2, ""),
                              fx::Line()
                                  .A(" Nitrogen Applied =")
                                  .F(r.NAPPL, 7, 1)
                                  .A(" kg in ")
                                  .I(r.NCOUNT, 3)
                                  .A(" Applications")
                                  .str(),
                              ""};
  for (const auto& line : head) u.write(unit::OUT1, line);
  for (const auto& line : tail) u.write(unit::OUT1, line);
  if (ik.SCROUT == 1)
    for (const auto& line : tail) s.con->line(line);
}

}  // namespace

int32_t REPORTMASK(const IKeys& ik) {
  if (ik.REP_DAILY > 0) return ik.REP_DAILY;
  if (ik.REPORT >= 0) return ik.REPORT;
  stop(276, {"Something is wrong, REPT is being called without the proper flags being set!"});
}

void CHECKOPTIONS(const IKeys& ik, const RKeys& rk) {
  if (ik.PLOT == 1 && ik.STOP == 1)
    stop(987, {"You are not allowed to select both interactive",
               "variable modification and on screen graphics!!!"});
  if (ik.SCROUT == 1 && ik.PLOT == 1)
    stop(988, {"You are not allowed to select both screen", "output and on screen graphics!!!"});
  if (ik.USELOAD == 1 && ik.SELECT == 1)
    stop(989,
         {"You are not allowed to select both file", "restart and use of treatment selection!!!"});
  if (ik.NUM_FIELDS > NF)
    stop(990, {"You are not allowed to select more sub-fields",
               "than the arrays are dimensioned!!! MAX=" + std::to_string(NF)});
  if (ik.DUMPFILE == 1 && ik.SELECT == 1)
    stop(989, {"You are not allowed to select both save",
               "restart file and use of treatment selection!!!"});
  if (!(rk.MXIEFF > rk.MNIEFF))
    stop(991, {"You are not allowed to select a maximum",
               "irrigation efficiency less than the minimum", "irrigation efficiency!!!"});
  if (rk.EFFIRR <= rk.MNIEFF || rk.EFFIRR > rk.MXIEFF)
    stop(
        992,
        {"You are not allowed to select a mean", "irrigation efficiency less than the minimum",
         "irrigation efficiency or greater than the", "maximum irrigation efficiency selected!!!"});
  if (ik.IRR_EFF_TYPE == 2 && ik.NUM_FIELDS % 2 == 1 && NF != ik.NUM_FIELDS + 1)
    stop(993, {"If you select an odd number of sub-fields",
               "when you requested the VUZ spray loss routines,", "you must have NF set to NFLD+1.",
               "I suggest you add one to the PARAMETER NF in",
               "all the modules then recompile the program."});
  if (ik.PLOT == 1 && ik.REDIST_RUNOFF == 1)
    stop(994,
         {"You are not allowed to select both runoff", "redistribution and on screen graphics!!!"});
  if (ik.PLTPER > 1 && ik.BATCH == 0)
    stop(995, {"If you choose multi-season graphics, you must ",
               " choose the batch mode (PLTPER=2,3;BATCH=1)"});
  if (ik.FORECAST != 0 && !(ik.IIRR == 2 && ik.NNRR == 2))
    stop(996, {"In forecast mode, irrigation & N fertilization", "  must come from data files."});
}

void TALVERINE(State& s) {
  RDIPARM(s.ik, s.rk, *s.con, s.DIR);
  const IKeys& ik = s.ik;
  CHECKOPTIONS(ik, s.rk);
  if (ik.SCROUT == 1) BANNER(*s.con);

  int32_t runs = 1;
  if (ik.SELECT == 1)
    fail({" Experiment and treatment selection (SELECT = 1) is not available in this version."});
  if (ik.PLOT == 1) fail({" On-screen graphics (PLOT = 1) are not available in this version."});
  if (ik.USELOAD == 1)
    fail({" Restart from the dump file (USELOAD = 1) is not available in this version."});
  if (ik.IRR_EFF_TYPE == 2)
    fail({" The sprinkler spray-loss model (IRR_EFF_TYPE = 2) is not available in this version."});
  if (ik.REDIST_RUNOFF != 0)
    fail({" Runoff redistribution between sub-fields (REDIST_RUNOFF = " +
          std::to_string(ik.REDIST_RUNOFF) + ") is not available in this version."});

  s.inv.REPMASK = REPORTMASK(ik);
  openOutputFiles(s);
  if (ik.DUMPFILE == 1 || ik.STOP == 1 || ik.REPORT == 1) RDDUMPDAYS(s);
  PREPTABLES(s);

  for (int32_t run = 1; run <= runs; ++run) {
    SEASONRUN(s);
    if (ik.KAVRIL == 0) writeRunSummary(s);
    if (ik.SCROUT == 1) {
      if (ik.BATCH == 0)
        s.con->pause();
      else
        WAITSEC(2);
    }
    s.inv.WFIRST = -1;
    s.inv.REPHDR = -2;
    s.inv.IRRHDR = -2;
  }
  if (ik.KAVRIL > 0)
    for (int32_t n : {unit::OUT2, unit::OUT3, unit::OUT4, unit::OUT5}) s.units->close(n);
  // Every output file is complete on disk, or the run fails, before the normal end is told.
  s.units->closeAll();
  stop({"Stop - Program terminated."});
}

}  // namespace tv
