/*
 * Builds HPGL command strings and leaves writing them to the caller; coordinates and pen numbers
 * all get their format from num.
 */
#include "graphics/hpgl.h"

#include "common/fixed.h"

namespace tv::hpgl {

std::string num(int32_t v) {
  std::string s = fx::I(v, 3);
  // A value such as 1024 overflows three columns into asterisks, so it is formatted again at its
  // own width.
  return s[0] == '*' ? fx::I(v, 0) : s;
}

std::string init(int32_t xmax, int32_t ymax) {
  return "IN;IP;IW;SC0," + num(xmax) + ",0," + num(ymax) + ";";
}

std::string MD(int32_t a, int32_t b, int32_t c, int32_t d) {
  return "PU;PA" + num(a) + "," + num(b) + ";PD;PA" + num(c) + "," + num(d) + ";PU;";
}

std::string LB(int32_t x, int32_t y, char c) {
  // Only kLabelEnd ends the label; a semicolon would be drawn as text.
  return "SR0.7,1.3;PA" + num(x) + "," + num(y) + ";LB" + std::string(1, c) + kLabelEnd;
}

std::string SP(int32_t p) { return "SP" + num(p) + ";"; }

std::string outline(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const auto pa = [](int32_t x, int32_t y) { return "PA" + num(x) + "," + num(y) + ";"; };
  return "PU;" + pa(x1, y1) + "PD;" + pa(x2, y1) + pa(x2, y2) + pa(x1, y2) + pa(x1, y1) + "PU;";
}

std::string comment(const std::string& text) {
  std::string t = text;
  // An inner double quote would end the CO string early.
  for (char& c : t)
    if (c == '"') c = '\'';
  return "CO\"" + t + "\";";
}

}  // namespace tv::hpgl
