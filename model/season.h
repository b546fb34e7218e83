// One run: one treatment simulated for one season over the sub-fields.
#pragma once
#include "model/state.h"

namespace tv {

// Reads and initialises the season (unless resuming), runs the daily loop for each sub-field
// and leaves the area-weighted run results in s.res.
void SEASONRUN(State& s);

}  // namespace tv
