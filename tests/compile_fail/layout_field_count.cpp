// Must not compile: a layout naming fewer fields than its format holds; and one value too many
// for a writing layout. With LAYOUT_GOOD it compiles.
#include "common/fixed.h"
#ifdef LAYOUT_GOOD
constexpr tv::fx::Layout kRecord{"(I4,1X,F6.2)", {"DAY", "PLANTS"}};
constexpr tv::fx::Layout kLine{"(1X,I3)"};
int main() { return static_cast<int>(tv::fx::record<kLine>(3).size()); }
#else
constexpr tv::fx::Layout kRecord{"(I4,1X,F6.2)", {"DAY"}};
constexpr tv::fx::Layout kLine{"(1X,I3)"};
int main() { return static_cast<int>(tv::fx::record<kLine>(3, 4).size()); }
#endif
