// Placeholders until the steps are built.
#include "output/reports.h"

namespace tv {

void REPT(State& /*s*/) {}
void SEASUM(State& /*s*/) {}

void NETHEADERS(State& /*s*/) {}

}  // namespace tv
