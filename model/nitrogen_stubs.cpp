// Placeholders until the steps are built.
#include "model/nitrogen.h"

namespace tv {

void NINIT(State& /*s*/) {}
void FERTAMOUNT(State& /*s*/) {}
void NTRANS(State& /*s*/) {}
void LEACHSTEP(State& /*s*/) {}

void NMOVE(State& /*s*/, int32_t /*mode*/) {}

}  // namespace tv
