// Must not compile: a real descriptor without its decimals. With LAYOUT_GOOD it compiles, which
// shows the failure comes from the format and not from anything else in this file.
#include "common/fixed.h"
#ifdef LAYOUT_GOOD
constexpr tv::fx::Layout kBad{"(I4,1X,F6.2)"};
#else
constexpr tv::fx::Layout kBad{"(I4,1X,F6)"};
#endif
int main() {}
