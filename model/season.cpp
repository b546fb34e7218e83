#include "model/season.h"

#include <algorithm>
#include <array>

#include "input/readers.h"
#include "irrigation/irrigation.h"
#include "model/crop.h"
#include "model/daily.h"
#include "model/nitrogen.h"
#include "model/water.h"
#include "output/dump.h"
#include "output/reports.h"

namespace tv {

namespace {

// What every sub-field's season starts from that the run holds and a season may change: the
// forecast switches the irrigation and nitrogen options to automatic, and the year change
// moves the weather file name on. Each sub-field starts from the run's values.
struct RunStart {
  int32_t IIRR = 0, NNRR = 0;
  std::string WTHFILE;
};

RunStart runStart(const State& s) { return {s.ik.IIRR, s.ik.NNRR, s.inv.WTHFILE}; }

void restore(State& s, const RunStart& r) {
  s.ik.IIRR = r.IIRR;
  s.ik.NNRR = r.NNRR;
  s.inv.WTHFILE = r.WTHFILE;
}

// The run's input files, read once into sub-field 1 in the order the files depend on one
// another, and the season start of the crop and the astronomy.
void readRunFiles(State& s) {
  s.FIELD = 1;
  s.sub() = SubField{};  // nothing of an earlier season carries over into this one
  RDPARM(s);
  if (s.ik.IIRR == -1) s.ik.IIRR = s.trt.TRT_IIRR;
  RDWTHR(s);
  RDIRR(s);
  RDPRE(s);
  RDGENET(s);
  RDSTRAW(s);
  RDFERT(s);
  if (s.ik.IRR_EFF_TYPE == 2) RDEFFIRR(s);
  if (s.ik.REDIST_RUNOFF != 0) RDRUNOFF(s);
  SEASINIT(s);
  DAYLIGHTS(s);
}

// Every sub-field starts from the season start; each reads its own block of SPROFILE.P and
// initialises its soil water and soil nitrogen. A further block changes only some values of
// the first profile, so it starts from the first profile as read (not as initialised).
void initialiseSubFields(State& s) {
  const SubField start = s.fields[1];
  Soil firstAsRead;
  for (int32_t f = 1; f <= s.ik.NUM_FIELDS; ++f) {
    s.FIELD = f;
    if (f > 1) {
      s.sub() = start;
      s.soil() = firstAsRead;
    }
    RDSOIL(s, f);
    if (f == 1) firstAsRead = s.soil();
    WATINIT(s);
    NINIT(s);
    s.run().CURDAY = s.trt.INIT_DAY;  // a fresh season starts on the treatment's first day
    SAVESUB(s, s.soil().NLAYERS, f);
  }
  s.FIELD = 1;
}

// Adds a sub-field's results to the run's, weighted by the sub-field's area.
void addWeighted(SeasonResults& run, const SeasonResults& r, float w) {
  run.YIELD += w * r.YIELD;
  run.ROOTDEPTH += w * r.ROOTDEPTH;
  run.SOILN += w * r.SOILN;
  run.ETVIEW += w * r.ETVIEW;
  run.AVWATER += w * r.AVWATER;
}

// The sub-fields one after the other, each season in full from its own initialised records
// (its store), or, resuming, from its day copy of the dump; later sub-fields of a fresh run
// are separated in the reports by " New Sub-Field". (Mended: WFIRST went back to -1 after the
// first sub-field, so a resumed run restarted the later sub-fields from their initial state.)
void oneAfterAnother(State& s, const RunStart& start) {
  const bool resumed = s.inv.WFIRST == 1;
  SeasonResults sum;
  for (int32_t f = 1; f <= s.ik.NUM_FIELDS; ++f) {
    restore(s, start);
    RESTSUB(s, s.fields[static_cast<size_t>(f)].soil.NLAYERS, s.inv.WFIRST, f, s.ik.NUM_FIELDS);
    DAILYLOOP(s, f);
    addWeighted(sum, s.sub().res, s.mgt.FIELDFRAC[f]);
    if (!resumed) s.inv.REPHDR = -3;  // a resumed run's separators are those of its dump
  }
  s.inv.WFIRST = -1;
  // Days, costs, counts and amounts are those of the last sub-field's season.
  s.res = s.sub().res;
  s.res.YIELD = sum.YIELD;
  s.res.ROOTDEPTH = sum.ROOTDEPTH;
  s.res.SOILN = sum.SOILN;
  s.res.ETVIEW = sum.ETVIEW;
  s.res.AVWATER = sum.AVWATER;
}

// What a sub-field's part of an in-step day leaves in the run's values when it is swapped
// out: each sub-field keeps its own options changed by the forecast and its own weather file
// name (the year change), as it would running alone.
void swapIn(State& s, const RunStart& own) { restore(s, own); }
void swapOut(const State& s, RunStart& own) { own = runStart(s); }

// All sub-fields in step, one day at a time: every sub-field still in its season runs the day
// to its runoff point, the day's runoff is passed between the sub-fields (REDIST), and every
// one of them goes on with the rest of its day from drainage, the redistributed infiltration
// being its infiltration for the rest of that day. A finished sub-field takes part with zero
// runoff; what it would receive is only reported.
void inStep(State& s, const RunStart& start) {
  const int32_t n = s.ik.NUM_FIELDS;
  const auto at = [](int32_t f) { return static_cast<size_t>(f); };
  std::array<RunStart, NF + 1> own;
  std::array<int32_t, NF + 1> FIELDDONE{};
  int32_t DONECOUNT = 0;
  const auto finish = [&](int32_t f) {
    endSubFieldSeason(s);
    FIELDDONE[at(f)] = 1;
    DONECOUNT += 1;
  };
  const bool resumed = s.inv.WFIRST == 1;
  for (int32_t f = 1; f <= n; ++f) {
    s.FIELD = f;
    restore(s, start);
    // Each sub-field enters from its store, or, resuming, from its day copy of the dump.
    RESTSUB(s, s.fields[at(f)].soil.NLAYERS, s.inv.WFIRST, f, n);
    if (!startSubFieldSeason(s)) {  // already ended (restored from a dump)
      FIELDDONE[at(f)] = 1;
      DONECOUNT += 1;
    }
    swapOut(s, own[at(f)]);
  }
  RunoffLog& log = s.irr.runlog;
  while (DONECOUNT < n) {
    std::array<float, NF + 1> runoff{}, infilt{}, before{};
    std::array<bool, NF + 1> ran{};
    int32_t day = 0;
    for (int32_t f = 1; f <= n; ++f) {
      if (FIELDDONE[at(f)] != 0) continue;
      s.FIELD = f;
      swapIn(s, own[at(f)]);
      if (nextDayStarts(s)) {
        if (day == 0) day = s.run().CURDAY;  // every unfinished sub-field is on this day
        dayToRunoff(s);
        runoff[at(f)] = s.water().RUNOFF;
        infilt[at(f)] = s.water().INFILT;
        ran[at(f)] = true;
      } else {
        finish(f);
      }
      swapOut(s, own[at(f)]);
    }
    if (day == 0) continue;  // the last sub-fields ended before this day
    before = infilt;
    REDIST(n, s.irr.roff, runoff, infilt);
    const size_t d = at(day);
    log.SEEN[d] = 1;
    for (int32_t k = 1; k <= n; ++k) {
      log.RUNF[d][at(k)] = runoff[at(k)];
      log.INF0[d][at(k)] = before[at(k)];
      log.DINF[d][at(k)] = infilt[at(k)] - before[at(k)];
    }
    for (int32_t f = 1; f <= n; ++f) {
      if (!ran[at(f)]) continue;
      s.FIELD = f;
      swapIn(s, own[at(f)]);
      s.water().INFILT = infilt[at(f)];  // the runoff keeps its value before the exchange
      dayFromDrainage(s);
      swapOut(s, own[at(f)]);
    }
  }
  // The area-weighted results in sub-field order, whichever season ended first, so that a run
  // resumed after some sub-fields had ended sums them as the uninterrupted run. (Mended: summed
  // in the order the seasons ended, a resumed run's yield could be a float step off.)
  SeasonResults sum;
  for (int32_t f = 1; f <= n; ++f) addWeighted(sum, s.fields[at(f)].res, s.mgt.FIELDFRAC[f]);
  // The latest season is the one of the most days (all started on the same day): its last day
  // is the run's, across the year's end too. (Mended: the highest day number was taken, so
  // seasons ending on days 365 and 3 gave a last day of 365.)
  int32_t MAXLAST = s.fields[1].res.LASTDAY, MAXDAYS = s.fields[1].res.NDAYSSIM;
  for (int32_t f = 2; f <= n; ++f)
    if (s.fields[at(f)].res.NDAYSSIM > MAXDAYS) {
      MAXDAYS = s.fields[at(f)].res.NDAYSSIM;
      MAXLAST = s.fields[at(f)].res.LASTDAY;
    }
  // Costs, amounts and counts are sub-field 1's; days and last day the latest sub-field's.
  s.res = s.fields[1].res;
  s.res.LASTDAY = MAXLAST;
  s.res.NDAYSSIM = MAXDAYS;
  s.res.YIELD = sum.YIELD;
  s.res.ROOTDEPTH = sum.ROOTDEPTH;
  s.res.SOILN = sum.SOILN;
  s.res.ETVIEW = sum.ETVIEW;
  s.res.AVWATER = sum.AVWATER;
  s.inv.WFIRST = -1;
  if (!resumed) s.inv.REPHDR = -3;  // a resumed run's separators are those of its dump
  RUNREPT(s);
}

}  // namespace

void SEASONRUN(State& s) {
  // A resumed season (WFIRST = 1) has its records, stores, day copies and the automatic
  // amounts applied so far from the dump file (LOADDUMP); a fresh one reads its files.
  if (s.inv.WFIRST == -1) {
    s.mgt.IRRAUTO.fill(0);
    s.mgt.FERTAUTO.fill(0);
    readRunFiles(s);
    initialiseSubFields(s);
    if (s.ik.KAVRIL > 0) NETHEADERS(s);
    // The season's irrigation and runoff logs start empty (a resumed season keeps its own).
    s.irr.irrlog = IrrLog{};
    s.irr.runlog = RunoffLog{};
  }
  if (s.ik.REDIST_RUNOFF > 0)
    inStep(s, runStart(s));
  else
    oneAfterAnother(s, runStart(s));
  if (s.ik.REP_IRREFF == 1 && (s.ik.IIRR == 2 || s.ik.IIRR == 5)) IRRREPT(s);
}

}  // namespace tv
