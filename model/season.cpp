#include "model/season.h"

#include "input/readers.h"
#include "model/crop.h"
#include "model/daily.h"
#include "model/nitrogen.h"
#include "model/water.h"
#include "output/reports.h"

namespace tv {

namespace {

// Input initialisation of a fresh season, in the order the files depend on one another.
void initialiseSeason(State& s) {
  // Nothing of an earlier season carries over into this one.
  s.run() = RunControl{};
  s.crop() = Crop{};
  s.water() = Water{};
  s.nit() = Nitrogen{};
  s.soil() = Soil{};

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
  for (int32_t f = 1; f <= s.ik.NUM_FIELDS; ++f) {
    RDSOIL(s, f);
    WATINIT(s);
    NINIT(s);
    // (With several sub-fields each one's state is saved to the sub-field store here.)
  }
  if (s.ik.KAVRIL > 0) NETHEADERS(s);
  // A fresh season starts on the treatment's first day.
  s.run().CURDAY = s.trt.INIT_DAY;
}

}  // namespace

void SEASONRUN(State& s) {
  s.mgt.IRRAUTO.fill(0);
  s.mgt.FERTAUTO.fill(0);
  if (s.inv.WFIRST == -1) initialiseSeason(s);
  // (Resuming from the dump file restores the state here instead.)

  // Sub-fields one after the other; the results are weighted by each one's area.
  float yield = 0, rootDepth = 0, soilN = 0, et = 0, avWater = 0;
  for (int32_t f = 1; f <= s.ik.NUM_FIELDS; ++f) {
    DAILYLOOP(s, f);
    const float w = s.mgt.FIELDFRAC[f];
    const SeasonResults& r = s.res;
    yield += w * r.YIELD;
    rootDepth += w * r.ROOTDEPTH;
    soilN += w * r.SOILN;
    et += w * r.ETVIEW;
    avWater += w * r.AVWATER;
    s.inv.WFIRST = -1;
    s.inv.REPHDR = -3;
  }
  // Days, costs, counts and amounts stay those the last sub-field's season copied out.
  s.res.YIELD = yield;
  s.res.ROOTDEPTH = rootDepth;
  s.res.SOILN = soilN;
  s.res.ETVIEW = et;
  s.res.AVWATER = avWater;
  // (The irrigation efficiency report is written here.)
}

}  // namespace tv
