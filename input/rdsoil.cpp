// SPROFILE.P: the surface values and the layer stack of the soil profile, one block per
// sub-field, with the consistency check of every layer and the printed profile table.
#include <fstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/fixed.h"
#include "common/stop.h"
#include "common/textfile.h"
#include "common/units.h"
#include "input/readers.h"
#include "output/openout.h"

namespace tv {

namespace {

constexpr size_t kRecordLength = 80;  // soil lines are read as 80 characters

bool nextRecord(std::istream& in, std::string& record) {
  if (!getRecord(in, record)) return false;
  if (record.size() > kRecordLength) record.resize(kRecordLength);
  return true;
}

[[noreturn]] void openingError() { fail({" Problems opening the soil layer file"}); }

[[noreturn]] void readingError(int32_t n, int32_t k) {
  fail({fx::Line().A(" Problems reading from the soil layer file").I(n, 5).I(k, 5).str()});
}

// One layer line: (F6.0,1X,F6.3,1X,F6.3,1X,F6.3,1X,F6.3,1X,F6.3,1X,F5.2,1X,F5.2,1X,F4.1,1X,
// F4.1,1X,F4.1).
struct LayerLine {
  float LAYTHK = 0, LL = 0, DUL = 0, SAT = 0, SW = 0, WR = 0, BULKDEN = 0, OC = 0;
  float NH4PPM = 0, NO3PPM = 0, PH = 0;
};

// The thickness alone (the terminator line carries nothing else); false when not a number.
bool decodeThickness(const std::string& record, float& thk) {
  fx::FieldReader f(record);
  thk = f.F(6, 0);
  return f.ok();
}

bool decodeLayer(const std::string& record, LayerLine& l) {
  fx::FieldReader f(record);
  l.LAYTHK = f.F(6, 0);
  float* v[] = {&l.LL, &l.DUL, &l.SAT, &l.SW, &l.WR};
  for (float* p : v) {
    f.X(1);
    *p = f.F(6, 3);
  }
  f.X(1);
  l.BULKDEN = f.F(5, 2);
  f.X(1);
  l.OC = f.F(5, 2);
  f.X(1);
  l.NH4PPM = f.F(4, 1);
  f.X(1);
  l.NO3PPM = f.F(4, 1);
  f.X(1);
  l.PH = f.F(4, 1);
  return f.ok();
}

// The profile table of the first sub-field's profile.
std::vector<std::string> profileTable(const Soil& so) {
  std::vector<std::string> t;
  t.push_back(fx::Line().A("   SOIL PROFILE DATA [ PEDON: ").A(so.PEDON, 12).A(" ]").str());
  t.push_back(fx::Line()
                  .X(6)
                  .A("SOIL ALBEDO= ")
                  .F(so.SOILALB, 4, 2)
                  .X(2)
                  .A("U=")
                  .F(so.U, 5, 1)
                  .X(2)
                  .A("SWCON=")
                  .F(so.SWCON, 6, 2)
                  .A("   RUNOFF CURVE NO.=")
                  .F(so.CURVENO, 6, 1)
                  .str());
  t.emplace_back();
  t.emplace_back();
  t.push_back(fx::Line()
                  .X(2)
                  .A("DEPTH-CM")
                  .X(5)
                  .A("LO LIM")
                  .X(1)
                  .A("UP LIM")
                  .X(2)
                  .A("SAT SW")
                  .X(1)
                  .A("EXT SW")
                  .X(2)
                  .A("IN SW")
                  .X(4)
                  .A("WR")
                  .X(4)
                  .A("NO3")
                  .X(4)
                  .A("NH4")
                  .str());
  t.push_back(fx::Line().X(60).A("---mg/kg---").str());

  float top = 0;
  float sumLL = 0, sumDUL = 0, sumSAT = 0, sumEXT = 0, sumSW = 0, sumNO3 = 0, sumNH4 = 0;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    const float thk = so.LAYTHK[L];
    const float bottom = top + thk;
    const float ext = so.DUL[L] - so.LL[L];
    t.push_back(fx::Line()
                    .X(1)
                    .F(top, 5, 0)
                    .A("-")
                    .F(bottom, 5, 0)
                    .F(so.LL[L], 9, 3)
                    .X(1)
                    .X(1)
                    .F(so.DUL[L], 6, 3)
                    .X(1)
                    .F(so.SAT[L], 6, 3)
                    .X(1)
                    .F(ext, 6, 3)
                    .X(1)
                    .F(so.SW[L], 6, 3)
                    .X(1)
                    .X(1)
                    .F(so.WR[L], 6, 3)
                    .F(so.NO3PPM[L], 7, 1)
                    .F(so.NH4PPM[L], 7, 1)
                    .str());
    sumLL += so.LL[L] * thk;
    sumDUL += so.DUL[L] * thk;
    sumSAT += so.SAT[L] * thk;
    sumEXT += ext * thk;
    sumSW += so.SW[L] * thk;
    // mg/kg x g/cm3 x cm x 0.1 = kg/ha
    sumNO3 += so.NO3PPM[L] * so.BULKDEN[L] * thk * 0.1f;
    sumNH4 += so.NH4PPM[L] * so.BULKDEN[L] * thk * 0.1f;
    top = bottom;
  }
  t.emplace_back();
  t.push_back(fx::Line()
                  .A("  T 0.-")
                  .F(so.PROFDEPTH, 5, 0)
                  .F(sumLL, 9, 1)
                  .X(1)
                  .X(1)
                  .F(sumDUL, 6, 1)
                  .X(1)
                  .F(sumSAT, 6, 1)
                  .X(1)
                  .F(sumEXT, 6, 1)
                  .X(1)
                  .F(sumSW, 6, 1)
                  .F(sumNO3, 14, 0)
                  .A("*")
                  .F(sumNH4, 7, 0)
                  .A("*")
                  .str());
  t.emplace_back();
  t.push_back("  * NOTE: Units are in kg / hectare. ");
  return t;
}

void printProfile(State& s) {
  for (const std::string& line : profileTable(s.soil())) {
    s.units->write(unit::OUT1, line);
    if (s.ik.SCROUT == 1) s.con->line(line);
  }
  if (s.ik.SCROUT == 1 && s.ik.BATCH == 0) s.con->pause();
}

// First sub-field: the whole profile, closed by a line of thickness 0 or less.
void readFirstProfile(State& s, std::istream& in) {
  Soil& so = s.soil();
  std::string record;
  if (!nextRecord(in, record)) openingError();
  {
    fx::FieldReader f(record);  // (4X,A12)
    f.X(4);
    so.PEDON = f.A(12);
  }
  if (!nextRecord(in, record)) openingError();
  {
    // (F6.2,1X,F5.2,1X,F6.2,1X,F6.2,1X,F5.1,1X,F5.1,1X,F5.3,1X,E9.2,1X,F6.1,1X,F5.2,1X,F5.2,
    //  1X,F4.2); fields 8, 9, 10 and 12 are not used by the model.
    fx::FieldReader f(record);
    const float alb = f.F(6, 2);
    f.X(1);
    const float u = f.F(5, 2);
    f.X(1);
    const float swcon = f.F(6, 2);
    f.X(1);
    const float cn = f.F(6, 2);
    f.X(1);
    const float tav = f.F(5, 1);
    f.X(1);
    const float tamp = f.F(5, 1);
    f.X(1);
    const float minfac = f.F(5, 3);
    f.X(1);
    f.F(9, 2);
    f.X(1);
    f.F(6, 1);
    f.X(1);
    f.F(5, 2);
    f.X(1);
    const float uptk = f.F(5, 2);
    f.X(1);
    f.F(4, 2);
    if (!f.ok()) openingError();
    so.SOILALB = alb;
    so.U = u;
    so.SWCON = swcon;
    so.CURVENO = cn;
    so.TAIRAV = tav;
    so.TAIRAMP = tamp;
    so.MINFAC = minfac;
    so.UPTKMAX = uptk;
  }

  float depth = 0;
  for (int32_t n = 1;; ++n) {
    if (!nextRecord(in, record)) readingError(n, 1);
    float thk = 0;
    if (!decodeThickness(record, thk)) readingError(n, 1);
    if (thk <= 0) {
      // A profile needs at least one layer: every soil process divides by layer values.
      if (n == 1) readingError(n, 1);
      so.NLAYERS = n - 1;
      so.PROFDEPTH = depth;
      break;
    }
    if (n > MAXLAYERS)
      stop(689, {fx::Line()
                     .A("Number of soil layers requested exceeds limits of this program")
                     .I(n, 5)
                     .I(MAXLAYERS, 5)
                     .str()});
    LayerLine l;
    if (!decodeLayer(record, l)) readingError(n, 1);
    CHKLAYER(n, l.SW, l.LL, l.DUL, l.SAT, l.PH);
    so.LAYTHK[n] = l.LAYTHK;
    so.LL[n] = l.LL;
    so.DUL[n] = l.DUL;
    so.SAT[n] = l.SAT;
    so.SW[n] = l.SW;
    so.WR[n] = l.WR;
    so.BULKDEN[n] = l.BULKDEN;
    so.OC[n] = l.OC;
    so.NH4PPM[n] = l.NH4PPM;
    so.NO3PPM[n] = l.NO3PPM;
    so.PH[n] = l.PH;
    depth += l.LAYTHK;
  }
  if (s.ik.KAVRIL > 0) printProfile(s);
}

// A further sub-field: its drainage coefficient and the water limits, bulk density, organic
// carbon and pH of each layer of the first profile's stack; thickness, root weighting and
// the initial mineral nitrogen stay those of the first profile.
void readFurtherProfile(State& s, std::istream& in, int32_t k) {
  Soil& so = s.soil();
  std::string record;
  if (!nextRecord(in, record)) openingError();  // identification line
  if (!nextRecord(in, record)) openingError();
  {
    fx::FieldReader f(record);  // (13X,F6.2)
    f.X(13);
    const float swcon = f.F(6, 2);
    if (!f.ok()) openingError();
    so.SWCON = swcon;
  }
  for (int32_t n = 1; n <= so.NLAYERS; ++n) {
    LayerLine l;
    if (!nextRecord(in, record) || !decodeLayer(record, l) || l.LAYTHK <= 0) readingError(n, k);
    CHKLAYER(n, l.SW, l.LL, l.DUL, l.SAT, l.PH);
    so.LL[n] = l.LL;
    so.DUL[n] = l.DUL;
    so.SAT[n] = l.SAT;
    so.SW[n] = l.SW;
    so.BULKDEN[n] = l.BULKDEN;
    so.OC[n] = l.OC;
    so.PH[n] = l.PH;
  }
  if (!nextRecord(in, record)) readingError(so.NLAYERS + 1, k);
  float thk = 0;
  if (!decodeThickness(record, thk)) openingError();
}

}  // namespace

