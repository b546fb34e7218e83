// Soil water and roots: initialisation, ET, irrigation, runoff, drainage, evaporation, roots,
// uptake.
#pragma once
#include <cstdint>
#include <string>

#include "model/state.h"

namespace tv {

// Soil water initialisation of a sub-field.
void WATINIT(State& s);
// Potential evapotranspiration EPOT.
void POTEVAP(State& s);
// Irrigation decision and application (schedule or automatic) for sub-field `field`.
void IRRIGATE(State& s, int32_t field);
// The irrigation record IRRDAY of the day: the amount decided today.
void IRRRECORD(State& s, int32_t field);
// The warning line for an automatic-irrigation threshold IMML above every layer's available
// water (DUL - LL), which can never be met; empty when it can, or irrigation is not automatic.
std::string unreachableThresholdWarning(const State& s);
// Runoff and infiltration.
void RUNOFFINF(State& s);
// Drainage cascade.
void DRAINAGE(State& s);
// Soil evaporation, upward flow and potential transpiration.
void EVAPFLOW(State& s);
// Root growth and distribution.
void ROOTGROW(State& s);
// Root water uptake and water stress.
void WATUPTAKE(State& s);
// Root-zone totals RZSAT, RZSW, RZLL (cm) down to `depth`, cm; the top two layers whole when
// `depth` lies within them.
void RZTOTALS(State& s, float depth);

}  // namespace tv
