// The management and observation files: IRR.P (irrigation schedule), FERT.P (fertiliser
// schedule), STRAW.P (residues left in the soil) and PRE.P (observed post-harvest data).
#include <fstream>
#include <string>

#include "common/fixed.h"
#include "common/stop.h"
#include "common/textfile.h"
#include "input/readers.h"

namespace tv {

namespace {

// The file name right-aligned in 12 columns, as the PRE.P messages show it.
std::string rightAligned12(const std::string& name) {
  return name.size() >= 12 ? name.substr(0, 12) : std::string(12 - name.size(), ' ') + name;
}

}  // namespace

void RDIRR(State& s) {
  DayReal& irr = s.mgt.IRRSCHED;
  irr.fill(0.0f);
  std::ifstream in(s.DIR / "IRR.P");
  if (!in.is_open()) fail({" Problems opening the irrigation file IRR.P (missing or unreadable)"});
  std::string line;
  if (!getRecord(in, line))
    fail({" Problems reading the irrigation file IRR.P: line 1 (the header line) is missing"});

  // Event lines (1X,I3,1X,F4.1): day of year and amount, mm; a day of 0 or less ends the list.
  for (int32_t record = 1;; ++record) {
    int32_t day = 0;
    float amount = 0;
    bool ok = getRecord(in, line);
    if (ok) {
      fx::FieldReader f(line);
      f.X(1);
      day = f.I(3);
      f.X(1);
      amount = f.F(4, 1);
      ok = f.ok();
    }
    if (!ok)
      fail({"", "          Error! FORMAT DATA MISS-MATCH IN Irrigation ",
            "          file execution stopped and fix the file."});
    if (day > NDAYS)
      fail({fx::Line()
                .A(" Bad julian date in irrigation file IRR.P in record#")
                .I(record, 3)
                .A(" (line")
                .I(record + 1, 4)
                .A("): day")
                .I(day, 4)
                .A(" is after day 366")
                .str()});
    if (day <= 0) return;
    irr[day] = amount;
  }
}

void RDFERT(State& s) {
  Management& m = s.mgt;
  m.FERTSCHED.fill(0.0f);
  m.FERTDEP.fill(0.0f);
  m.FERTTYP.fill(0);
  std::ifstream in(s.DIR / "FERT.P");
  if (!in.is_open()) fail({" Problems opening fertilizer data file"});
  std::string line;
  if (!getRecord(in, line)) fail({" Problems reading fertilizer file"});

  // Event lines, read as 19 characters (I4,1X,F5.1,1X,F5.1,1X,I2): day, kg N/ha, placement
  // depth in cm and the fertiliser type; day -1, a negative amount or the end of the file
  // ends the list.
  for (int32_t lineNo = 2; getRecord(in, line); ++lineNo) {
    if (line.size() > 19) line.resize(19);
    fx::FieldReader f(line);
    const int32_t day = f.I(4);
    if (!f.ok()) fail({" Problems reading fertilizer file"});
    if (day == -1) return;
    if (day < 1 || day > NDAYS)
      fail({fx::Line().A(" Bad julian date in fertilizer file in line# ").I(lineNo, 3).str()});
    f.X(1);
    const float amount = f.F(5, 1);
    f.X(1);
    const float depth = f.F(5, 1);
    f.X(1);
    const int32_t type = f.I(2);
    if (!f.ok()) fail({" Problems reading fertilizer file"});
    m.FERTSCHED[day] = amount;
    m.FERTDEP[day] = depth;
    m.FERTTYP[day] = type;
    if (amount < 0) return;  // the day keeps its values; only positive amounts are applied
  }
  if (in.bad()) fail({" Problems reading fertilizer file"});
}

void RDSTRAW(State& s) {
  std::ifstream in(s.DIR / "STRAW.P");
  if (!in.is_open()) fail({" Problems opening soil description file"});
  std::string line;
  if (!getRecord(in, line)) fail({" Problems reading soil description file"});
  // (12X,F5.0,1X,F5.0,1X,F5.0,1X,F5.0,1X,F5.0): columns 1-11 name the treatment.
  fx::FieldReader f(line);
  f.X(12);
  float v[5];
  for (int i = 0; i < 5; ++i) {
    if (i > 0) f.X(1);
    v[i] = f.F(5, 0);
  }
  if (!f.ok()) fail({" Problems reading soil description file"});
  Management& m = s.mgt;
  m.RESIDUE = v[0];
  m.RESDEPTH = v[1];
  m.RESCN = v[2];
  m.ROOTRES = v[3];
  m.ROOTRESCN = v[4];
}

ObservedHarvest readObserved(const State& s) {
  const std::string name = "PRE.P";
  std::ifstream in(s.DIR / name);
  if (!in.is_open()) fail({"Problems opening PRE.P file"});
  const auto ended = [&] {
    fail(
        {"", "          Error! END OF  FILE: " + rightAligned12(name), "           fix the file."});
  };
  const auto mismatch = [&] {
    fail({"", "          Error! FORMAT DATA MISS-MATCH IN FILE: " + rightAligned12(name),
          "           fix the file."});
  };
  ObservedHarvest o;
  std::string line;
  if (!getRecord(in, line)) ended();
  // Line 1 (12X,F7.0,1X,F7.4,1X,F6.0,1X,F4.0,1X,F5.2,1X,F6.0,1X,F6.0,1X,I3,1X,I3): yields,
  // tuber numbers, maximum LAI, biomass, haulm, tuber-growth day and maturity day.
  fx::FieldReader a(line);
  a.X(12);
  o.DRYYLD = a.F(7, 0);
  a.X(1);
  o.FRESHYLD = a.F(7, 4);
  a.X(1);
  o.TUBPERM2 = a.F(6, 0);
  a.X(1);
  o.TUBPERPLANT = a.F(4, 0);
  a.X(1);
  o.MAXLAI = a.F(5, 2);
  a.X(1);
  o.BIOMASS = a.F(6, 0);
  a.X(1);
  o.HAULM = a.F(6, 0);
  a.X(1);
  o.TUBINIT = a.I(3);
  a.X(1);
  o.MATURITY = a.I(3);
  if (!a.ok()) mismatch();

  if (!getRecord(in, line)) ended();
  // Line 2 (F6.2,1X,F5.1,1X,F5.1,1X,F5.1): tuber N %, total, haulm and tuber N uptake.
  fx::FieldReader b(line);
  o.TUBNPCT = b.F(6, 2);
  b.X(1);
  o.TOTN = b.F(5, 1);
  b.X(1);
  o.HAULMN = b.F(5, 1);
  b.X(1);
  o.TUBN = b.F(5, 1);
  if (!b.ok()) mismatch();
  return o;
}

void RDPRE(State& s) { s.mgt.OBSMAT = readObserved(s).MATURITY; }

}  // namespace tv
