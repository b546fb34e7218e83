#include "graphics/axes.h"

#include <cstdlib>

#include "common/fixed.h"

namespace tv {

int16_t STEPRULE(int32_t LO, int32_t HI) {
  const int32_t r = HI - LO;
  if (r < 10) return 1;
  if (r < 100) return static_cast<int16_t>(r / 10);
  if (r < 1000) return static_cast<int16_t>((r / 100) * 10);
  if (r < 10000) return static_cast<int16_t>((r / 1000) * 100);
  return static_cast<int16_t>((r / 10000) * 1000);
}

int16_t DIGITS(int32_t v) {
  v = std::abs(v);
  int16_t n = 1;
  while (v > 9 && n < 5) {
    v /= 10;
    ++n;
  }
  return n;
}

int16_t REALWIDTH(float UPPER, int16_t NDEC) {
  int16_t w = static_cast<int16_t>(NDEC + 2);
  if (UPPER >= 10.0f) w = static_cast<int16_t>(NDEC + 3);
  if (UPPER >= 100.0f) w = static_cast<int16_t>(NDEC + 4);
  if (UPPER >= 1000.0f) w = static_cast<int16_t>(NDEC + 5);
  if (UPPER >= 10000.0f) w = static_cast<int16_t>(NDEC + 6);
  return w;
}

std::string REALLABEL(float v, int16_t W, int16_t NDEC) {
  const int w = W > 9 ? 9 : W;
  std::string field = fx::F(std::abs(v), w, NDEC) + std::string(9 - static_cast<size_t>(w), ' ');
  if (w < 9) field[static_cast<size_t>(w)] = 'Z';
  if (v < 0.0f)
    for (int i = 0; i < w; ++i)
      if (field[static_cast<size_t>(i)] == ' ') field[static_cast<size_t>(i)] = '0';
  return field;
}

// Labels are right-aligned on the left axis (the wider the number, the further left it
// starts) and left-aligned in a column W digits wide on the right axis.
int32_t YLABELX(int32_t v, int32_t XPOS, bool right, int32_t W, LabelRule rule) {
  int band = 0;  // the label's width in characters minus one, minus sign included
  if (rule == LabelRule::PLOT) {
    if (v > 9999 || v < -999)
      band = 4;
    else if (v > 999 || v < -99)
      band = 3;
    else if (v > 99 || v < -9)
      band = 2;
    else if (v > 9 || v < 0)
      band = 1;
  } else {
    const int32_t a = std::abs(v);
    band = a > 9999 ? 4 : a > 999 ? 3 : a > 99 ? 2 : a > 9 ? 1 : 0;
  }
  if (!right) return XPOS - 16 - 8 * band;
  return XPOS + 8 * W - (rule == LabelRule::PLOT ? 7 : 8) - 8 * band;
}

}  // namespace tv
