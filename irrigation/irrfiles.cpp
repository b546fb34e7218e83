// The irrigation system file EFFIRR.P (nozzle sizes, distribution of the application,
// uniformity against wind) and the runoff redistribution file RUNOFF.P (shares of the excess
// runoff, ponding order, micro-storage of each sub-field).
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "common/fixed.h"
#include "common/stop.h"
#include "common/textfile.h"
#include "irrigation/irrigation.h"

namespace tv {

namespace {

constexpr const char* kEffOpen = "Problems opening the irrigation efficency file";
constexpr const char* kEffRead = "Problems reading from the irrigation efficency file, Line #";
constexpr const char* kRunOpen = "Problems opening the runoff file";
constexpr const char* kRunRead = "Problems reading from the runoff file, Line #";

// EFFIRR.P line 2: the number of nozzle sizes, the distribution of the application, a spare
// integer; two spare reals and the uniformity coefficients C2, C1, C0.
constexpr fx::Layout kSystem{
    "(3I4,5F8.4)",
    {"NNOZ", "DSTYP", "spare integer", "spare real", "spare real", "C2", "C1", "C0"}};
// EFFIRR.P, one line per nozzle size: pressure, diameter, share of the water.
constexpr fx::Layout kNozzle{
    "(3(2X,F8.4))",
    {{"P", fx::within(0, 10000, "kPa", "not negative, and more than a sprinkler works at")},
     {"D", fx::within(0, 100, "cm", "not negative, and wider than any nozzle")},
     {"S", fx::within(0, 1, "", "a share of the water")}}};
// RUNOFF.P line 2: the shares of the excess runoff that leave the field and enter
// macro-pores, and the share of the sub-fields on which the rest ponds.
constexpr fx::Bounds kFraction = fx::within(0, 1, "", "a fraction");
constexpr fx::Layout kShares{"(3F8.4)",
                             {{"POFF", kFraction}, {"PMACRO", kFraction}, {"PPOND", kFraction}}};
// RUNOFF.P, line k of the sub-fields: the sub-field k-th in the ponding order, and sub-field
// k's surface micro-storage, mm.
constexpr fx::Layout kSubField{
    "(2X,I3,2X,F8.4)",
    {"ORDER", {"MICRO", fx::within(0, 1000, "mm", "not negative, and more than a surface holds")}}};

// The system's reading message for file line `line`, then the line saying what is wrong.
[[noreturn]] void refuse(const char* message, int32_t line, std::string why) {
  fail({fx::Line().A(message).I(line, 5).str(), std::move(why)});
}

// The next line of the file, read by its layout; a missing line, a field that is no number
// and a value outside its bounds are refused.
template <const fx::Layout& L, class... D>
fx::Decoded readLine(std::istream& in, std::string& record, const char* message, const char* file,
                     int32_t line, D&... dest) {
  if (!getRecord(in, record))
    refuse(message, line, fx::Line().A(" ").A(file).A(" line ").I(line, 0).A(" is missing"));
  fx::Decoded r = fx::read<L>(record, {file, line}, dest...);
  if (!r.ok()) refuse(message, line, r.error());
  if (std::string bad = r.outOfBounds(); !bad.empty()) refuse(message, line, std::move(bad));
  return r;
}

}  // namespace

void RDEFFIRR(State& s) {
  constexpr const char* kFile = "EFFIRR.P";
  std::ifstream in(s.DIR / kFile);
  if (!in.is_open()) fail({kEffOpen});
  std::string record;
  if (!getRecord(in, record)) refuse(kEffRead, 1, " EFFIRR.P line 1 (the title) is missing");
  IrrSystem sys;
  readLine<kSystem>(in, record, kEffRead, kFile, 2, sys.NNOZ, sys.DSTYP, sys.SPARE, sys.SPARE1,
                    sys.SPARE2, sys.C2, sys.C1, sys.C0);
  if (sys.NNOZ < 1 || sys.NNOZ > MAXNOZ)
    stop(342, {"Number of Nozzle Sizes Requested Exceeds the",
               fx::Line().A("Maximum Allow.  NNOZ=").I(sys.NNOZ, 0).str()});
  for (int32_t i = 1; i <= sys.NNOZ; ++i)
    readLine<kNozzle>(in, record, kEffRead, kFile, i + 2, sys.P[i], sys.D[i], sys.S[i]);
  s.irr.sys = sys;
}

void RDRUNOFF(State& s) {
  constexpr const char* kFile = "RUNOFF.P";
  std::ifstream in(s.DIR / kFile);
  if (!in.is_open()) fail({kRunOpen});
  std::string record;
  if (!getRecord(in, record)) refuse(kRunRead, 1, " RUNOFF.P line 1 (the title) is missing");
  RunoffSettings set;
  {
    const fx::Decoded r =
        readLine<kShares>(in, record, kRunRead, kFile, 2, set.POFF, set.PMACRO, set.PPOND);
    if (set.POFF + set.PMACRO > 1.0f)
      refuse(kRunRead, 2,
             r.describe(1) + " and POFF add up to " + fx::F(set.POFF + set.PMACRO, 0, 4) +
                 ", more than the whole excess runoff (1)");
  }
  const int32_t n = std::min(s.ik.NUM_FIELDS, NF);  // the start-up checks keep it within NF
  std::vector<int32_t> lineOf(static_cast<size_t>(n) + 1, 0);  // the line naming each sub-field
  for (int32_t k = 1; k <= n; ++k) {
    const int32_t line = k + 2;
    int32_t order = 0;
    float micro = 0;
    const fx::Decoded r = readLine<kSubField>(in, record, kRunRead, kFile, line, order, micro);
    if (order < 1 || order > n)
      refuse(kRunRead, line, r.describe(0) + " is not a sub-field (1 to " + fx::I(n, 0) + ")");
    if (lineOf[static_cast<size_t>(order)] != 0)
      refuse(kRunRead, line,
             r.describe(0) + " is already in the ponding order (line " +
                 fx::I(lineOf[static_cast<size_t>(order)], 0) + ")");
    lineOf[static_cast<size_t>(order)] = line;
    set.ORDER[static_cast<size_t>(k)] = order;
    set.MICRO[static_cast<size_t>(k)] = micro;
  }
  s.irr.roff = set;
}

}  // namespace tv
