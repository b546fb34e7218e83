// The graph frame and the plot on an emulated screen: a working directory, a scripted
// console, the plotter file HPGL.OUT, and readers for the raster and the plotter lines.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/units.h"
#include "graphics/drawgrph.h"
#include "graphics/line.h"
#include "output/openout.h"
#include "tests/graphics_fixture.h"
#include "tests/run_fixture.h"

namespace tv::test {

struct FrameRig {
  explicit FrameRig(std::string script = "")
      : in(std::move(script)), con(in, out), screen(con, options()) {
    OPENOUT(units, 0, dir.path(), "HPGL.OUT", unit::HPGL);
  }
  static ScreenOptions options() {
    ScreenOptions o;
    o.installedFont = TALVERINE_FONT;
    return o;
  }
  // Writes a screen-information file, one line per element, DOS line ends.
  void file(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    dir.write(name, text);
  }
  // Draws the frame of the file with the plot's rules (plotter output on).
  GraphFrame draw(const std::string& name, const RangeTable& range = {}, bool hpgl = true) {
    FrameOutput o{screen, con, hpgl ? &units : nullptr, FrameRules{}};
    ScreenFileReader r(dir / name, name);
    GraphFrame f;
    DRAWFRAME(o, r, range, f);
    return f;
  }
  std::vector<std::string> plotter() {
    units.flushAll();
    std::istringstream text(dir.read("HPGL.OUT"));
    std::vector<std::string> lines;
    for (std::string l; std::getline(text, l);) lines.push_back(l);
    return lines;
  }
  // Characters labelled on the plotter, with their positions: "x,y:c".
  std::vector<std::string> labels() {
    std::vector<std::string> found;
    for (const auto& l : plotter()) {
      const size_t at = l.find(";PA");
      if (l.rfind("SR0.7,1.3;PA", 0) != 0 || at == std::string::npos) continue;
      const size_t lb = l.find(";LB");
      std::string xy = l.substr(at + 3, lb - at - 3);
      xy.erase(std::remove(xy.begin(), xy.end(), ' '), xy.end());
      found.push_back(xy + ":" + l.substr(lb + 3, 1));
    }
    return found;
  }
  size_t count(const std::string& line) {
    size_t n = 0;
    for (const auto& l : plotter()) n += l == line;
    return n;
  }
  // The graphics points written while f runs, for the row reference ymax.
  template <class F>
  Points plotted(int ymax, F f) {
    std::vector<std::array<int32_t, 2>> trace;
    screen.traceTo(&trace);
    f();
    screen.traceTo(nullptr);
    Points points;
    for (const auto& p : trace) points.push_back({p[0], ymax - 1 - p[1]});
    return points;
  }
  // Colour of the graphics point (x, y) for the lines' row reference ymax.
  int at(int x, int y, int ymax) const { return screen.pixel(x, ymax - y - 1); }

  fixture::TempDir dir{"frame"};
  std::istringstream in;
  std::ostringstream out;
  Console con;
  Screen screen;
  UnitTable units;
};

// A screen-information line of integer numbering: LO, HI, STEP, 0, then scale and offset.
inline std::string intAxis(int lo, int hi, int step, float scale, float offset) {
  char b[80];
  std::snprintf(b, sizeof b, "%8d%8d%8d%8d%16.8f%16.8f", lo, hi, step, 0, scale, offset);
  return b;
}

inline std::string textLine(int x, int y, const std::string& t, int dir, int len, int ht, int col) {
  char b[100];
  std::snprintf(b, sizeof b, "%4d%4d%-60.60s%2d%2d%2d%3d", x, y, t.c_str(), dir, len, ht, col);
  return b;
}

}  // namespace tv::test
