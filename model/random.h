// Bounded normal random draw of the daily irrigation efficiency.
#pragma once
#include <cstdint>

#include "model/state.h"

namespace tv {

// Uniform number in [0, 1) from a shuffled linear congruential generator; a non-zero seed
// restarts the generator and is then set to 0, so later calls continue the sequence.
float UNIFDRAW(RandomGen& g, int32_t& seed);

// Normal draw (polar method) with mean EFFIRR and deviation STDIRREFF, redrawn until it lies
// within MNIEFF..MXIEFF.
float NORMDRAW(RandomGen& g, float STDIRREFF, float EFFIRR, float MNIEFF, float MXIEFF,
               int32_t& seed);

}  // namespace tv
