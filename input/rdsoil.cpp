// SPROFILE.P: the surface values and the layer stack of the soil profile, one block per
// sub-field, with the consistency check of every layer and the printed profile table.
#include <fstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/fixed.h"
#include "common/outfile.h"
#include "common/stop.h"
#include "common/textfile.h"
#include "common/units.h"
#include "input/readers.h"

namespace tv {

namespace {

// The longest line formats here fit within this cut: the surface-value line ends at column 78 and
// a layer line at column 68, so text beyond column 80 is ignored.
constexpr size_t kRecordLength = 80;  // soil lines are read as 80 characters

// Returns false when no record could be read; each caller turns that into its own message. Longer
// lines are cut, shorter ones are passed on at their own length.
bool nextRecord(std::istream& in, std::string& record) {
  if (!getRecord(in, record)) return false;
  if (record.size() > kRecordLength) record.resize(kRecordLength);
  return true;
}

// Line 1 of a profile block: the pedon name after 4 columns.
constexpr fx::Layout kIdentification{"(4X,A12)", {"PEDON"}};

// Line 2, the surface values; fields 8, 9, 10 and 12 are not used by the model, and
// UPTKMAX is replaced before use: those have no bounds.
constexpr fx::Bounds kSwcon = fx::within(0, 1, "per day", "a fraction of the water");
constexpr fx::Layout kSurface{
    "(F6.2,1X,F5.2,1X,F6.2,1X,F6.2,2(1X,F5.1),1X,F5.3,1X,E9.2,1X,F6.1,2(1X,F5.2),1X,F4.2)",
    {{"SOILALB", fx::within(0, 1, "", "a fraction of the light")},
     {"U", fx::within(0, 100, "mm", "more than any soil evaporates in its first stage")},
     {"SWCON", kSwcon},
     {"CURVENO", fx::above(0, 100, "", "the scale of runoff curve numbers")},
     {"TAIRAV", fx::within(-60, 60, "C", "beyond any climate (-9 takes the weather's)")},
     {"TAIRAMP", fx::within(0, 100, "C", "beyond any climate")},
     {"MINFAC", fx::within(0, 100, "", "a factor of the mineralisation rate")},
     "",
     "",
     "",
     "UPTKMAX",
     ""}};

// The surface line of a further sub-field's block: only its drainage coefficient is taken.
constexpr fx::Layout kFurtherSurface{"(13X,F6.2)", {{"SWCON", kSwcon}}};

// A layer line; a thickness of 0 or less ends the layer stack.
constexpr fx::Bounds kWater = fx::within(0, 1, "cm3/cm3", "a fraction of the soil's volume");
constexpr fx::Bounds kMineralN = fx::within(0, 10000, "mg/kg", "a percent of the soil's weight");
constexpr fx::Layout kLayer{
    "(F6.0,5(1X,F6.3),2(1X,F5.2),3(1X,F4.1))",
    {{"LAYTHK", fx::above(0, 500, "cm", "thicker than any soil layer")},
     {"LL", kWater},
     {"DUL", kWater},
     {"SAT", kWater},
     {"SW", kWater},
     {"WR", fx::within(0, 1, "", "a weighting")},
     {"BULKDEN", fx::within(0.1f, 2.65f, "g/cm3", "lighter than peat or denser than quartz")},
     {"OC", fx::within(0, 100, "%", "a percentage")},
     {"NH4PPM", kMineralN},
     {"NO3PPM", kMineralN},
     {"PH", fx::within(0, 14, "", "the pH scale")}}};
constexpr int kThickness = 0, kLl = 1, kDul = 2, kSat = 3, kSw = 4, kPh = 10;

[[noreturn]] void readingError(int32_t n, int32_t k, const fx::Decoded* r = nullptr) {
  std::vector<std::string> lines{
      fx::Line().A(" Problems reading from the soil layer file").I(n, 5).I(k, 5).str()};
  if (r != nullptr && !r->ok()) lines.push_back(r->error());
  fail(std::move(lines));
}

[[noreturn]] void openingError(const fx::Decoded* r = nullptr) {
  std::vector<std::string> lines{" Problems opening the soil layer file"};
  if (r != nullptr && !r->ok()) lines.push_back(r->error());
  fail(std::move(lines));
}

// One layer line: (F6.0,1X,F6.3,1X,F6.3,1X,F6.3,1X,F6.3,1X,F6.3,1X,F5.2,1X,F5.2,1X,F4.1,1X,
// F4.1,1X,F4.1).
struct LayerLine {
  float LAYTHK = 0, LL = 0, DUL = 0, SAT = 0, SW = 0, WR = 0, BULKDEN = 0, OC = 0;
  float NH4PPM = 0, NO3PPM = 0, PH = 0;
};

fx::Decoded decodeLayer(const std::string& record, int32_t line, LayerLine& l) {
  return fx::read<kLayer>(record, {"SPROFILE.P", line}, l.LAYTHK, l.LL, l.DUL, l.SAT, l.SW, l.WR,
                          l.BULKDEN, l.OC, l.NH4PPM, l.NO3PPM, l.PH);
}

// The file line of the first line of sub-field k's block (k >= 2): the first profile takes
// its two head lines, its layer lines and its terminator; every further block as many.
int32_t blockLine(const Soil& so, int32_t k) { return 1 + (k - 1) * (so.NLAYERS + 3); }

// The lines of the printed profile table.
constexpr fx::Layout kTitle{"('   SOIL PROFILE DATA [ PEDON: ',A12,' ]')"};
constexpr fx::Layout kSurfaceLine{
    "(6X,'SOIL ALBEDO= ',F4.2,2X,'U=',F5.1,2X,'SWCON=',F6.2,'   RUNOFF CURVE NO.=',F6.1)"};
constexpr fx::Layout kColumns{
    "(2X,'DEPTH-CM',5X,'LO LIM',1X,'UP LIM',2X,'SAT SW',1X,'EXT SW',2X,'IN SW',4X,'WR',4X,"
    "'NO3',4X,'NH4')"};
constexpr fx::Layout kUnits{"(60X,'---mg/kg---')"};
// Top and bottom depth, LL, DUL, SAT, extractable water, SW, WR, NO3PPM and NH4PPM.
constexpr fx::Layout kLayerRow{"(1X,F5.0,'-',F5.0,F9.3,1X,4(1X,F6.3),2X,F6.3,2F7.1)"};
// Profile depth, then the sums of LL, DUL, SAT, extractable water and SW, cm of water, and
// the profile's nitrate and ammonium, kg/ha.
constexpr fx::Layout kTotals{"('  T 0.-',F5.0,F9.1,1X,4(1X,F6.1),F14.0,'*',F7.0,'*')"};

// The profile table of the first sub-field's profile.
std::vector<std::string> profileTable(const Soil& so) {
  std::vector<std::string> t;
  t.push_back(fx::record<kTitle>(so.PEDON));
  t.push_back(fx::record<kSurfaceLine>(so.SOILALB, so.U, so.SWCON, so.CURVENO));
  t.emplace_back();
  t.emplace_back();
  t.push_back(fx::record<kColumns>());
  t.push_back(fx::record<kUnits>());

  float top = 0;
  float sumLL = 0, sumDUL = 0, sumSAT = 0, sumEXT = 0, sumSW = 0, sumNO3 = 0, sumNH4 = 0;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    const float thk = so.LAYTHK[L];
    const float bottom = top + thk;
    const float ext = so.DUL[L] - so.LL[L];
    t.push_back(fx::record<kLayerRow>(top, bottom, so.LL[L], so.DUL[L], so.SAT[L], ext, so.SW[L],
                                      so.WR[L], so.NO3PPM[L], so.NH4PPM[L]));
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
  t.push_back(
      fx::record<kTotals>(so.PROFDEPTH, sumLL, sumDUL, sumSAT, sumEXT, sumSW, sumNO3, sumNH4));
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
  fx::read<kIdentification>(record, {"SPROFILE.P", 1}, so.PEDON);
  if (!nextRecord(in, record)) openingError();
  {
    float alb = 0, u = 0, swcon = 0, cn = 0, tav = 0, tamp = 0, minfac = 0, uptk = 0;
    const fx::Decoded r =
        fx::read<kSurface>(record, {"SPROFILE.P", 2}, alb, u, swcon, cn, tav, tamp, minfac,
                           fx::skip, fx::skip, fx::skip, uptk, fx::skip);
    if (!r.ok()) openingError(&r);
    r.requireBounds();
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
    LayerLine l;
    const fx::Decoded r = decodeLayer(record, 2 + n, l);
    if (!r.ok() && r.badField() == kThickness) readingError(n, 1, &r);
    if (l.LAYTHK <= 0) {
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
    if (!r.ok()) readingError(n, 1, &r);
    CHKLAYER(n, l.SW, l.LL, l.DUL, l.SAT, l.PH, &r);
    r.requireBounds();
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
  const int32_t head = blockLine(so, k);
  std::string record;
  if (!nextRecord(in, record)) openingError();  // identification line
  if (!nextRecord(in, record)) openingError();
  {
    float swcon = 0;
    const fx::Decoded r = fx::read<kFurtherSurface>(record, {"SPROFILE.P", head + 1}, swcon);
    if (!r.ok()) openingError(&r);
    r.requireBounds();
    so.SWCON = swcon;
  }
  for (int32_t n = 1; n <= so.NLAYERS; ++n) {
    if (!nextRecord(in, record)) readingError(n, k);
    LayerLine l;
    const fx::Decoded r = decodeLayer(record, head + 1 + n, l);
    if (!r.ok()) readingError(n, k, &r);
    if (l.LAYTHK <= 0) readingError(n, k);
    CHKLAYER(n, l.SW, l.LL, l.DUL, l.SAT, l.PH, &r);
    r.requireBounds();
    so.LL[n] = l.LL;
    so.DUL[n] = l.DUL;
    so.SAT[n] = l.SAT;
    so.SW[n] = l.SW;
    so.BULKDEN[n] = l.BULKDEN;
    so.OC[n] = l.OC;
    so.PH[n] = l.PH;
  }
  if (!nextRecord(in, record)) readingError(so.NLAYERS + 1, k);
  LayerLine l;
  const fx::Decoded r = decodeLayer(record, head + 2 + so.NLAYERS, l);
  if (!r.ok() && r.badField() == kThickness) openingError(&r);
}

}  // namespace

// The layer check's messages: the layer, then its values, each after one blank.
constexpr fx::Layout kInconsistent{
    "(' Soil data is inconsistant in layer #',I2,'SW,LL,DUL,SAT ',4(1X,F4.1))"};
constexpr fx::Layout kBadPh{"(' Soil data is inconsistant in layer #',I2,' PH=',F4.1)"};

void CHKLAYER(int32_t layer, float SW, float LL, float DUL, float SAT, float PH,
              const fx::Decoded* line) {
  std::vector<std::string> lines;
  if (!(SW >= LL && DUL > LL && SAT > DUL && SW <= SAT)) {
    lines.push_back(fx::record<kInconsistent>(layer, SW, LL, DUL, SAT));
    if (line != nullptr)
      lines.push_back(line->describe(kSw) + ", LL: " + line->columns(kLl) +
                      ", DUL: " + line->columns(kDul) + ", SAT: " + line->columns(kSat));
  } else if (PH > 14.0f) {
    lines.push_back(fx::record<kBadPh>(layer, PH));
    if (line != nullptr) lines.push_back(line->describe(kPh) + " is above 14");
  } else {
    return;
  }
  fail(std::move(lines));
}

// Call with k = 1 first and then in ascending order, because the blocks are read one after another
// from a single stream held in the state between calls. k is not used to find a block, only to
// choose the reader, to word messages and to tell when the last sub-field is done.
void RDSOIL(State& s, int32_t k) {
  std::shared_ptr<std::istream>& file = s.files.SPROFILE;
  if (k == 1) {
    auto in = std::make_shared<std::ifstream>(s.DIR / "SPROFILE.P");
    if (!in->is_open()) openingError();
    // Stored only once the open has succeeded; a repeated call with k = 1 replaces the stream and
    // starts again at the top of the file.
    file = in;
    readFirstProfile(s, *file);
  } else {
    // The blocks of further sub-fields follow the first profile in the same open file.
    if (!file) fail({" SPROFILE.P: sub-field " + fx::I(k, 0) + " read before sub-field 1"});
    readFurtherProfile(s, *file, k);
  }
  // Releases the stream after the last sub-field. With NUM_FIELDS = 1 that is right after the
  // first profile; with 3 it stays open through k = 2.
  if (k >= s.ik.NUM_FIELDS) file.reset();
}

}  // namespace tv
