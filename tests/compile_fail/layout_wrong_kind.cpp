// Must not compile: an integer field read into a float. With LAYOUT_GOOD it compiles.
#include "common/fixed.h"
constexpr tv::fx::Layout kRecord{"(I4,1X,F6.2)", {"DAY", "PLANTS"}};
int main() {
#ifdef LAYOUT_GOOD
  int32_t day = 0;
#else
  float day = 0;
#endif
  float plants = 0;
  tv::fx::read<kRecord>("", {"PARM.P", 2}, day, plants);
}
