// Daily and periodic reports and the season summary against observed data.
#pragma once
#include <cstdint>
#include <string_view>

#include "model/state.h"

namespace tv {

// Report lines of the day; the call mode is s.inv.REPHDR (-1 first call of the program,
// -3 new sub-field, 0 or -2 new simulation, 1 ordinary day), set to 1 once handled.
void REPT(State& s);
// Predicted against observed table of sub-field `field` when its crop has matured.
void SEASUM(State& s, int32_t field);

// Network output at the start of a season (KAVRIL > 0): the irrigation line and the column
// headers of OUT2, OUT3 and OUT4.
void NETHEADERS(State& s);

// One record on an open output unit (skipped when the unit is not open); a failed write
// stops with "Problems writing Report file, LINE=" and the unit number, then a line naming
// the file and the reason.
void writeReportLine(State& s, int32_t unit, std::string_view line);

}  // namespace tv
