// PARM.P, the treatment record, and GENETICS.P, the cultivar coefficients.
#include <fstream>
#include <string>

#include "common/fixed.h"
#include "common/stop.h"
#include "common/textfile.h"
#include "input/readers.h"

namespace tv {

namespace {

// PARM.P line 2, the treatment record; fields 4, 7 to 10 and 14 belong to the treatment but
// not to the model.
// The bounds of the values the model uses hold what a field can have, with their reasons.
constexpr fx::Layout kTreatment{
    "(I4,1X,I3,1X,F6.2,1X,F6.3,1X,F5.2,1X,I2,1X,I2,1X,F6.2,1X,F5.2,1X,F6.1,1X,F6.2,1X,F4.1,1X,"
    "I3,I3)",
    {"INIT_DAY",
     "SOWING_DAY",
     {"PLANTS", fx::above(0, 100, "plants/m2", "a crop has plants, and no field holds more")},
     "",
     {"SEED_DEPTH", fx::within(0, 100, "cm", "deeper than any planting")},
     "IIRR",
     "",
     "",
     "",
     "",
     {"SEED_WEIGHT", fx::within(0, 2000, "g/plant", "heavier than any seed tuber")},
     {"SPROUT_LENGTH", fx::within(0, 1000, "mm", "longer than any sprout")},
     {"EMERGENCE_DAY",
      fx::within(0, 366, "", "a day of the year, or 0 when emergence is simulated")},
     ""}};

// GENETICS.P, its one line: 20 columns naming the cultivar, then the coefficients with no
// separators between them.
// Every coefficient lies far inside 0 to 10000 for any cultivar (A7, the photoperiod
// sensitivity, takes either sign); the system's own checks of G2 to A10 come first.
constexpr fx::Bounds kCoefficient = fx::within(0, 10000, "", "far beyond any cultivar");
constexpr fx::Layout kCultivar{"(20X,2F6.1,F5.2,F6.1,F5.1,F5.2,8F5.1)",
                               {{"G2", kCoefficient},
                                {"G3", kCoefficient},
                                {"G4", kCoefficient},
                                {"TUBER_DEMAND", kCoefficient},
                                {"A1", kCoefficient},
                                {"A2", kCoefficient},
                                {"A3", kCoefficient},
                                {"A4", kCoefficient},
                                {"A5", kCoefficient},
                                {"A6", kCoefficient},
                                {"A7", fx::within(-10000, 10000, "", "far beyond any cultivar")},
                                {"A8", kCoefficient},
                                {"A9", kCoefficient},
                                {"A10", kCoefficient}}};

// A day of the year that a season can start or plant on.
void checkDay(const fx::Decoded& r, int field, int32_t day) {
  if (day >= 1 && day <= NDAYS) return;
  fail({" Problems reading from the parameter file",
        r.describe(field) + " is not a day of the year (1 to 366)"});
}

}  // namespace

void RDPARM(State& s) {
  std::ifstream in(s.DIR / "PARM.P");
  std::string line;
  // Line 1 is a header that names the treatment; only its presence matters.
  if (!in.is_open() || !getRecord(in, line)) fail({" Problems opening the parameter file"});
  if (!getRecord(in, line)) fail({" Problems reading from the parameter file"});

  Treatment t;
  const fx::Decoded r =
      fx::read<kTreatment>(line, {"PARM.P", 2}, t.INIT_DAY, t.SOWING_DAY, t.PLANTS, fx::skip,
                           t.SEED_DEPTH, t.TRT_IIRR, fx::skip, fx::skip, fx::skip, fx::skip,
                           t.SEED_WEIGHT, t.SPROUT_LENGTH, t.EMERGENCE_DAY, fx::skip);
  if (!r.ok()) fail({" Problems reading from the parameter file", r.error()});
  // The season starts on INIT_DAY and the crop is planted on SOWING_DAY: a blank or
  // impossible day would otherwise surface much later as a fault of the daily loop.
  checkDay(r, 0, t.INIT_DAY);
  checkDay(r, 1, t.SOWING_DAY);
  r.requireBounds();
  s.trt = t;
}

void RDGENET(State& s) {
  std::ifstream in(s.DIR / "GENETICS.P");
  if (!in.is_open())
    fail({" Problems opening the genetics file GENETICS.P (missing or unreadable)"});
  std::string line;
  if (!getRecord(in, line)) fail({"", " Error! IN GENETICS FILE. Fix the file."});

  Cultivar g;
  const fx::Decoded r =
      fx::read<kCultivar>(line, {"GENETICS.P", 1}, g.G2, g.G3, g.G4, g.TUBER_DEMAND, g.A1, g.A2,
                          g.A3, g.A4, g.A5, g.A6, g.A7, g.A8, g.A9, g.A10);
  if (!r.ok()) fail({"", " Error! IN GENETICS FILE. Fix the file.", r.error()});

  // Coefficients that divide or scale growth and tuber induction must be positive; A7, the
  // photoperiod sensitivity, may take either sign.
  if (!(g.G3 > 0 && g.G2 > 0 && g.G4 > 0)) stop(561, {" Variables G2, G3, or G4 is (are) <= 0.0"});
  if (!(g.A1 > 0 && g.A2 > 0 && g.A3 > 0 && g.A4 > 0))
    stop(562, {" Variables A1, A2, A3, or A4 is (are) <= 0.0"});
  if (!(g.A5 > 0 && g.A6 > 0 && g.A8 > 0 && g.A9 > 0 && g.A10 > 0))
    stop(563, {" Variables A5, A6, A8, A9, or A10 is (are) <= 0.0"});
  r.requireBounds();
  s.gen = g;
}

}  // namespace tv
