// The video mode query: reports the number of the video mode active when it runs.
#pragma once
#include "platform/screen.h"

namespace tv {

// Writes "  Calling Vidquer subroutine", asks the BIOS for the mode and writes
// "  Graphic Mode Number =" with it.
void vidquerProgram(Screen& s);

}  // namespace tv
