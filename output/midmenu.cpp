#include "output/midmenu.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/fixed.h"
#include "model/daily.h"

namespace tv {

namespace {

constexpr int kItems = 7;
const std::string kIndent(21, ' ');

struct Item {
  const char* label;
  bool integer;
};

constexpr std::array<Item, kItems + 1> kItem = {{{"", false},
                                                 {"Change IIRR", true},
                                                 {"Change NNRR", true},
                                                 {"Change NO3(1)", false},
                                                 {"Change NH4(1)", false},
                                                 {"Change SW(1)", false},
                                                 {"Change TUBWT", false},
                                                 {"Change LAI", false}}};

using Values = std::array<float, kItems + 1>;  // index 1..7

Values fieldValues(const State& s) {
  const Soil& so = s.soil();
  return {0,
          static_cast<float>(s.ik.IIRR),
          static_cast<float>(s.ik.NNRR),
          so.NO3PPM[1],
          so.NH4PPM[1],
          so.SW[1],
          s.crop().TUBRWT,
          s.crop().LAI};
}

// Nearest whole number, halves away from zero.
int32_t nearest(float v) { return static_cast<int32_t>(std::lround(v)); }

// 25 empty lines, the title, the items, 11 empty lines (the first one carries the reason a
// value was refused, if any), the two exits and the prompt.
void display(State& s, const Values& w, const std::string& reason) {
  Console& con = *s.con;
  for (int i = 0; i < 25; ++i) con.line("");
  con.line(fx::Line()
               .A(kIndent)
               .A("Mid-Season Variable Change Menu for Day ")
               .I(s.run().CURDAY, 3)
               .str());
  con.line("");
  for (int n = 1; n <= kItems; ++n) {
    fx::Line l;
    l.A(kIndent).I(n, 2).X(3).A(kItem[n].label, 20).A("=");
    // Reals: fixed point for magnitudes from 0.1 up to 99999, the exponent form otherwise,
    // zero included.
    if (kItem[n].integer)
      l.I(nearest(w[n]), 6);
    else if (w[n] == 0)
      l.E(0.0f, 10, 5);
    else
      l.G(w[n], 10, 5);
    con.line(l.str());
  }
  con.line(reason);
  for (int i = 1; i < 11; ++i) con.line("");
  con.line(kIndent + "99   Return to Simulation");
  con.line(kIndent + "-1   Abondon Changes and Return to Simulation");
  con.write(kIndent + "Enter Option:");
}

// Reads the value of item n into w[n]; returns why it was refused, or "" when taken. The
// five real items are amounts that cannot be negative (concentrations, water content, tuber
// weight, leaf area index).
std::string readValue(State& s, Values& w, int n) {
  s.con->write(kIndent + "Enter Value:");
  const std::string line = s.con->answer("the value of the mid-season menu item");
  fx::FieldReader rd(line);
  float v = 0;
  if (kItem[n].integer)
    v = static_cast<float>(rd.I(6));
  else
    v = rd.F(10, 0);
  if (!rd.ok()) return " Not changed: " + rd.error();
  if (!kItem[n].integer) {
    if (!std::isfinite(v)) return " Not changed: the value is not a finite number";
    if (v < 0) return " Not changed: " + std::string(kItem[n].label + 7) + " cannot be negative";
    if (v == 0) v = 0;  // no negative zero
  }
  w[n] = v;
  return "";
}

// The working values into the fields; the concentrations of layer 1 take their amounts with
// them, and a changed option becomes the season's mode.
void store(State& s, const Values& w, const Values& before) {
  Soil& so = s.soil();
  const int32_t iirr = nearest(w[1]), nnrr = nearest(w[2]);
  if (iirr != s.ik.IIRR) {
    s.ik.IIRR = iirr;
    s.run().IRRMODE = SEASONMODE(iirr, s.FIELD);
  }
  if (nnrr != s.ik.NNRR) {
    s.ik.NNRR = nnrr;
    s.run().FERTMODE = SEASONMODE(nnrr, s.FIELD);
  }
  const bool layer = so.PPMFAC[1] > 0;
  if (w[3] != before[3]) {
    so.NO3PPM[1] = w[3];
    if (layer) so.NO3[1] = w[3] / so.PPMFAC[1];
  }
  if (w[4] != before[4]) {
    so.NH4PPM[1] = w[4];
    if (layer) so.NH4[1] = w[4] / so.PPMFAC[1];
  }
  so.SW[1] = w[5];
  s.crop().TUBRWT = w[6];
  s.crop().LAI = w[7];
}

}  // namespace

void MIDMENU(State& s) {
  const Values before = fieldValues(s);
  Values w = before;
  std::string reason;
  while (true) {
    display(s, w, reason);
    reason.clear();
    const std::string line = s.con->answer("the mid-season menu");
    fx::FieldReader rd(line);
    const int32_t option = rd.I(2);
    if (!rd.ok()) {
      reason = " Not an option: " + rd.error();
      continue;
    }
    if (option >= 1 && option <= kItems) {
      reason = readValue(s, w, option);
    } else if (option == 99 || option == 0) {
      store(s, w, before);
      return;
    } else if (option == -1) {
      return;
    }
  }
}

}  // namespace tv
