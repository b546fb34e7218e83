// The management and observation files: IRR.P (irrigation schedule), FERT.P (fertiliser
// schedule), STRAW.P (residues left in the soil) and PRE.P (observed post-harvest data).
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

// The file name right-aligned in 12 columns, as the PRE.P messages show it.
std::string rightAligned12(const std::string& name) {
  return name.size() >= 12 ? name.substr(0, 12) : std::string(12 - name.size(), ' ') + name;
}

// IRR.P event line: day of year and amount, mm; a day of 0 or less ends the list.
constexpr fx::Layout kIrrigation{
    "(1X,I3,1X,F4.1)",
    {"day", {"amount", fx::within(0, 2000, "mm", "not negative, and more than a field holds")}}};

// FERT.P event line, read as 19 characters: day, kg N/ha, placement depth in cm and the
// fertiliser type; day -1, a negative amount or the end of the file ends the list.
// A negative amount legally ends the list; the type is checked on the day it is applied.
constexpr fx::Layout kFertiliser{
    "(I4,1X,F5.1,1X,F5.1,1X,I2)",
    {"day",
     {"amount", fx::within(-10000, 10000, "kg N/ha", "more than any field is given")},
     {"depth", fx::within(0, 500, "cm", "deeper than any placement")},
     "type"}};
constexpr int kFertDay = 0;

// STRAW.P: columns 1-11 name the treatment.
constexpr fx::Bounds kResidue = fx::within(0, 100000, "kg/ha", "more than any crop leaves");
constexpr fx::Bounds kCarbonToNitrogen =
    fx::within(0, 1000, "", "wider than any plant matter's (0: not given)");
constexpr fx::Layout kResidues{"(12X,F5.0,4(1X,F5.0))",
                               {{"RESIDUE", kResidue},
                                {"RESDEPTH", fx::within(0, 500, "cm", "deeper than any tillage")},
                                {"RESCN", kCarbonToNitrogen},
                                {"ROOTRES", kResidue},
                                {"ROOTRESCN", kCarbonToNitrogen}}};

// PRE.P line 1: yields, tuber numbers, maximum LAI, biomass, haulm, tuber-growth day and
// maturity day; line 2: tuber N %, total, haulm and tuber N uptake.
constexpr fx::Layout kObserved1{
    "(12X,F7.0,1X,F7.4,1X,F6.0,1X,F4.0,1X,F5.2,1X,F6.0,1X,F6.0,1X,I3,1X,I3)",
    {"DRYYLD", "FRESHYLD", "TUBPERM2", "TUBPERPLANT", "MAXLAI", "BIOMASS", "HAULM", "TUBINIT",
     "MATURITY"}};
constexpr fx::Layout kObserved2{"(F6.2,3(1X,F5.1))", {"TUBNPCT", "TOTN", "HAULMN", "TUBN"}};

// A day named again by a later line of a schedule: the later line counts, and one warning
// line on the console and in OUT1 names both.
void repeatedDay(State& s, const char* file, int32_t day, int32_t first, int32_t again) {
  const std::string line = std::string(" ") + file + " line " + std::to_string(again) +
                           " names day " + std::to_string(day) + " again (line " +
                           std::to_string(first) + " did first): the later line counts";
  s.con->line(line);
  s.units->write(unit::OUT1, line);
}

}  // namespace

void RDIRR(State& s) {
  DayReal& irr = s.mgt.IRRSCHED;
  irr.fill(0.0f);
  s.lines.IRR.fill(0);
  std::ifstream in(s.DIR / "IRR.P");
  if (!in.is_open()) fail({" Problems opening the irrigation file IRR.P (missing or unreadable)"});
  std::string line;
  if (!getRecord(in, line))
    fail({" Problems reading the irrigation file IRR.P: line 1 (the header line) is missing"});

  const auto mismatch = [](const std::string& where) {
    std::vector<std::string> lines = {"", "          Error! FORMAT DATA MISS-MATCH IN Irrigation ",
                                      "          file execution stopped and fix the file."};
    if (!where.empty()) lines.push_back(where);
    fail(std::move(lines));
  };
  for (int32_t record = 1;; ++record) {
    int32_t day = 0;
    float amount = 0;
    if (!getRecord(in, line)) mismatch({});
    const fx::Decoded r = fx::read<kIrrigation>(line, {"IRR.P", record + 1}, day, amount);
    if (!r.ok()) mismatch(r.error());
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
    r.requireBounds();
    if (s.lines.IRR[day] != 0) repeatedDay(s, "IRR.P", day, s.lines.IRR[day], record + 1);
    s.lines.IRR[day] = record + 1;
    irr[day] = amount;
  }
}

void RDFERT(State& s) {
  Management& m = s.mgt;
  m.FERTSCHED.fill(0.0f);
  m.FERTDEP.fill(0.0f);
  m.FERTTYP.fill(0);
  s.lines.FERT.fill(0);
  std::ifstream in(s.DIR / "FERT.P");
  if (!in.is_open()) fail({" Problems opening fertilizer data file"});
  std::string line;
  if (!getRecord(in, line)) fail({" Problems reading fertilizer file"});

  for (int32_t lineNo = 2; getRecord(in, line); ++lineNo) {
    if (line.size() > 19) line.resize(19);
    int32_t day = 0, type = 0;
    float amount = 0, depth = 0;
    const fx::Decoded r = fx::read<kFertiliser>(line, {"FERT.P", lineNo}, day, amount, depth, type);
    if (!r.ok() && r.badField() == kFertDay) fail({" Problems reading fertilizer file", r.error()});
    if (day == -1) return;
    if (day < 1 || day > NDAYS)
      fail({fx::Line().A(" Bad julian date in fertilizer file in line# ").I(lineNo, 3).str(),
            r.describe(kFertDay) + " is not a day of the year (1 to 366), nor -1"});
    if (!r.ok()) fail({" Problems reading fertilizer file", r.error()});
    r.requireBounds();
    if (s.lines.FERT[day] != 0) repeatedDay(s, "FERT.P", day, s.lines.FERT[day], lineNo);
    s.lines.FERT[day] = lineNo;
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
  Management& m = s.mgt;
  float v[5];
  const fx::Decoded r = fx::read<kResidues>(line, {"STRAW.P", 1}, v[0], v[1], v[2], v[3], v[4]);
  if (!r.ok()) fail({" Problems reading soil description file", r.error()});
  r.requireBounds();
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
  const auto mismatch = [&](const fx::Decoded& r) {
    fail({"", "          Error! FORMAT DATA MISS-MATCH IN FILE: " + rightAligned12(name),
          "           fix the file.", r.error()});
  };
  ObservedHarvest o;
  std::string line;
  if (!getRecord(in, line)) ended();
  const fx::Decoded a =
      fx::read<kObserved1>(line, {name, 1}, o.DRYYLD, o.FRESHYLD, o.TUBPERM2, o.TUBPERPLANT,
                           o.MAXLAI, o.BIOMASS, o.HAULM, o.TUBINIT, o.MATURITY);
  if (!a.ok()) mismatch(a);
  if (!getRecord(in, line)) ended();
  const fx::Decoded b = fx::read<kObserved2>(line, {name, 2}, o.TUBNPCT, o.TOTN, o.HAULMN, o.TUBN);
  if (!b.ok()) mismatch(b);
  return o;
}

void RDPRE(State& s) { s.mgt.OBSMAT = readObserved(s).MATURITY; }

}  // namespace tv
