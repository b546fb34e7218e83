// Placeholders until the steps are built.
#include "model/water.h"

namespace tv {

void WATINIT(State& /*s*/) {}
void POTEVAP(State& /*s*/) {}
void IRRIGATE(State& /*s*/) {}
void IRRRECORD(State& /*s*/) {}
void RUNOFFINF(State& /*s*/) {}
void DRAINAGE(State& /*s*/) {}
void EVAPFLOW(State& /*s*/) {}
void ROOTGROW(State& /*s*/) {}
void WATUPTAKE(State& /*s*/) {}

}  // namespace tv
