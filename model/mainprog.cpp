/*
 * Runs a whole invocation of the simulator, from the keyword options to the closing of the output
 * files. TALVERINE drives it: the options are read and checked first, then the report mask is
 * fixed, because the opening of the files depends on it. The run tables are then either built
 * afresh or restored from a dump, and the runs follow one after another on the same State. Each
 * season leaves its totals in s.res, from which the summary is written. Options changed during a
 * run stay in s.ik, so the loop puts the irrigation and nitrogen modes back before the next one.
 */
#include "model/mainprog.h"

#include <string>

#include "common/console.h"
#include "common/fixed.h"
#include "common/stop.h"
#include "common/units.h"
#include "config/rdiparm.h"
#include "config/selection.h"
#include "model/random.h"
#include "model/season.h"
#include "output/dump.h"
#include "output/dumpdays.h"
#include "output/openout.h"
#include "plot/plot.h"

namespace tv {

namespace {

// The two-line column header of OUT5, its six texts in order.
constexpr fx::Layout kOut5Header{"(4X,A52,A51,33X,A36,A28,/,A54,A30)"};

// Needs s.inv.REPMASK to be set already: report k is opened according to position k - 1 of that
// mask. The other files depend on their own options alone.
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
    u.write(unit::OUT5, fx::record<kOut5Header>(
                            "T-M E-M NLOSS NIT  STRS NUPTK NIRR TOT  WAT STRS CET",
                            "  RAIN BIOMASS D-YLD F-YLD PLANTS NFT  NRATE  TITLE",
                            "RUN IN SI YEAR EX TR IRR VARIETY    ", "FILE1      SOIL          ROW",
                            "     --DAYS- kgN/h   3    5  kg/h       IRR    1   5  ",
                            "-- mm ---  ----- T/ha ------- "));
  }
}

}  // namespace

void PREPTABLES(State& s) {
  const IKeys& ik = s.ik;
  const RKeys& rk = s.rk;
  Management& m = s.mgt;
  s.inv.WFIRST = -1;
  // Equal shares, so 4 sub-fields get 0.25 each; the second bound keeps the index inside the
  // array.
  for (int32_t f = 1; f <= ik.NUM_FIELDS && f <= NF; ++f) m.FIELDFRAC[f] = 1.0f / ik.NUM_FIELDS;
  for (int32_t d = 1; d <= NDAYS; ++d) {
    m.WPRICE[d] = rk.PWATER;
    m.IRRSCHED[d] = 0;
    m.FERTSCHED[d] = 0;
  }
  // A type other than 0, 1 or 2 leaves the efficiencies as they were.
  switch (ik.IRR_EFF_TYPE) {
    case 0:
      for (int32_t d = 1; d <= NDAYS; ++d) m.IRREFF[d].fill(rk.EFFIRR);
      break;
    case 1:
      // The same seed in each invocation, where type 2 takes its seed from the clock. One value is
      // drawn per day and shared by all sub-fields, with EFFIRR as the mean and MNIEFF and MXIEFF
      // as the limits.
      s.inv.RUNSEED = 32768;
      for (int32_t d = 1; d <= NDAYS; ++d)
        m.IRREFF[d].fill(
            NORMDRAW(s.rng, rk.STDIRREFF, rk.EFFIRR, rk.MNIEFF, rk.MXIEFF, s.inv.RUNSEED));
      break;
    case 2:
      s.inv.RUNSEED = DAYSECS(s.clock);
      // Zero only holds the place until SPRINKDAY has run for the day. An irrigation that used it
      // unchanged would be charged in full while no water reached the soil.
      for (int32_t d = 1; d <= NDAYS; ++d) m.IRREFF[d].fill(0.0f);
      break;
    default:
      break;
  }
}

namespace {

// The run summary lines of OUT1.
constexpr fx::Layout kViewDay{
    "(' View Day = ',I3,' Number of Days in Simulation = ',I4,' Last Day = ',I3)"};
constexpr fx::Layout kYield{"(' Yield  = ',F9.2,' kg/ha')"};
constexpr fx::Layout kReturns{"(' Total Returns = $',F8.2)"};
constexpr fx::Layout kTotalSa{"(' Total Sa   =',F6.2,' mm Total Soil N =',F7.2,' kg')"};
constexpr fx::Layout kRootSa{"(' Root Sa/m  =',F6.2,' mm Root N/m     =',F7.2,' kg')"};
constexpr fx::Layout kRootDepth{"(' Root Depth =',F6.3,' m  ET           =',F7.2,' mm')"};
constexpr fx::Layout kWaterCost{"(' Water Cost    = $',F8.2)"};
constexpr fx::Layout kWaterApplied{"(' Water Applied    =',F7.1,' mm in ',I3,' Applications')"};
constexpr fx::Layout kNitrogenCost{"(' Nitrogen Cost = $',F8.2)"};
constexpr fx::Layout kNitrogenApplied{"(' Nitrogen Applied =',F7.1,' kg in ',I3,' Applications')"};

void writeRunSummary(State& s) {
  const IKeys& ik = s.ik;
  const SeasonResults& r = s.res;
  UnitTable& u = *s.units;
  // Without roots the per-metre figures are reported as 0 instead of dividing by zero. Otherwise
  // 60 mm over a root depth of 0.6 m gives 100 mm per metre.
  const bool noRoots = r.ROOTDEPTH == 0.0f;
  const float saPerM = noRoots ? 0.0f : r.AVWATER / r.ROOTDEPTH;
  const float nPerM = noRoots ? 0.0f : r.SOILN / r.ROOTDEPTH;
  const std::string head[] = {fx::record<kViewDay>(ik.VIEW_DAY, r.NDAYSSIM, r.LASTDAY),
                              fx::record<kYield>(r.YIELD),
                              fx::record<kReturns>(s.rk.WPYIELD * r.YIELD)};
  const std::string tail[] = {
      fx::record<kTotalSa>(r.AVWATER, r.SOILN),        fx::record<kRootSa>(saPerM, nPerM),
      fx::record<kRootDepth>(r.ROOTDEPTH, r.ETVIEW),   fx::record<kWaterCost>(r.WATCOST),
      fx::record<kWaterApplied>(r.IRRTOT, r.IRRCOUNT), fx::record<kNitrogenCost>(r.NCOST),
      fx::record<kNitrogenApplied>(r.NAPPL, r.NCOUNT), ""};
  for (const auto& line : head) u.write(unit::OUT1, line);
  for (const auto& line : tail) u.write(unit::OUT1, line);
  // The screen gets only the second group; view day, yield and returns go to OUT1 alone.
  if (ik.SCROUT == 1)
    for (const auto& line : tail) s.con->line(line);
}

}  // namespace

