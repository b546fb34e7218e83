// The layout tools on an emulated screen: a scripted console (keys are single bytes, typed
// answers are lines), a temporary working directory for the screen-information file and the
// pictures, and the console's output replayed on an 80 x 25 text screen, as a terminal that
// follows the cursor sequences shows it.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/stop.h"
#include "graphics/line.h"
#include "tests/run_fixture.h"
#include "tools/dialog.h"

namespace tv::test {

// What a terminal shows after the output: rows 1..25 of 80 columns. It follows
// ESC [ row ; col H, clears on ESC [ 2 J, ignores ESC [ 0 m, and starts a new row at a line end.
struct Terminal {
  std::array<std::string, 26> rows;  // rows[1..25]
  explicit Terminal(const std::string& out) {
    for (auto& r : rows) r.assign(80, ' ');
    int row = 1, col = 1;
    for (size_t i = 0; i < out.size(); ++i) {
      const char c = out[i];
      if (c == '\x1b' && i + 1 < out.size() && out[i + 1] == '[') {
        size_t j = i + 2;
        while (j < out.size() && !std::isalpha(static_cast<unsigned char>(out[j]))) ++j;
        const std::string args = out.substr(i + 2, j - i - 2);
        const char op = j < out.size() ? out[j] : 0;
        if (op == 'H') {
          const size_t semi = args.find(';');
          row = args.empty() ? 1 : std::stoi(args.substr(0, semi));
          col = semi == std::string::npos ? 1 : std::stoi(args.substr(semi + 1));
        } else if (op == 'J') {
          for (auto& r : rows) r.assign(80, ' ');
        }
        i = j;
        continue;
      }
      if (c == '\n') {
        ++row;
        col = 1;
        continue;
      }
      if (c == '\r') {
        col = 1;
        continue;
      }
      if (col > 80) {
        ++row;
        col = 1;
      }
      if (row > 25) {  // the terminal scrolls
        for (int r = 1; r < 25; ++r)
          rows[static_cast<size_t>(r)] = rows[static_cast<size_t>(r) + 1];
        rows[25].assign(80, ' ');
        row = 25;
      }
      rows[static_cast<size_t>(row)][static_cast<size_t>(col - 1)] = c;
      ++col;
    }
  }
  // The text of row r from column c on, for the length of `expect`.
  std::string at(int r, int c, size_t n) const {
    return rows[static_cast<size_t>(r)].substr(static_cast<size_t>(c - 1), n);
  }
};

struct LayoutRig {
  // ansi: a set mode clears the terminal, as on the real console.
  explicit LayoutRig(std::string script, bool pictures = false, bool ansi = true)
      : in(std::move(script)),
        con(in, out),
        screen(con, options(pictures, ansi)),
        d(screen, dir.path()) {}
  ScreenOptions options(bool pictures, bool ansi) const {
    ScreenOptions o;
    o.installedFont = TALVERINE_FONT;
    o.ansi = ansi;
    if (pictures) o.pictureDir = dir.path();
    return o;
  }

  // The designer's state after the board and the box have been chosen: the file open with
  // its screen line, the box alone on the screen, the prompts at the window's first row.
  void boxOn(int16_t board, int16_t gx1, int16_t gy1, int16_t gx2, int16_t gy2,
             const std::string& name = "T.SCR") {
    static constexpr int16_t MODES[] = {0, 6, 16, 18};
    d.board = board;
    d.MODE = MODES[board];
    d.name = name;
    ASSERT_TRUE(d.file.open(dir / name, name));
    SETMODE(screen, d.MODE);
    int16_t flag = 1;
    GMODE(screen, d.MODE, d.maxcol, d.XMAX, d.YMAX, flag);
    d.file.screen(ScreenLimits{d.MODE, 0, 0, d.XMAX, d.YMAX});
    d.GX1 = gx1;
    d.GY1 = gy1;
    d.GX2 = gx2;
    d.GY2 = gy2;
    REDRAW(d);
    TEXTWINDOW(d);
    d.R = d.R1;
    d.inWindow = true;
  }

  // Runs f; the status of the stop it ends in (0 when it returns).
  template <class F>
  int run(F f) {
    try {
      f();
    } catch (const ProgramStop& s) {
      stopped = s;
      return s.status;
    }
    return 0;
  }

  // The lines of a file written by the designer, without their CR LF ends.
  std::vector<std::string> lines(const std::string& name = "T.SCR") const {
    std::vector<std::string> v;
    std::istringstream text(dir.read(name));
    for (std::string l; std::getline(text, l);) {
      EXPECT_TRUE(!l.empty() && l.back() == '\r') << "line " << v.size() + 1 << " ends in LF only";
      if (!l.empty() && l.back() == '\r') l.pop_back();
      v.push_back(l);
    }
    return v;
  }
  // Colour of the graphics point (x, y) for the lines' row reference (the mode's YMAX).
  int at(int x, int y) const { return screen.pixel(x, d.YMAX - y - 1); }
  // Pixels lit in the raster rectangle of graphics points x0..x1, y0..y1.
  int lit(int x0, int x1, int y0, int y1) const {
    int n = 0;
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) n += at(x, y) != 0;
    return n;
  }
  std::string output() const { return out.str(); }
  Terminal terminal() const { return Terminal(out.str()); }
  bool said(const std::string& text) const { return out.str().find(text) != std::string::npos; }
  size_t count(const std::string& text) const {
    size_t n = 0;
    const std::string o = out.str();
    for (size_t i = o.find(text); i != std::string::npos; i = o.find(text, i + 1)) ++n;
    return n;
  }

  fixture::TempDir dir{"layout"};
  std::istringstream in;
  std::ostringstream out;
  Console con;
  Screen screen;
  Dialog d;
  ProgramStop stopped;
};

// The integer numbering line of the file: LO, HI, STEP, 0, SCALE, OFFSET.
inline std::string intLine(int lo, int hi, int step, float scale, float offset) {
  char b[80];
  std::snprintf(b, sizeof b, "%8d%8d%8d%8d%16.8f%16.8f", lo, hi, step, 0,
                static_cast<double>(scale), static_cast<double>(offset));
  return b;
}

}  // namespace tv::test
