// The irrigation report REPORT9.POT (gross and net water of each irrigation day) and the
// runoff redistribution report REPORT8.POT (settings, then the day's change of infiltration,
// infiltration and runoff of each sub-field).
#include <string>
#include <vector>

#include "common/fixed.h"
#include "common/units.h"
#include "irrigation/irrigation.h"
#include "output/openout.h"

namespace tv {

namespace {

void separator(std::vector<std::string>& out) {
  out.push_back("");
  out.push_back(" New Simulation");
  out.push_back("");
}

void writeAll(State& s, int32_t unit, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) s.units->write(unit, line);
}

}  // namespace

// Keeps one gross figure per day but a net figure for every sub-field. The day and field index the
// tables directly, so they must lie in 1..NDAYS and 1..NF.
void LOGIRRIGATION(State& s, int32_t field, int32_t day, float gross, float net) {
  IrrLog& log = s.irr.irrlog;
  const size_t d = static_cast<size_t>(day);
  // The gross column shows the lowest-numbered sub-field that irrigated that day.
  if (log.FIRST[d] == 0 || field < log.FIRST[d]) {
    // The result does not depend on call order: sub-field 3 with 20 mm followed by sub-field 1
    // with 25 mm leaves FIRST = 1 and GROSS = 25, and so does the reverse.
    log.FIRST[d] = field;
    log.GROSS[d] = gross;
  }
  log.NET[d][static_cast<size_t>(field)] = net;
}

// Builds the whole report in memory, then writes it in one pass. A later call for a season without
// irrigation writes nothing, since both the heading and the rows are skipped.
void IRRREPT(State& s) {
  const IrrLog& log = s.irr.irrlog;
  const int32_t n = s.ik.NUM_FIELDS;
  std::vector<std::string> out;
  if (s.inv.IRRHDR < 0) {  // the run's first simulation
    separator(out);
    out.push_back("        Gross   Net Water Applied by Sub-Field");
    fx::Line head, rule;
    head.A(" Jdate Applied ");
    rule.A(" --------------");
    for (int32_t k = 1; k <= n; ++k) {
      head.A(" Net").I(k, 2);
      rule.A("------");
    }
    out.push_back(head.str());
    out.push_back(rule.str());
    // IRRHDR lives in the state, not in this function, so later calls add only their rows under
    // the first heading.
    s.inv.IRRHDR = 1;
  }
  for (int32_t day = 1; day <= NDAYS; ++day) {
    const size_t d = static_cast<size_t>(day);
    if (log.FIRST[d] == 0) continue;
    fx::Line line;
    // These fields fill 15 characters and each net column 6, matching the heading and the rule;
    // change the widths together.
    line.X(1).I(day, 5).X(1).F(log.GROSS[d], 7, 2).X(1);
    for (int32_t k = 1; k <= n; ++k) line.X(1).F(log.NET[d][static_cast<size_t>(k)], 5, 2);
    out.push_back(line.str());
  }
  writeAll(s, unit::REPORT9, out);
}

// Has no first-call flag, unlike IRRREPT, so every call repeats the separator, settings and table
// headings.
void RUNREPT(State& s) {
  const RunoffSettings& set = s.irr.roff;
  const RunoffLog& log = s.irr.runlog;
  const int32_t n = s.ik.NUM_FIELDS;
  std::vector<std::string> out;
  separator(out);
  out.push_back(fx::Line().A(" Percent of Macro-Pore Redistributed = ").F(set.PMACRO, 7, 4));
  out.push_back(fx::Line().A(" Percent of Sub-Fields Ponded        = ").F(set.PPOND, 7, 4));
  out.push_back(fx::Line().A(" Percent of Off-Field Runoff         = ").F(set.POFF, 7, 4));
  fx::Line head, rule, micro, order;
  head.X(19);
  rule.A(" ------------------");
  micro.A(" Microstorage (mm) ");
  order.A(" Ponding Order     ");
  for (int32_t k = 1; k <= n; ++k) {
    const size_t f = static_cast<size_t>(k);
    head.A("Field").I(k, 2).X(1);
    rule.A("--------");
    micro.F(set.MICRO[f], 7, 3).X(1);
    // The column number is a position here, not a sub-field as in the row above: ORDER = 3, 1, 2
    // prints 3 under Field 1, because sub-field 3 ponds first.
    order.I(set.ORDER[f], 7).X(1);
  }
  out.push_back(head.str());
  out.push_back(rule.str());
  out.push_back(micro.str());
  out.push_back(order.str());

  struct Table {
    const char* title1;
    const char* title2;
    const char* label;
    // A reference, so the large day tables are not copied; the log must outlive the array.
    const DayField& values;
  };
  const Table tables[] = {
      {"         Change in Water Infiltation by Sub-Field",
       "         Caused by Ponding or Redistribution", "DInf", log.DINF},
      {"         Initial Infiltation by Sub-Field", "         Before Redistribution", "Runf",
       log.INF0},
      {"         Initial Runoff Forecast by Sub-Field", "         Before Redistribution", "Runf",
       log.RUNF},
  };
  for (const Table& t : tables) {
    out.push_back(t.title1);
    out.push_back(t.title2);
    fx::Line th, tr;
    th.A(" Jdate  ");
    tr.A(" -------");
    for (int32_t k = 1; k <= n; ++k) {
      th.X(1).A(t.label).I(k, 2);
      tr.A("-------");
    }
    out.push_back(th.str());
    out.push_back(tr.str());
    for (int32_t day = 1; day <= NDAYS; ++day) {
      const size_t d = static_cast<size_t>(day);
      // Tests SEEN rather than the amounts, so a simulated day with no runoff still gets its row
      // of zeros.
      if (log.SEEN[d] == 0) continue;
      float total = 0;
      // A plain sum over the sub-fields, not a mean: 2 mm and 3 mm give 5.00.
      for (int32_t k = 1; k <= n; ++k) total += t.values[d][static_cast<size_t>(k)];
      fx::Line line;
      line.X(1).I(day, 5).X(1).F(total, 7, 2).X(1);
      for (int32_t k = 1; k <= n; ++k) line.X(1).F(t.values[d][static_cast<size_t>(k)], 6, 2);
      out.push_back(line.str());
    }
  }
  writeAll(s, unit::REPORT8, out);
}

}  // namespace tv
