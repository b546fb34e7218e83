// Placeholders until the steps are built.
#include "input/readers.h"

namespace tv {

void RDPARM(State& /*s*/) {}
void RDGENET(State& /*s*/) {}
void RDWTHR(State& /*s*/) {}
void RDSOIL(State& /*s*/, int32_t /*k*/) {}
void RDIRR(State& /*s*/) {}
void RDFERT(State& /*s*/) {}
void RDSTRAW(State& /*s*/) {}
void RDFCWTH(State& /*s*/, const std::string& /*name*/) {}
void NEXTDAY(State& s) { s.run.CURDAY = s.run.CURDAY >= 365 ? 1 : s.run.CURDAY + 1; }
void RDPRE(State& /*s*/) {}

}  // namespace tv
