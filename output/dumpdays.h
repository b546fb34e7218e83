// The dump-date file STOP.P: the marked days of the season.
#pragma once
#include "model/state.h"

namespace tv {

// Reads STOP.P into DUMPDAYS (1 = marked day).
void RDDUMPDAYS(State& s);

}  // namespace tv
