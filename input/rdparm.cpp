// PARM.P, the treatment record, and GENETICS.P, the cultivar coefficients.
#include <fstream>
#include <string>

#include "common/fixed.h"
#include "common/stop.h"
#include "common/textfile.h"
#include "input/readers.h"

namespace tv {

namespace {

// A day of the year that a season can start or plant on.
void checkDay(const char* name, const char* columns, int32_t day) {
  if (day >= 1 && day <= NDAYS) return;
  fail({" Problems reading from the parameter file", fx::Line()
                                                         .A(" PARM.P line 2: ")
                                                         .A(name)
                                                         .A(" (columns ")
                                                         .A(columns)
                                                         .A(") =")
                                                         .I(day, 5)
                                                         .A(" is not a day of the year (1 to 366)")
                                                         .str()});
}

}  // namespace

void RDPARM(State& s) {
  std::ifstream in(s.DIR / "PARM.P");
  std::string line;
  // Line 1 is a header that names the treatment; only its presence matters.
  if (!in.is_open() || !getRecord(in, line)) fail({" Problems opening the parameter file"});
  if (!getRecord(in, line)) fail({" Problems reading from the parameter file"});

  // (I4,1X,I3,1X,F6.2,1X,F6.3,1X,F5.2,1X,I2,1X,I2,1X,F6.2,1X,F5.2,1X,F6.1,1X,F6.2,1X,F4.1,1X,
  //  I3,I3); fields 4 and 7 to 10 and 14 belong to the treatment but not to the model.
  fx::FieldReader f(line);
  Treatment t;
  t.INIT_DAY = f.I(4);
  f.X(1);
  t.SOWING_DAY = f.I(3);
  f.X(1);
  t.PLANTS = f.F(6, 2);
  f.X(1);
  f.F(6, 3);
  f.X(1);
  t.SEED_DEPTH = f.F(5, 2);
  f.X(1);
  t.TRT_IIRR = f.I(2);
  f.X(1);
  f.I(2);
  f.X(1);
  f.F(6, 2);
  f.X(1);
  f.F(5, 2);
  f.X(1);
  f.F(6, 1);
  f.X(1);
  t.SEED_WEIGHT = f.F(6, 2);
  f.X(1);
  t.SPROUT_LENGTH = f.F(4, 1);
  f.X(1);
  t.EMERGENCE_DAY = f.I(3);
  f.I(3);
  if (!f.ok()) fail({" Problems reading from the parameter file"});
  // The season starts on INIT_DAY and the crop is planted on SOWING_DAY: a blank or
  // impossible day would otherwise surface much later as a fault of the daily loop.
  checkDay("INIT_DAY", "1-4", t.INIT_DAY);
  checkDay("SOWING_DAY", "6-8", t.SOWING_DAY);
  s.trt = t;
}

void RDGENET(State& s) {
  std::ifstream in(s.DIR / "GENETICS.P");
  if (!in.is_open())
    fail({" Problems opening the genetics file GENETICS.P (missing or unreadable)"});
  std::string line;
  const auto bad = [] { fail({"", " Error! IN GENETICS FILE. Fix the file."}); };
  if (!getRecord(in, line)) bad();

  // (20X,F6.1,F6.1,F5.2,F6.1,F5.1,F5.2,8F5.1): no separators between the fields.
  fx::FieldReader f(line);
  Cultivar g;
  f.X(20);
  g.G2 = f.F(6, 1);
  g.G3 = f.F(6, 1);
  g.G4 = f.F(5, 2);
  g.TUBER_DEMAND = f.F(6, 1);
  g.A1 = f.F(5, 1);
  g.A2 = f.F(5, 2);
  float* a[] = {&g.A3, &g.A4, &g.A5, &g.A6, &g.A7, &g.A8, &g.A9, &g.A10};
  for (float* v : a) *v = f.F(5, 1);
  if (!f.ok()) bad();

  // Coefficients that divide or scale growth and tuber induction must be positive; A7, the
  // photoperiod sensitivity, may take either sign.
  if (!(g.G3 > 0 && g.G2 > 0 && g.G4 > 0)) stop(561, {" Variables G2, G3, or G4 is (are) <= 0.0"});
  if (!(g.A1 > 0 && g.A2 > 0 && g.A3 > 0 && g.A4 > 0))
    stop(562, {" Variables A1, A2, A3, or A4 is (are) <= 0.0"});
  if (!(g.A5 > 0 && g.A6 > 0 && g.A8 > 0 && g.A9 > 0 && g.A10 > 0))
    stop(563, {" Variables A5, A6, A8, A9, or A10 is (are) <= 0.0"});
  s.gen = g;
}

}  // namespace tv
