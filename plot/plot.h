// In-season plotting: the plot variable menu, the observed data of PERIOD.P, and the daily
// plot update with its hooks in the main program and the daily loop.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>

#include "plot/plot_state.h"

namespace tv {

class Console;
class Screen;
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

// Today's values of the listed variables (index 1..NVAR), then the point drawn.
void PLOTDAY(State& s);
// Draws one day: on the season's first plotted day the observed data, the line or dot
// question, the frame and the scales first; then one segment (or dot) per y variable and the
// letters of the observations dated today.
void PLOTPT(State& s, const std::array<float, kListSize + 1>& values, int32_t day);

// Hooks of the main program and the daily loop.
void PLOTRUNSTART(State& s);         // before a run: the menu (once for multi-season plotting)
void PLOTSEASONSTART(State& s);      // a season starts: its first plotted day draws the frame
void PLOTUPDATE(State& s);           // after the day's steps: the day's point while the crop grows
bool PLOTWHOLEYEAR(const State& s);  // whole-year plots go on to the end of the weather
void PLOTSEASONEND(State& s);        // single-season plotting: the picture ends with the season
void PLOTRUNEND(State& s);           // after the last run: the end of multi-season plotting
// The plot's screen, made on first use.
Screen& PLOTSCREEN(State& s);

}  // namespace tv
