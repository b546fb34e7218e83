// The main program of the season simulator.
#pragma once
#include "model/state.h"

namespace tv {

// The whole invocation: keyword file, start-up checks, output files, the run tables, the
// runs with their summaries, and the end. s.con and s.DIR must be set; s.units is provided
// by the caller and holds the open output files.
void TALVERINE(State& s);

// Start-up checks of the option combinations; the first that fails stops with its code.
void CHECKOPTIONS(const IKeys& ik, const RKeys& rk);

// The set of daily report files to open: REP_DAILY when positive, else REPORT (stop 276
// when REPORT is negative).
int32_t REPORTMASK(const IKeys& ik);

// The run tables when not resuming: area fractions, water prices, empty schedules and the
// daily irrigation efficiency (fixed, drawn from a fixed seed, or left to the spray-loss model).
void PREPTABLES(State& s);

}  // namespace tv
