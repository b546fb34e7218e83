// What the in-season plot keeps: the chosen variables and their ranges (for the whole
// invocation), the season's frame, scales and last points, and the observed data of PERIOD.P.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/drawgrph.h"

namespace tv {

class Screen;
class UnitTable;

constexpr int kPlotItems = 67;   // menu items that can be chosen
constexpr int kListSize = 13;    // one x and up to twelve y variables
constexpr int kMaxObs = 25;      // observation records read from PERIOD.P
constexpr int kMaxObsCols = 30;  // observed columns kept

using ItemReal = std::array<float, kPlotItems + 1>;  // by menu item, index 1..67
using ItemFlag = std::array<bool, kPlotItems + 1>;

// Observed data of the season (PERIOD.P), already turned into menu-item values.
struct ObservedData {
  int32_t NREC = 0;                           // records read
  std::array<int32_t, kMaxObs + 1> DAY{};     // day of each record, index 1..25
  std::array<ItemReal, kMaxObs + 1> VALUE{};  // [record][item]
  ItemFlag HAS{};                             // the item has an observed column
  ItemReal TODAY{};                           // today's observed values by item
};

struct PlotState {
  // The plot list: LIST[1] the x variable, LIST[2..] the y variables, 0 after the last one.
  std::array<int16_t, kListSize + 1> LIST{};
  int16_t NVAR = 0;  // variables in the list, x included
  // Range table, index 1..26: entry k the upper limit of LIST[k]'s variable, 13 + k its lower.
  RangeTable RANGE{};
  bool MENUSHOWN = false;  // batch multi-season plotting: the menu is not shown again
  int32_t MULTI = 0;       // multi-season counter (0 = single-season plotting)
  int32_t STARTED = 0;     // plot-started flag: 1 once the season's first day is plotted

  // The season's picture.
  bool DOTMODE = false;  // one pixel a day instead of connecting lines
  int32_t OFF = 0;       // colour and letter offset of the season in a multi-season picture
  GraphFrame frame;      // mode, GDB and x scale from the screen-information file
  std::array<float, kListSize + 1> YS{}, YO{};          // pixel y = YS(k) x value + YO(k)
  std::array<int32_t, kListSize + 1> LASTX{}, LASTY{};  // last drawn point of each y variable
  bool DRAWN = false;  // a frame is on the screen (the end of the plot waits for a key)
  float LASTDOY = 0;   // item 31 of the last plotted day (day of year continued past 365)

  // Observed data: in use when any column feeds a menu item; the pointer walks the records.
  bool OBSUSED = false;
  int32_t OBSPTR = 1;
  ObservedData obs;

  // The plotter file HPGL.OUT, opened once per invocation on this unit table.
  UnitTable* plotter = nullptr;
  std::string PREVFILE;  // the screen-information file chosen last (blank when none)
  // The emulated screen, made when the plot first needs it (a season without the plot opens
  // no window); shared by the copies of the state that plot a whole year.
  std::shared_ptr<Screen> screen;
};

}  // namespace tv
