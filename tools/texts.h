// The designer's free texts: titles and axis labels placed with a start point, a direction,
// a dot size and a colour, drawn with the dot-matrix characters, accepted or erased; each
// accepted text is written to the screen-information file.
#pragma once
#include "tools/dialog.h"

namespace tv {

// Asks for texts until the user wants no more; ends with the console pause when at least one
// "another text?" was answered no (a first "no text" ends without it).
void TEXTDLG(Dialog& d);

}  // namespace tv
