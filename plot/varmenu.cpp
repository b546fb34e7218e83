// The plot variable menu: the x variable first, then a line of y variables.
#include <cctype>
#include <string>

#include "common/console.h"
#include "common/fixed.h"
#include "plot/plot.h"
#include "plot/variables.h"

namespace tv {

namespace {

constexpr int kMenuRows = 20;  // four columns of 20 items: 1-20, 21-40, 41-60, 61-80

void printMenu(Console& con) {
  for (int r = 1; r <= kMenuRows; ++r) {
    std::string line;
    for (int c = 0; c < 4; ++c) {
      const int item = r + kMenuRows * c;
      const std::string_view label = item <= kPlotItems ? plotVariable(item).label : "";
      line += fx::I(item, 3) + " " + fx::A(label, 16);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    con.line(line);
  }
}

// A message and a wait for Enter (the line typed is not used).
void pauseWith(Console& con, const std::string& message) {
  con.line(message);
  con.readLine();
}

void fillRange(PlotState& p, int k, int32_t PLTPER) {
  p.RANGE[static_cast<size_t>(k)] = plotUpper(p.LIST[static_cast<size_t>(k)], PLTPER);
  p.RANGE[static_cast<size_t>(kListSize + k)] = plotLower(p.LIST[static_cast<size_t>(k)], PLTPER);
}

int16_t listed(const PlotState& p) {
  int16_t n = 1;
  while (n < kListSize && p.LIST[static_cast<size_t>(n + 1)] != 0) ++n;
  return n;
}

void fillRanges(PlotState& p, int32_t PLTPER) {
  p.NVAR = listed(p);
  for (int k = 1; k <= p.NVAR; ++k) fillRange(p, k, PLTPER);
}

// The x variable; false when the previous list is kept.
bool chooseX(Console& con, PlotState& p, int32_t PLTPER) {
  for (;;) {
    p.RANGE.fill(0.0f);
    printMenu(con);
    for (;;) {
      con.line("  SELECT ONE VARIABLE FOR X-AXIS or");
      con.line("  0 TO KEEP PREVIOUS CHOICES");
      const std::string answer = con.answer("the x variable of the plot");
      fx::FieldReader r(answer);
      const int32_t n = r.I(2);
      if (!r.ok()) break;  // a read error shows the menu again
      if (n == 0 && p.LIST[1] > 0 && p.LIST[2] > 0) return false;
      if (n < 1 || n > kPlotItems) {
        con.line("  Select a number between 1 & " + fx::I(kPlotItems, 2));
        printMenu(con);
        continue;
      }
      p.LIST.fill(0);
      p.LIST[1] = static_cast<int16_t>(n);
      fillRange(p, 1, PLTPER);
      return true;
    }
  }
}

// Reads the y line into LIST(2...): runs of digits are numbers, anything else separates them,
// 0 ends the list; numbers of three or more digits are dropped.
void parseY(Console& con, PlotState& p, const std::string& text) {
  for (size_t k = 2; k <= kListSize; ++k) p.LIST[k] = 0;
  size_t place = 2;
  int count = 0;
  for (size_t i = 0; i < text.size() && place <= kListSize;) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    const size_t b = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    ++count;
    if (i - b > 2) {
      for (size_t d = 2; d < i - b; ++d)
        con.line(" The " + fx::I(count, 0) + "th number was too large; dropped");
      continue;
    }
    const int16_t v = static_cast<int16_t>(std::stoi(text.substr(b, i - b)));
    if (v == 0) break;
    p.LIST[place++] = v;
  }
  std::string chosen = " YOU HAVE CHOSEN";
  for (size_t k = 1; k <= kListSize; ++k) chosen += fx::I(p.LIST[k], 3);
  con.line(chosen);
  con.line(" CHECKING VALUES");
}

bool legal(int v) { return v >= 1 && v <= kPlotItems; }

// The y variables; false when the x variable must be chosen again.
bool chooseY(Console& con, PlotState& p) {
  for (;;) {
    printMenu(con);
    con.line(" You may select up to 12 Y variables, ending with a \"0\"");
    con.line("   i.e. 2 3 4 6 26 24 0 ");
    parseY(con, p, con.answer("the y variables of the plot").substr(0, 47));
    if (!legal(p.LIST[1])) {
      con.line(" ILLEGAL CHOICE FOR X-AXIS" + fx::I(p.LIST[1], 3));
      pauseWith(con, " Press <ENTER> key to resume and choose again");
      return false;
    }
    bool ok = true;
    for (size_t k = 2; k <= kListSize && (k == 2 || p.LIST[k] != 0); ++k)
      if (!legal(p.LIST[k])) {
        con.line(" ILLEGAL CHOICE FOR Y-AXIS " + fx::I(p.LIST[k], 3));
        pauseWith(con, " Press <ENTER> key to resume and choose again");
        ok = false;
        break;
      }
    if (ok) return true;
  }
}

}  // namespace

void VARMENU(Console& con, PlotState& p, int32_t PLTPER) {
  for (;;) {
    if (!chooseX(con, p, PLTPER)) break;  // previous choices kept
    if (!chooseY(con, p)) continue;
    con.line(" IF YOU WANT TO CHOOSE AGAIN, PRESS \"Y\" KEY");
    con.line(" OTHERWISE PRESS THE \"ENTER\" KEY");
    const std::string again = con.answer("choose the plot variables again");
    if (again.empty() || (again[0] != 'Y' && again[0] != 'y')) break;
  }
  fillRanges(p, PLTPER);
}

}  // namespace tv
