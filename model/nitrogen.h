// Soil nitrogen and soil temperature.
#pragma once
#include <cstdint>

#include "model/state.h"

namespace tv {

// Soil nitrogen, organic matter and soil temperature initialisation of a sub-field.
void NINIT(State& s);
// Today's nitrogen amount FNDAY.
void FERTAMOUNT(State& s);
// Fertiliser, soil temperature and the soil nitrogen transformations of the day.
void NTRANS(State& s);
// Nitrate leaching with the drainage of the day; clears DRAINFLUX.
void LEACHSTEP(State& s);

// Moves nitrate with soil water: mode 1 downward with the drainage cascade DRAINFLUX,
// mode 2 with the upward flow LAYFLOW.
void NMOVE(State& s, int32_t mode);

}  // namespace tv
