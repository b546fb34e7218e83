#include "model/season.h"

#include "input/readers.h"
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
  // (The irrigation-system file and the runoff redistribution file are read here.)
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
  }
  oneAfterAnother(s, runStart(s));
  // (The irrigation efficiency report is written here.)
}

}  // namespace tv
