// The daily loop: one sub-field from its current day to the end of its season.
#pragma once
#include <cstdint>

#include "model/state.h"

namespace tv {

// Simulates sub-field `field` day by day until the season ends; fills s.res.
void DAILYLOOP(State& s, int32_t field);

// Summary values of the day (available root-zone water, root depth, root-zone mineral N, ET).
void SUMMARYVALUES(State& s);

// Whether the daily reports are written today (after the day advance): every day for
// REP_DAILY or the network output (KAVRIL), and also on the days marked in the dump-date file
// when REPORT asks for it; with runoff redistribution REDIST_RUNOFF = 1 reports sub-field 1
// only.
bool reportsToday(const State& s, int32_t field);
// The forecast question of an interactive season with FORECAST set: FCANSWER and, on a
// yes, the forecast weather file name FCFILE.
void ASKFORECAST(State& s);
// Year change after the day advance reached day 1: the two-digit year in characters 11-12
// of the weather file name (WTHFILE) goes up by one, and the file of the new name, when it
// exists, replaces the weather tables (RDFCWTH). A name without a number there, or a year
// that would reach 100, changes nothing.
void YEARCHANGE(State& s);
// Fresh tuber yield, kg/ha, from the tuber dry weight per plant (20 % dry matter).
float FRESHYIELD(float TUBRWT, float PLANTS);

}  // namespace tv
