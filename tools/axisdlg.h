// The designer's axis dialogues: whether and how the x-axis and the two y-axes are
// numbered, checked for room beside the box, previewed on the screen with the graph frame's
// own axis drawing, accepted or started again; on acceptance the axis lines are written to
// the screen-information file. Either dialogue can hand back to the main dialogue so that
// the user changes the Graph Display Box.
#pragma once
#include <cstdint>

#include "tools/dialog.h"

namespace tv {

// The x-axis: change = 1 when the user wants to change the GDB (nothing written), else 0
// with the GDB line, the x-axis kind and its numbering written.
void XAXDLG(Dialog& d, int16_t& change);

// The left, then the right y-axis: change = 1 when the user wants to change the GDB (the
// left axis may already be written), else 0 with both axes written.
void YAXDLG(Dialog& d, int16_t& change);

// Label width in digits of a y-axis numbered from LO to HI (integers): the digits of HI, one
// more when LO is negative and at least as large in magnitude.
int16_t INTWIDTH(int16_t LO, int16_t HI);
// Label width of a real y-axis: NDEC decimals, the point and the digits UPPER needs.
int16_t REALW(float UPPER, int16_t NDEC);

}  // namespace tv
