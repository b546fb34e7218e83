// The mid-season variable change menu of the marked days (STOP = 1): the irrigation and
// nitrogen options and five state values of the crop and the top soil layer.
#pragma once
#include "model/state.h"

namespace tv {

// Shows the menu for the sub-field being simulated (s.FIELD) on day CURDAY and applies what
// the user chose: 99 or an empty answer stores the working values, -1 leaves every field as
// it was. A changed IIRR or NNRR is the season's irrigation or nitrogen mode from the next
// day on; a changed nitrate or ammonium concentration of layer 1 changes the layer's amount
// with it (amount = concentration / PPMFAC), so the change lasts.
void MIDMENU(State& s);

}  // namespace tv
