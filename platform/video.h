// The video modes the emulated adapter knows: the graphics modes of CGA, EGA and VGA boards
// and the text modes. A text mode has no raster: pixel writes in it are dropped.
#pragma once
#include <cstdint>

namespace tv {

struct VideoMode {
  int16_t mode;
  int16_t width, height;  // raster size in pixels
  int16_t colours;        // number of colours (2, 4 or 16)
};

// The graphics mode of this number, or nullptr for a text mode or an unknown number.
const VideoMode* graphicsMode(int16_t mode);

// Text columns of a mode as the BIOS reports them (40 in modes 0, 1, 4, 5 and 13).
int16_t textColumns(int16_t mode);

}  // namespace tv
