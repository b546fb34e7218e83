// The plot menu's 67 variables: label, plotting range and the value read from the state.
#pragma once
#include <cstdint>
#include <string_view>

namespace tv {

struct State;

struct PlotVariable {
  std::string_view label;  // as the menu prints it (at most 16 characters)
  float lower, upper;      // plotting range: the variable fills the box height over it
  float (*value)(const State& s);
};

// Item 1..67 of the menu.
const PlotVariable& plotVariable(int item);

// Plotting range of an item; with PLTPER 1 or 3 (whole-year plots) the day of the year runs
// from 0 to 366 instead of 80 to 280.
float plotLower(int item, int32_t PLTPER);
float plotUpper(int item, int32_t PLTPER);

// Specific gravity of tubers from their dry-matter percentage.
float SPECGRAV(float percentSolids);

// Today's value of an item (the day of the year as it stands, not continued past 365).
float plotValue(const State& s, int item);

}  // namespace tv
