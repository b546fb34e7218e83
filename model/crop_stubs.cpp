// Placeholders until the steps are built.
#include "model/crop.h"

namespace tv {

void SEASINIT(State& /*s*/) {}
void DAYLIGHTS(State& /*s*/) {}
void DEVELOP(State& /*s*/) {}
void STAGEINIT(State& /*s*/) {}
void GROWCROP(State& /*s*/) {}

}  // namespace tv