void CHKLAYER(int32_t layer, float SW, float LL, float DUL, float SAT, float PH) {
  if (!(SW >= LL && DUL > LL && SAT > DUL && SW <= SAT))
    fail({fx::Line()
              .A(" Soil data is inconsistant in layer #")
              .I(layer, 2)
              .A("SW,LL,DUL,SAT ")
              .X(1)
              .F(SW, 4, 1)
              .X(1)
              .F(LL, 4, 1)
              .X(1)
              .F(DUL, 4, 1)
              .X(1)
              .F(SAT, 4, 1)
              .str()});
  if (PH > 14.0f)
    fail({fx::Line()
              .A(" Soil data is inconsistant in layer #")
              .I(layer, 2)
              .A(" PH=")
              .F(PH, 4, 1)
              .str()});
}

void RDSOIL(State& s, int32_t k) {
  std::shared_ptr<std::istream>& file = s.files.SPROFILE;
  if (k == 1) {
    auto in = std::make_shared<std::ifstream>(s.DIR / "SPROFILE.P");
    if (!in->is_open()) openingError();
    file = in;
    readFirstProfile(s, *file);
  } else {
    // The blocks of further sub-fields follow the first profile in the same open file.
    if (!file) fail({" SPROFILE.P: sub-field " + fx::I(k, 0) + " read before sub-field 1"});
    readFurtherProfile(s, *file, k);
  }
  if (k >= s.ik.NUM_FIELDS) file.reset();
}

}  // namespace tv
