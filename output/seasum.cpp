// The season summary: what the model predicted beside what was measured at harvest (PRE.P),
// written once per sub-field and season when the crop has matured.
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/fixed.h"
#include "common/stop.h"
#include "common/units.h"
#include "input/readers.h"
#include "output/reports.h"

namespace tv {

namespace {

// Table rows: the label, then predicted and observed value, each after its own blanks.
std::string dayRow(std::string_view label, int32_t predicted, int32_t observed) {
  return fx::Line().X(1).A(label, 23).X(5).I(predicted, 3).X(10).I(observed, 3).str();
}

std::string realRow(std::string_view label, float predicted, float observed, int d) {
  return fx::Line().X(1).A(label, 23).X(1).F(predicted, 7, d).X(6).F(observed, 7, d).str();
}

std::string narrowRow(std::string_view label, float predicted, float observed) {
  return fx::Line().X(1).A(label, 23).X(2).F(predicted, 6, 2).X(7).F(observed, 6, 2).str();
}

}  // namespace

void SEASUM(State& s, int32_t field) {
  RunControl& r = s.run();
  if (r.STAGECOPY != 4) return;
  const ObservedHarvest o = readObserved(s);
  const Crop& c = s.crop();
  StageSnap& sn = r.SNAP;

  const float dryYield = sn.TUBRWT * c.PLANTS * 10.0f;  // kg/ha
  const float freshYield = dryYield / 1000.0f / 0.2f;   // t/ha at 20 % dry matter
  sn.HAULM = sn.HAULM * c.PLANTS * 10.0f;               // g/plant to kg/ha, kept so
  const float tuberN = sn.TUBERN * c.PLANTS * 10.0f;    // kg N/ha
  const float tuberNPct = dryYield > 0 ? tuberN / dryYield * 100.0f : 0.0f;

  const std::string rows[] = {
      dayRow("BEGIN TUBER GROWTH", c.TUBINITDAY, o.TUBINIT),
      dayRow("MATURITY DATE", r.CURDAY, o.MATURITY),
      realRow("TUBER DRY YLD (KG/HA)", dryYield, o.DRYYLD, 0),
      realRow("TUBER FRSH YLD (T/HA)", freshYield, o.FRESHYLD, 1),
      realRow("TUBERS PER SQ METRE", 0.0f, o.TUBPERM2, 0),  // tuber numbers are not simulated
      realRow("TUBERS PER PLANT", 0.0f, o.TUBPERPLANT, 2),
      narrowRow("MAX. LAI", c.MAXLAI, o.MAXLAI),
      realRow("BIOMASS (KG/HA)", sn.BIOMSS * 10.0f, o.BIOMASS, 0),
      realRow("HAULM  (KG/HA)", sn.HAULM, o.HAULM, 0),
      narrowRow("TUBER N%", tuberNPct, o.TUBNPCT),
      realRow("TOT N UPTAKE (KG N/HA)", c.HAULMN + tuberN, o.TOTN, 1),
      realRow("HAULM N UPTAKE", c.HAULMN, o.HAULMN, 1),
      realRow("TUBER N UPTAKE", tuberN, o.TUBN, 1),
  };
  const std::string subField = fx::Line().A(" Sub-Field #").I(field, 2).str();
  const std::string heading = fx::Line().X(25).A("PREDICTED").X(5).A("OBSERVED").str();

  writeReportLine(s, unit::OUT1, "");
  writeReportLine(s, unit::OUT1, subField);
  writeReportLine(s, unit::OUT1, "");
  writeReportLine(s, unit::OUT1, " ");
  writeReportLine(s, unit::OUT1, heading);
  for (const std::string& row : rows) writeReportLine(s, unit::OUT1, row);
  if (s.ik.SCROUT == 1) {
    Console& con = *s.con;
    con.line(subField);
    con.line(" ");
    con.line(heading);
    for (const std::string& row : rows) con.line(row);
  }
  r.STAGECOPY = 5;
}

}  // namespace tv
