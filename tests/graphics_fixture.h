// An emulated screen on a scripted console, for the kernel's tests: keys and lines come from
// `in`, the console's output collects in `out`; no window, no pictures unless asked for.
#pragma once
#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/console.h"
#include "graphics/line.h"

namespace tv::test {

struct ScreenRig {
  explicit ScreenRig(std::string script = "", ScreenOptions options = withFont())
      : in(std::move(script)), con(in, out), screen(con, std::move(options)) {}

  static ScreenOptions withFont() {
    ScreenOptions o;
    o.installedFont = TALVERINE_FONT;
    return o;
  }

  // The graphics points (x, y) of the pixels written while f runs, in order, for the row
  // reference ymax (raster row = ymax - y - 1).
  template <class F>
  std::vector<std::pair<int, int>> plotted(int ymax, F f) {
    std::vector<std::array<int32_t, 2>> trace;
    screen.traceTo(&trace);
    f();
    screen.traceTo(nullptr);
    std::vector<std::pair<int, int>> points;
    for (const auto& p : trace) points.push_back({p[0], ymax - 1 - p[1]});
    return points;
  }

  std::istringstream in;
  std::ostringstream out;
  Console con;
  Screen screen;
};

using Points = std::vector<std::pair<int, int>>;

}  // namespace tv::test