// A positive REP_DAILY wins even when REPORT is negative. REPORT = 0 is accepted as a mask.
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
  // Equal limits are refused too. This check and the next apply to every efficiency type, so a
  // fixed efficiency also needs valid limits.
  if (!(rk.MXIEFF > rk.MNIEFF))
    stop(991, {"You are not allowed to select a maximum",
               "irrigation efficiency less than the minimum", "irrigation efficiency!!!"});
  // The lower limit is excluded and the upper one included: with limits 0.6 and 0.9, a mean of 0.6
  // stops and 0.9 passes.
  if (rk.EFFIRR <= rk.MNIEFF || rk.EFFIRR > rk.MXIEFF)
    stop(
        992,
        {"You are not allowed to select a mean", "irrigation efficiency less than the minimum",
         "irrigation efficiency or greater than the", "maximum irrigation efficiency selected!!!"});
  // With 3 sub-fields NF must be exactly 4; a larger NF stops as well.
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
  // Both modes must be 2 in the keyword file itself, so IIRR = -1, the treatment's own option, is
  // refused with a forecast.
  if (ik.FORECAST != 0 && !(ik.IIRR == 2 && ik.NNRR == 2))
    stop(996, {"In forecast mode, irrigation & N fertilization", "  must come from data files."});
}

void TALVERINE(State& s) {
  RDIPARM(s.ik, s.rk, *s.con, s.DIR);
  // A reference, not a copy: later changes to s.ik, such as BATCH below, show through it.
  const IKeys& ik = s.ik;
  CHECKOPTIONS(ik, s.rk);
  if (ik.SCROUT == 1) BANNER(*s.con);

  // Number of runs: one, the batch list's, or as many as the user asks for at the menus.
  int32_t runs = 1;
  BatchList batch;
  if (ik.SELECT == 1 && ik.BATCH == 1) {
    runs = BATCHRD(s.DIR, s.ik.BATCH, batch);
    // BATCH is tested again because BATCHRD is handed it and may have cleared it; the runs then
    // come from the menus.
    if (ik.BATCH == 0) runs = 500;
  } else if (ik.SELECT == 1) {
    runs = 5000;
  }

  s.inv.REPMASK = REPORTMASK(ik);
  openOutputFiles(s);
  if (ik.DUMPFILE == 1 || ik.STOP == 1 || ik.REPORT == 1) RDDUMPDAYS(s);
  if (ik.USELOAD == 1) {
    // The first run resumes from the dump file: options, run tables and every sub-field's
    // records as they were on the load day.
    s.inv.WFIRST = 1;
    LOADDUMP(s, ik.LOADDAY);
  } else {
    // Skipped after a load, since it would empty the schedules and overwrite the efficiencies just
    // restored.
    PREPTABLES(s);
  }

  // Each run starts from the keyword file's irrigation and nitrogen options: a season may
  // take the treatment's own option (IIRR = -1) or switch to automatic for a forecast.
  const int32_t keyIIRR = ik.IIRR, keyNNRR = ik.NNRR;
  // Declared outside the loop, so what SELECTRUN keeps in it lasts from one run to the next.
  Selection sel;
  for (int32_t run = 1; run <= runs; ++run) {
    s.ik.IIRR = keyIIRR;
    s.ik.NNRR = keyNNRR;
    if (ik.SELECT == 1) {
      // Batch entries count from 1. A run outside the list passes 0 for both experiment and
      // treatment.
      const bool listed = ik.BATCH == 1 && run <= batch.RUNS;
      SELECTRUN(s, sel, listed ? batch.RUNEXP[static_cast<size_t>(run)] : 0,
                listed ? batch.RUNTRT[static_cast<size_t>(run)] : 0);
    }
    PLOTRUNSTART(s);
    SEASONRUN(s);
    if (ik.KAVRIL == 0) writeRunSummary(s);
    if (ik.SCROUT == 1) {
      // A batch must not wait for a key, so it only holds the summary on screen briefly.
      if (ik.BATCH == 0)
        s.con->pause();
      else
        WAITSEC(2);
    }
    // From the second run on, WFIRST has the value PREPTABLES gives it, so only the first run
    // counts as resumed.
    s.inv.WFIRST = -1;
    s.inv.REPHDR = -2;
    s.inv.IRRHDR = -2;
  }
  if (ik.KAVRIL > 0)
    for (int32_t n : {unit::OUT2, unit::OUT3, unit::OUT4, unit::OUT5}) s.units->close(n);
  PLOTRUNEND(s);
  // The dump file and every output file are complete on disk, or the run fails, before the
  // normal end is told.
  CLOSEDUMP(s);
  s.units->closeAll();
  stop({"Stop - Program terminated."});
}

}  // namespace tv
