// In-season plotting: the plot variable menu, the observed data of PERIOD.P, and the daily
// plot update with its hooks in the main program and the daily loop.
#pragma once
#include <cstdint>
#include <filesystem>

#include "plot/plot_state.h"

namespace tv {

class Console;
struct State;

// The menu before a run: one x variable and up to twelve y variables of the 67 items; fills
// the plot list, NVAR and the range table.
void VARMENU(Console& con, PlotState& p, int32_t PLTPER);

// First call of a season: reads PERIOD.P (title, column count and codes, at most 25 records)
// into menu-item values; weights per plant become per m2 through PLANTS. False when no
// column feeds a menu item. A read error stops the program.
bool OBSDATA(Console& con, const std::filesystem::path& file, float PLANTS, ObservedData& obs);
// Later calls: today's observed values from every record dated day (the last one wins).
void OBSDATA(ObservedData& obs, int32_t day);

}  // namespace tv
