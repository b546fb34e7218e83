/*
 * Prints a heading, asks VIDQUER for the screen's video mode and prints the number it returns.
 */
#include "tools/vidquer.h"

#include "common/fixed.h"
#include "graphics/line.h"

namespace tv {

void vidquerProgram(Screen& s) {
  s.console().line((fx::FreeLine() << " Calling Vidquer subroutine").str());
  int16_t mode = 0;
  VIDQUER(s, mode);
  s.console().line((fx::FreeLine() << " Graphic Mode Number =" << int32_t{mode}).str());
}

}  // namespace tv
