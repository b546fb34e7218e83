// The daily loop: one sub-field from its current day to the end of its season.
#pragma once
#include <cstdint>

#include "model/state.h"

namespace tv {

// Simulates sub-field `field` (it becomes s.FIELD) day by day until its season ends, and
// leaves its season results in its own record (s.sub().res). It is made of the parts below.
void DAILYLOOP(State& s, int32_t field);

// The daily loop in parts, each for the sub-field s.FIELD, so that a season run can also take
// all sub-fields in step one day at a time and pass runoff between them at the runoff point:
//   startSubFieldSeason; while (nextDayStarts) { dayToRunoff; dayFromDrainage; }
//   endSubFieldSeason.
// On entry: the forecast question and the season's irrigation and nitrogen modes; a season
// resumed from a marked day's day copy instead finishes that day (dayFromMark). False when
// the season had already ended (its results are then taken at once).
bool startSubFieldSeason(State& s);
// Whether another day is simulated: false once the season has ended, or (ending it) when
// no unused weather is left for the current day.
bool nextDayStarts(State& s);
// The day from its start through runoff and infiltration.
void dayToRunoff(State& s);
// Stops the run as by a stop when Ctrl-C or a termination request came: one line naming the
// day, exit status 128 + the signal (130 for Ctrl-C, 143 for a termination request).
void STOPIFINTERRUPTED(const State& s);
// The rest of the day from drainage: soil water, crop, day advance, reports, season end.
void dayFromDrainage(State& s);
// The end of the day from its marked-day step on: the day copy, the dump and the menu on a
// marked day, then the day's reports and the season summary. (Where a resumed season starts.)
void dayFromMark(State& s);
// The sub-field's season results (last day, days, costs, counts, yield, summary values), and
// its day copy taken at the season's end.
void endSubFieldSeason(State& s);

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
// The irrigation or nitrogen mode of a sub-field's season from its option (IIRR, NNRR): a
// sub-field after the first follows the schedule where the option is automatic (5).
int32_t SEASONMODE(int32_t option, int32_t field);
// Fresh tuber yield, kg/ha, from the tuber dry weight per plant (20 % dry matter).
float FRESHYIELD(float TUBRWT, float PLANTS);

}  // namespace tv
