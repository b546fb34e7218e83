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

// The system's reading message for file line `line`, then a line of ours saying what is wrong.
[[noreturn]] void refuse(const char* message, const char* file, int32_t line,
                         const std::string& why) {
  fail({fx::Line().A(message).I(line, 5).str(),
        fx::Line().A(" ").A(file).A(" line ").I(line, 0).A(", ").A(why).str()});
}

// Reads the next line of the file; a missing line is refused.
fx::FieldReader nextLine(std::istream& in, std::string& record, const char* message,
                         const char* file, int32_t line) {
  if (!getRecord(in, record)) refuse(message, file, line, "the line is missing");
  return fx::FieldReader(record);
}

void checkRead(const fx::FieldReader& f, const char* message, const char* file, int32_t line) {
  if (!f.ok()) refuse(message, file, line, f.error());
}

}  // namespace

void RDEFFIRR(State& s) {
  constexpr const char* kFile = "EFFIRR.P";
  std::ifstream in(s.DIR / kFile);
  if (!in.is_open()) fail({kEffOpen});
  std::string record;
  if (!getRecord(in, record)) refuse(kEffRead, kFile, 1, "the title line is missing");
  IrrSystem sys;
  {
    // (3I4, 5F8.4): NNOZ, DSTYP, a spare integer; two spare reals, C2, C1, C0.
    fx::FieldReader f = nextLine(in, record, kEffRead, kFile, 2);
    sys.NNOZ = f.I(4);
    sys.DSTYP = f.I(4);
    sys.SPARE = f.I(4);
    sys.SPARE1 = f.F(8, 4);
    sys.SPARE2 = f.F(8, 4);
    sys.C2 = f.F(8, 4);
    sys.C1 = f.F(8, 4);
    sys.C0 = f.F(8, 4);
    checkRead(f, kEffRead, kFile, 2);
  }
  if (sys.NNOZ < 1 || sys.NNOZ > MAXNOZ)
    stop(342, {"Number of Nozzle Sizes Requested Exceeds the",
               fx::Line().A("Maximum Allow.  NNOZ=").I(sys.NNOZ, 0).str()});
  // One line per nozzle size, (3(2X,F8.4)): pressure in kPa, diameter in cm, share.
  for (int32_t i = 1; i <= sys.NNOZ; ++i) {
    const int32_t line = i + 2;
    fx::FieldReader f = nextLine(in, record, kEffRead, kFile, line);
    f.X(2);
    sys.P[i] = f.F(8, 4);
    f.X(2);
    sys.D[i] = f.F(8, 4);
    f.X(2);
    sys.S[i] = f.F(8, 4);
    checkRead(f, kEffRead, kFile, line);
  }
  s.irr.sys = sys;
}

void RDRUNOFF(State& s) {
  constexpr const char* kFile = "RUNOFF.P";
  std::ifstream in(s.DIR / kFile);
  if (!in.is_open()) fail({kRunOpen});
  std::string record;
  if (!getRecord(in, record)) refuse(kRunRead, kFile, 1, "the title line is missing");
  RunoffSettings set;
  {
    // (3F8.4): POFF, PMACRO, PPOND.
    fx::FieldReader f = nextLine(in, record, kRunRead, kFile, 2);
    set.POFF = f.F(8, 4);
    set.PMACRO = f.F(8, 4);
    set.PPOND = f.F(8, 4);
    checkRead(f, kRunRead, kFile, 2);
    const std::pair<const char*, float> shares[] = {
        {"POFF", set.POFF}, {"PMACRO", set.PMACRO}, {"PPOND", set.PPOND}};
    for (const auto& [name, v] : shares)
      if (!(v >= 0.0f && v <= 1.0f))
        refuse(kRunRead, kFile, 2,
               std::string(name) + " = " + fx::F(v, 0, 4) + " is not a fraction (0 to 1)");
    if (set.POFF + set.PMACRO > 1.0f)
      refuse(kRunRead, kFile, 2,
             "POFF + PMACRO = " + fx::F(set.POFF + set.PMACRO, 0, 4) +
                 " is more than the whole excess (1)");
  }
  // One line per sub-field, (2X,I3,2X,F8.4): the k-th sub-field of the ponding order and the
  // micro-storage of sub-field k, mm.
  const int32_t n = std::min(s.ik.NUM_FIELDS, NF);  // the start-up checks keep it within NF
  std::vector<int32_t> lineOf(static_cast<size_t>(n) + 1, 0);  // line naming each sub-field
  for (int32_t k = 1; k <= n; ++k) {
    const int32_t line = k + 2;
    fx::FieldReader f = nextLine(in, record, kRunRead, kFile, line);
    f.X(2);
    const int32_t order = f.I(3);
    f.X(2);
    const float micro = f.F(8, 4);
    checkRead(f, kRunRead, kFile, line);
    if (order < 1 || order > n)
      refuse(kRunRead, kFile, line,
             "ORDER = " + fx::I(order, 0) + " is not a sub-field (1 to " + fx::I(n, 0) + ")");
    if (lineOf[static_cast<size_t>(order)] != 0)
      refuse(kRunRead, kFile, line,
             "ORDER = " + fx::I(order, 0) + " is already in the ponding order (line " +
                 fx::I(lineOf[static_cast<size_t>(order)], 0) + ")");
    if (!(micro >= 0.0f))
      refuse(kRunRead, kFile, line,
             "MICRO = " + fx::F(micro, 0, 4) + " mm: a micro-storage cannot be negative");
    lineOf[static_cast<size_t>(order)] = line;
    set.ORDER[static_cast<size_t>(k)] = order;
    set.MICRO[static_cast<size_t>(k)] = micro;
  }
  s.irr.roff = set;
}

}  // namespace tv
