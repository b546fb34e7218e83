// Daily and periodic reports and the season summary against observed data.
#pragma once
#include <cstdint>

#include "model/state.h"

namespace tv {

// Daily report lines of the day; the call mode is s.inv.REPHDR (-1 first call of the
// program, -3 new sub-field, 0 or -2 new simulation, 1 ordinary day), set to 1 once handled.
void REPT(State& s);
// Predicted against observed table at season end.
void SEASUM(State& s);

// Network output at the start of a season (KAVRIL > 0): the irrigation line and the column
// headers of OUT2, OUT3 and OUT4.
void NETHEADERS(State& s);

}  // namespace tv
