// Soil water and roots: initialisation, ET, irrigation, runoff, drainage, evaporation, roots,
// uptake.
#pragma once
#include <cstdint>

#include "model/state.h"

namespace tv {

// Soil water initialisation of a sub-field.
void WATINIT(State& s);
// Potential evapotranspiration EPOT.
void POTEVAP(State& s);
// Irrigation decision and application (schedule or automatic).
void IRRIGATE(State& s);
// The irrigation record IRRDAY of the day.
void IRRRECORD(State& s);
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

}  // namespace tv
