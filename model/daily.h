// The daily loop: one sub-field from its current day to the end of its season.
#pragma once
#include <cstdint>

#include "model/state.h"

namespace tv {

// Simulates sub-field `field` day by day until the season ends; fills s.res.
void DAILYLOOP(State& s, int32_t field);

// Summary values of the day (available root-zone water, root depth, root-zone mineral N, ET).
void SUMMARYVALUES(State& s);

// Fresh tuber yield, kg/ha, from the tuber dry weight per plant (20 % dry matter).
float FRESHYIELD(float TUBRWT, float PLANTS);

}  // namespace tv
