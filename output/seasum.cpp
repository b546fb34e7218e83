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
constexpr fx::Layout kDayRow{"(1X,A23,5X,I3,10X,I3)"};
constexpr fx::Layout kRealRow0{"(1X,A23,1X,F7.0,6X,F7.0)"};
constexpr fx::Layout kRealRow1{"(1X,A23,1X,F7.1,6X,F7.1)"};
constexpr fx::Layout kRealRow2{"(1X,A23,1X,F7.2,6X,F7.2)"};
constexpr fx::Layout kNarrowRow{"(1X,A23,2X,F6.2,7X,F6.2)"};
constexpr fx::Layout kSubField{"(' Sub-Field #',I2)"};
constexpr fx::Layout kHeading{"(25X,'PREDICTED',5X,'OBSERVED')"};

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
      fx::record<kDayRow>("BEGIN TUBER GROWTH", c.TUBINITDAY, o.TUBINIT),
      fx::record<kDayRow>("MATURITY DATE", r.CURDAY, o.MATURITY),
      fx::record<kRealRow0>("TUBER DRY YLD (KG/HA)", dryYield, o.DRYYLD),
      fx::record<kRealRow1>("TUBER FRSH YLD (T/HA)", freshYield, o.FRESHYLD),
      fx::record<kRealRow0>("TUBERS PER SQ METRE", 0.0f,
                            o.TUBPERM2),  // tuber numbers are not simulated
      fx::record<kRealRow2>("TUBERS PER PLANT", 0.0f, o.TUBPERPLANT),
      fx::record<kNarrowRow>("MAX. LAI", c.MAXLAI, o.MAXLAI),
      fx::record<kRealRow0>("BIOMASS (KG/HA)", sn.BIOMSS * 10.0f, o.BIOMASS),
      fx::record<kRealRow0>("HAULM  (KG/HA)", sn.HAULM, o.HAULM),
      fx::record<kNarrowRow>("TUBER N%", tuberNPct, o.TUBNPCT),
      fx::record<kRealRow1>("TOT N UPTAKE (KG N/HA)", c.HAULMN + tuberN, o.TOTN),
      fx::record<kRealRow1>("HAULM N UPTAKE", c.HAULMN, o.HAULMN),
      fx::record<kRealRow1>("TUBER N UPTAKE", tuberN, o.TUBN),
  };
  const std::string subField = fx::record<kSubField>(field);
  const std::string heading = fx::record<kHeading>();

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
