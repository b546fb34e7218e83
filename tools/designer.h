// screenwright, the layout designer: the user names the screen-information file, chooses
// the graphics board, places the Graph Display Box on a screen with pixel rulers, numbers
// the axes and places free texts. The file is written part by part as each is accepted, so
// what was accepted is kept whatever ends the session.
#pragma once
#include "tools/dialog.h"

namespace tv {

// The whole session, from the welcome text to the end line of the file.
void SCREENWRIGHT(Dialog& d);

// Tick marks every 10 pixels along the screen's four edges, every 100th in colour 3 (the
// y rulers of the CGA and VGA boards cover the lowest 200 rows, all in colour 1).
void RULERS(Dialog& d);

}  // namespace tv
