// Axis numbering rules of the graph frame: the automatic step, the label field of a real
// axis, and where the labels of a y-axis stand beside the box.
#pragma once
#include <cstdint>
#include <string>

namespace tv {

// Step of an integer axis numbered from HI - LO: about ten labels, rounded down to one
// significant digit of the range's magnitude (0 to 3000 by 300, 0 to 280 by 20); 1 below a
// range of 10.
int16_t STEPRULE(int32_t LO, int32_t HI);

// Number of decimal digits of |v| (1 for 0), at most 5 as a 16-bit axis value has.
int16_t DIGITS(int32_t v);

// Width of a real axis label: NDEC decimals, the point, and the integer digits UPPER needs
// (at least one).
int16_t REALWIDTH(float UPPER, int16_t NDEC);

// The 9-character label field of a real axis value: |v| edited with W columns and NDEC
// decimals (in 9 columns when W is wider), "Z" just after it when W < 9 (it ends the label),
// and for a negative v the blanks inside the W columns made "0" (the minus sign is drawn
// apart, before the field).
std::string REALLABEL(float v, int16_t W, int16_t NDEC);

// Which program's rules place the integer labels of a y-axis.
enum class LabelRule { PLOT, VIEWER };

// x of the first digit of integer label v on the y-axis at XPOS (left: GX1, right: GX2).
// W is the right axis's label width in digits. Clipping to the screen is the caller's.
int32_t YLABELX(int32_t v, int32_t XPOS, bool right, int32_t W, LabelRule rule);

}  // namespace tv
