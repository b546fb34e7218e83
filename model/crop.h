// The crop: season start, day length, development, stage changes, growth and plant nitrogen.
#pragma once
#include <cstdint>

#include "model/state.h"

namespace tv {

// Season initialisation of the crop state.
void SEASINIT(State& s);
// Day length and photoperiod of every day with a weather record.
void DAYLIGHTS(State& s);
// Crop development of the day.
void DEVELOP(State& s);
// Stage-change initialisation.
void STAGEINIT(State& s);
// Daily crop growth and plant nitrogen.
void GROWCROP(State& s);

}  // namespace tv
