// Lines and boxes: pixel loops over the BIOS write-pixel service (10h/0Ch), one call per
// pixel, at raster row ymax - y - 1.
#include "graphics/line.h"

#include <cstdlib>

#include "common/fixed.h"
#include "common/stop.h"

namespace tv {

namespace {
// BIOS 10h/0Ch for the point (x, y) of the caller's graphics coordinates.
inline void plot(Screen& s, int16_t colour, int32_t x, int32_t y, int32_t ymax) {
  s.writePixel(x, ymax - y - 1, colour);
}
}  // namespace

void HLINE(Screen& s, int16_t colour, int16_t y, int16_t xa, int16_t xb, int16_t step,
           int16_t ymax) {
  // A step of 0, or one leading away from xb, would never reach it: nothing is drawn.
  if (step == 0 || (xb - xa) * step < 0) return;
  for (int32_t x = xa; step > 0 ? x <= xb : x >= xb; x += step) plot(s, colour, x, y, ymax);
}

void VLINE(Screen& s, int16_t colour, int16_t x, int16_t ya, int16_t yb, int16_t step,
           int16_t ymax) {
  if (step == 0 || (yb - ya) * step < 0) return;
  for (int32_t y = ya; step > 0 ? y <= yb : y >= yb; y += step) plot(s, colour, x, y, ymax);
}

void LINE(Screen& s, int16_t colour, int16_t x1, int16_t x2, int16_t y1, int16_t y2, int16_t ymax) {
  const int16_t xs = x1 < x2 ? 1 : -1, ys = y1 < y2 ? 1 : -1;
  if (y1 == y2) {  // horizontal, and the single point
    HLINE(s, colour, y1, x1, x2, xs, ymax);
    return;
  }
  if (x1 == x2) {
    VLINE(s, colour, x1, y1, y2, ys, ymax);
    return;
  }
  const int32_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1), hdx = dx / 2, hdy = dy / 2;
  // The slope only chooses the major axis: |slope| = 1 runs along y.
  const float slope = static_cast<float>(y2 - y1) / static_cast<float>(x2 - x1);
  int32_t err = 0, x = x1, y = y1;
  if (slope > -1.0f && slope < 1.0f) {
    // One pixel per column; the error is added and tested before each plot, the first too.
    for (int32_t i = 0; i <= dx; ++i, x += xs) {
      err += dy;
      if (err > hdx) {
        y += ys;
        err -= dx;
      }
      plot(s, colour, x, y, ymax);
    }
  } else {
    for (int32_t i = 0; i <= dy; ++i, y += ys) {
      err += dx;
      if (err > hdy) {
        x += xs;
        err -= dy;
      }
      plot(s, colour, x, y, ymax);
    }
  }
}

void BOX(Screen& s, int16_t colour, int16_t x1, int16_t x2, int16_t y1, int16_t y2, int16_t xmax,
         int16_t ymax, int16_t check) {
  auto off = [](int16_t v, int16_t hi) { return v < 0 || v > hi; };
  if (check == 1 && (off(x1, xmax) || off(x2, xmax) || off(y1, ymax) || off(y2, ymax))) {
    s.console().line((fx::FreeLine()
                      << " box is off screen and error check is set to 1"
                      << "x1,x2,y1,y2,xmax,ymax=" << int32_t{x1} << int32_t{x2} << int32_t{y1}
                      << int32_t{y2} << int32_t{xmax} << int32_t{ymax})
                         .str());
    fail({});
  }
  LINE(s, colour, x1, x2, y1, y1, ymax);
  LINE(s, colour, x2, x2, y1, y2, ymax);
  LINE(s, colour, x2, x1, y2, y2, ymax);
  LINE(s, colour, x1, x1, y2, y1, ymax);
}

}  // namespace tv
