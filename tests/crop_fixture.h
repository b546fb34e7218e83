// A field for the crop tests: five 20 cm layers of a loam at its drained upper limit with
// mineral nitrogen, a summer of even weather at 46 N, a planted treatment and a cultivar.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/console.h"
#include "common/units.h"
#include "model/crop.h"
#include "model/state.h"
#include "output/openout.h"
#include "run_fixture.h"

namespace tv::fixture {

struct CropField {
  std::istringstream in;
  std::ostringstream screen;
  Console con{in, screen};
  UnitTable units;
  TempDir dir{"crop"};
  State s;

  CropField() {
    s.con = &con;
    s.units = &units;
    s.DIR = dir.path();
    OPENOUT(units, 0, dir.path(), "OUT1", unit::OUT1);
    Weather& w = s.wth();
    w.LATITUDE = 46;
    for (int d = 1; d <= 365; ++d) weather(d, 22, 24, 10);
    w.LASTWDAY = 365;
    Treatment& t = s.trt;
    t.INIT_DAY = 110;
    t.SOWING_DAY = 120;
    t.PLANTS = 4;
    t.SEED_DEPTH = 10;
    t.SEED_WEIGHT = 50;
    s.gen = {400, 5, 1, 1, 20, 1, 10, 2, 0.5f, 1.5f, 0.5f, 1.5f, 0.8f, 1.2f};
    s.mgt.OBSMAT = 250;
    s.rk.NUCOFF = 0.004f;
    Soil& so = s.soil();
    so.NLAYERS = 5;
    for (int L = 1; L <= 5; ++L) {
      so.LAYTHK[L] = 20;
      so.LL[L] = 0.1f;
      so.DUL[L] = 0.3f;
      so.SAT[L] = 0.4f;
      so.SW[L] = 0.3f;
      so.BULKDEN[L] = 1.3f;
      so.PPMFAC[L] = 1.0f / 2.6f;
      so.NO3MIN[L] = 2.6f;
      so.NO3[L] = 52;  // 20 mg/kg
      so.NH4[L] = 13;  // 5 mg/kg
      so.SOILT[L] = 16;
    }
    SEASINIT(s);
    DAYLIGHTS(s);
    s.run().CURDAY = t.INIT_DAY;
  }

  void weather(int d, float solar, float tx, float tn) {
    s.wth().JDAY[d] = d;
    s.wth().SOLAR[d] = solar;
    s.wth().TEMPX[d] = tx;
    s.wth().TEMPN[d] = tn;
  }

  // An emerged crop in the given stage, of a leaf area index of about 1.
  void emergedCrop(int32_t stage) {
    s.run().ISTAGE = 7;
    STAGEINIT(s);
    Crop& c = s.crop();
    c.LEAFAREA = 2600;
    c.DEADAREA = 100;
    c.LEAFWT = 12.5f;
    c.STEMWT = 4;
    c.ROOTWT = 5;
    c.LEAFN = 0.6f;
    c.STEMN = 0.15f;
    c.ROOTN = 0.1f;
    c.LAI = 1;
    c.CUMDTT = 40;
    c.DEVINDEX = stage == 1 ? 1.5f : float(stage) + 0.2f;
    c.TINDSUM = stage == 1 ? 100.0f : 310.0f;
    c.TUBIND = stage == 1 ? 0.0f : 1.0f;
    if (stage >= 2) {
      c.TUBRWT = 20;
      c.TUBERN = 0.4f;
    }
    for (int L = 1; L <= 3; ++L) s.soil().RLV[L] = 1;
    s.run().ISTAGE = stage;
    s.run().CURDAY = 180;
  }

  // What OUT1 holds so far.
  std::string out1() {
    units.flushAll();
    return dir.read("OUT1");
  }

  // One day of the crop steps as the daily loop runs them.
  void day() {
    DEVELOP(s);
    if (s.run().STAGECHG == 1) STAGEINIT(s);
    GROWCROP(s);
    s.run().STAGECHG = 0;
    s.run().CURDAY = s.run().CURDAY >= 365 ? 1 : s.run().CURDAY + 1;
  }
};

}  // namespace tv::fixture
