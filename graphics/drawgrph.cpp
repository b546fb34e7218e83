// The graph frame: mode, box, axes and texts of a screen-information file, on the screen and,
// with plotter output, as HPGL commands in the same pixel units.
#include "graphics/drawgrph.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/console.h"
#include "common/fixed.h"
#include "common/stop.h"
#include "common/units.h"
#include "graphics/axes.h"
#include "graphics/hpgl.h"
#include "graphics/line.h"
#include "output/openout.h"

namespace tv {

namespace {

// A pixel coordinate from a scaled value, truncated toward zero as the rules say, and kept
// within 16 bits (a far-off point stays far off instead of wrapping onto the screen).
int16_t pixel(float v) {
  if (!(v > -32768.0f)) return std::numeric_limits<int16_t>::min();
  if (!(v < 32767.0f)) return std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(v);
}

int16_t i16(int32_t v) {
  return static_cast<int16_t>(std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

void plot(FrameOutput& out, const std::string& command) {
  if (out.plotter) out.plotter->write(unit::HPGL, command);
}

// Pen number of a colour: the plotter has eight pens.
int16_t pen(int16_t colour) { return colour < 9 ? colour : static_cast<int16_t>(colour - 8); }

// A short horizontal or vertical stroke on the screen and the plotter.
void stroke(FrameOutput& out, int16_t colour, int16_t x1, int16_t x2, int16_t y1, int16_t y2,
            int16_t ymax) {
  LINE(out.screen, colour, x1, x2, y1, y2, ymax);
  plot(out, hpgl::MD(x1, y1, x2, y2));
}

// The minus sign before a negative label whose first character starts at (x, y).
void minus(FrameOutput& out, int16_t colour, int16_t x, int16_t y, int16_t YMAX) {
  const int16_t ymax = out.rules.plot ? YMAX : static_cast<int16_t>(YMAX + 1);
  stroke(out, colour, i16(x - 6), i16(x - 1), i16(y - 4), i16(y - 4), ymax);
}

void character(FrameOutput& out, int16_t colour, char c, int16_t x, int16_t y, int16_t ymax) {
  LETTER(out.screen, colour, 1, 1, 1, static_cast<unsigned char>(c), x, y, ymax);
  if (out.plotter) {
    plot(out, hpgl::SP(pen(colour)));
    plot(out, hpgl::LB(x - 1, y - 7, c));
  }
}

// The colour of a y-axis label's minus sign: the frame's, or the designer's own.
int16_t yMinusColour(const FrameOutput& out, int16_t colour) {
  return out.rules.yMinusColour >= 0 ? out.rules.yMinusColour : colour;
}

// A pause with a message: the line, then a wait for Enter.
void pauseWith(Console& con, const std::string& message) {
  con.line(message);
  con.readLine();
}

// A read error the frame reports and carries on from: the system's message, ours naming
// the file, line and field, then the console pause. The layout tools draw nothing from a
// damaged file: the reader's message ends the program.
void readError(FrameOutput& out, const ScreenFileReader& file, const char* message) {
  if (!out.rules.plot) fail({file.error()});
  out.con.line(message);
  out.con.line(file.error());
  out.con.pause();
}

// ---- axes ----

// Numbers an axis from the range table: from the integer parts of its minimum and maximum,
// about ten labels. Limits with the same integer part span one unit (1.0 to 1.2 would divide
// by zero).
IntAxis fromRange(float lo, float hi, int16_t p1, int16_t p2) {
  IntAxis a;
  a.LO = static_cast<int32_t>(lo);
  a.HI = static_cast<int32_t>(hi);
  if (a.HI <= a.LO) a.HI = a.LO + 1;
  a.SCALE = static_cast<float>(p2 - p1) / static_cast<float>(a.HI - a.LO);
  a.OFFSET = static_cast<float>(p1) - a.SCALE * static_cast<float>(a.LO);
  a.STEP = STEPRULE(a.LO, a.HI);
  return a;
}

// The file's integer numbering; a step of 0 or less (which would never end the labels) is
// replaced by the automatic step.
IntAxis fromFile(const IntAxisLine& l) {
  IntAxis a{l.LO, l.HI, l.STEP, l.SCALE, l.OFFSET};
  if (a.STEP <= 0) a.STEP = STEPRULE(a.LO, a.HI);
  return a;
}

}  // namespace

void xIntegerAxis(FrameOutput& out, int16_t colour, const IntAxis& a, const GraphFrame& f) {
  for (int32_t v = a.LO + a.STEP; v <= a.HI - a.STEP; v += a.STEP) {
    const int16_t px = pixel(a.SCALE * static_cast<float>(v) + a.OFFSET);
    stroke(out, colour, px, px, f.GY1, i16(f.GY1 + 4), f.YMAX);
  }
  // The value HI itself is not labelled: its label would stand past the box's corner.
  for (int32_t v = a.LO; v <= a.HI - a.STEP; v += a.STEP) {
    int16_t x = pixel(a.SCALE * static_cast<float>(v) + a.OFFSET - 4.0f);
    const int16_t y = i16(f.GY1 - 1);
    if (v < 0) minus(out, colour, x, y, f.YMAX);
    INUM(out, colour, v, x, y, i16(f.YMAX + 1));
  }
}

void yIntegerAxis(FrameOutput& out, int16_t colour, const IntAxis& a, bool right,
                  const GraphFrame& f) {
  const int16_t XPOS = right ? f.GX2 : f.GX1;
  int32_t W = DIGITS(a.HI);
  if (!out.rules.plot && a.LO < 0 && std::abs(a.LO) >= std::abs(a.HI)) ++W;
  // The plot's right-axis ticks point out of the box, the layout tools' into it.
  const int16_t t1 = right && !out.rules.plot ? i16(XPOS - 4) : XPOS;
  for (int32_t v = a.LO + a.STEP; v <= a.HI - a.STEP; v += a.STEP) {
    const int16_t py = pixel(a.SCALE * static_cast<float>(v) + a.OFFSET);
    stroke(out, colour, t1, i16(t1 + 4), py, py, f.YMAX);
  }
  const LabelRule rule = out.rules.plot ? LabelRule::PLOT : LabelRule::VIEWER;
  const int16_t minusColour = yMinusColour(out, colour);
  for (int32_t v = a.LO; v <= a.HI; v += a.STEP) {
    int32_t x = YLABELX(v, XPOS, right, W, rule);
    x = right ? std::min<int32_t>(x, f.XMAX - 8 * W - 4) : std::max<int32_t>(x, 0);
    int16_t lx = i16(x);
    const int16_t y = pixel(a.SCALE * static_cast<float>(v) + a.OFFSET + 4.0f);
    if (v < 0) minus(out, minusColour, lx, y, f.YMAX);
    INUM(out, colour, v, lx, y, i16(f.YMAX + 1));
  }
}

// A real axis, LOWER to UPPER by STEP, labels with NDEC decimals. axis: 0 = x, 1 = left y,
// 2 = right y. A range without extent or a step of 0 or less leaves the axis blank (the
// scale would divide by zero, the labels never end).
void realAxis(FrameOutput& out, int16_t colour, RealAxisLine a, int axis, const GraphFrame& f) {
  if (!(a.UPPER != a.LOWER) || !(a.STEP > 0.0f)) return;
  const int16_t p1 = axis == 0 ? f.GX1 : f.GY1, p2 = axis == 0 ? f.GX2 : f.GY2;
  const int16_t XPOS = axis == 2 ? f.GX2 : f.GX1;
  const float SCALE = static_cast<float>(p2 - p1) / (a.UPPER - a.LOWER);
  const float OFFSET = static_cast<float>(p1) - SCALE * a.LOWER;
  const bool negative = a.LOWER < 0.0f || a.UPPER < 0.0f;
  a.UPPER += a.STEP / 1000.0f;  // a last label at UPPER is not lost to rounding
  const int16_t NDEC = std::clamp<int16_t>(a.NDEC, 0, 9);
  const int16_t W = REALWIDTH(a.UPPER, NDEC);
  if (W > 9)
    pauseWith(out.con,
              axis == 0 ? " X-AXIS NUMBERS > 9 DIGITS???" : " Y-AXIS NUMBERS > 9 DIGITS???");
  // Trip counts of the rules' loops, bounded so that a tiny step cannot hang the frame.
  const auto trips = [](float n) {
    return n > 0.0f ? static_cast<int32_t>(std::min(n, 10000.0f)) : int32_t{0};
  };
  float v = a.LOWER + a.STEP;
  for (int32_t k = trips((a.UPPER - a.LOWER - a.STEP) / a.STEP); k > 0; --k, v += a.STEP) {
    const int16_t p = pixel(SCALE * v + OFFSET);
    if (axis == 0)
      stroke(out, colour, p, p, f.GY1, i16(f.GY1 + 4), f.YMAX);
    else if (axis == 1)
      stroke(out, colour, XPOS, i16(XPOS + 4), p, p, f.YMAX);
    else
      stroke(out, colour, i16(XPOS - 4), XPOS, p, p, f.YMAX);
  }
  v = a.LOWER;
  for (int32_t k = trips((a.UPPER + a.STEP - a.LOWER) / a.STEP); k > 0; --k, v += a.STEP) {
    // x-axis labels centred under their value; y-axis labels in a column beside the box, kept
    // on the screen and clear of a minus sign.
    int32_t x = 0, y = 0;
    if (axis == 0) {
      x = pixel(SCALE * v + OFFSET - 4.0f);
      y = f.GY1 - 1;
    } else {
      if (axis == 1)
        x = std::max(XPOS - 8 * W - 12, negative ? 6 : 0);
      else
        x = negative ? std::max<int32_t>(std::min(XPOS + 8, f.XMAX - 24), f.GX2 + 6)
                     : std::min(XPOS + 8, f.XMAX - 24);
      y = pixel(SCALE * v + OFFSET + 5.0f);
    }
    int16_t lx = i16(x);
    if (v < 0.0f) minus(out, axis == 0 ? colour : yMinusColour(out, colour), lx, i16(y), f.YMAX);
    RNUM(out, colour, REALLABEL(v, W, NDEC), lx, i16(y), i16(f.YMAX + 1));
  }
}

namespace {

// ---- texts ----

// The four text directions: one character's step along the text (8 x LENGTH pixels on the
// screen, 6 x LENGTH plotter units), where the plotter's start lies from the screen's (a
// character's height below or above), and the plotter's direction command.
constexpr struct {
  int dx, dy, rise;
  const char* DI;
} kDirections[] = {{0, 0, 0, ""},
                   {1, 0, -1, " DI1,0;"},
                   {0, 1, 0, " DI0,1;"},
                   {-1, 0, 1, " DI-1,0;"},
                   {0, -1, 0, " DI0,-1;"}};

}  // namespace

// One text line: its characters up to the first "~" along its direction, on the screen and
// the plotter.
void drawText(FrameOutput& out, const ScreenText& t, const GraphFrame& f) {
  size_t n = out.rules.allText ? t.TEXT.size() : std::min(t.TEXT.find('~'), t.TEXT.size());
  const int32_t along = 8 * t.LENGTH, pAlong = 6 * t.LENGTH;
  const bool known = t.DIREC >= 1 && t.DIREC <= 4;
  const auto& d = kDirections[known ? t.DIREC : 0];
  int32_t hx = t.X, hy = t.Y + d.rise * 8 * t.HEIGHT;
  if (known) {
    plot(out, d.DI);
  } else {
    // A direction the font cannot draw: said on the console and as a comment in the plotter
    // file (as a line of its own it would be read as commands); the text is left out.
    const std::string line = fx::FreeLine() << "BAD DIRECTION VALUE, DIREC=" << int32_t{t.DIREC};
    out.con.line(line);
    plot(out, hpgl::comment(line.substr(1)));
    n = 0;
  }
  if (out.plotter)
    plot(out, fx::Line()
                  .A("SR")
                  .F(0.7f * static_cast<float>(t.LENGTH), 6, 2)
                  .A(",")
                  .F(1.3f * static_cast<float>(t.HEIGHT), 6, 2)
                  .A(";")
                  .str());
  int32_t x = t.X, y = t.Y;
  for (size_t i = 0; i < n; ++i) {
    const char c = t.TEXT[i];
    if (c != ' ') {
      LETTER(out.screen, t.COLOR, t.DIREC, t.HEIGHT, t.LENGTH, static_cast<unsigned char>(c),
             i16(x), i16(y), i16(f.YMAX + 1));
      if (out.plotter) {
        plot(out, hpgl::SP(pen(t.COLOR)));
        plot(out, "PA" + hpgl::num(hx) + "," + hpgl::num(hy) + ";LB" + std::string(1, c) +
                      hpgl::kLabelEnd);
        plot(out, hpgl::kPenReset);
      }
    }
    x += d.dx * along;
    y += d.dy * along;
    hx += d.dx * pAlong;
    hy += d.dy * pAlong;
  }
  plot(out, " DI1,0;");
  plot(out, " SR.7,1.3;");
}

void INUM(FrameOutput& out, int16_t colour, int32_t value, int16_t& x, int16_t y, int16_t ymax) {
  std::string digits = std::to_string(std::abs(value));
  if (digits.size() > 5) digits = digits.substr(digits.size() - 5);
  for (char d : digits) {
    character(out, colour, d, x, y, ymax);
    x = i16(x + 8);
  }
}

void RNUM(FrameOutput& out, int16_t colour, const std::string& field, int16_t& x, int16_t y,
          int16_t ymax) {
  for (size_t i = 0; i < 9 && i < field.size(); ++i) {
    if (field[i] == 'Z') return;
    if (field[i] != ' ') character(out, colour, field[i], x, y, ymax);
    x = i16(x + 8);
  }
}

void XAXIS(FrameOutput& out, ScreenFileReader& file, int16_t colour, const RangeTable& range,
           GraphFrame& f) {
  int16_t NUMX = 0;
  if (!file.readKind(NUMX)) return readError(out, file, " ERROR READING X-AXIS VALUES");
  IntAxisLine line;
  if (NUMX == 1 && !file.readIntAxis(line))
    return readError(out, file, " ERROR READING X-AXIS VALUES");
  if (NUMX == 0 || NUMX == 1) {
    IntAxis a;
    if (NUMX == 1 && line.LO != line.HI)
      a = fromFile(line);
    else if (out.rules.plot)
      a = fromRange(range[14], range[1], f.GX1, f.GX2);
    else
      return;  // the layout tools leave an axis without numbers blank
    f.XSCALE = a.SCALE;
    f.XOFF = a.OFFSET;
    xIntegerAxis(out, colour, a, f);
  } else if (NUMX == 2) {
    RealAxisLine real;
    if (!file.readRealAxis(real)) return readError(out, file, " ERROR READING X-AXIS VALUES");
    if (real.UPPER != real.LOWER) {
      f.XSCALE = static_cast<float>(f.GX2 - f.GX1) / (real.UPPER - real.LOWER);
      f.XOFF = static_cast<float>(f.GX1) - f.XSCALE * real.LOWER;
    }
    realAxis(out, colour, real, 0, f);
  } else if (out.rules.plot) {
    // An axis left blank still places the plot's days: the scale of the range table (without
    // it every point would stand at x = 0).
    const IntAxis a = fromRange(range[14], range[1], f.GX1, f.GX2);
    f.XSCALE = a.SCALE;
    f.XOFF = a.OFFSET;
  }
}

void YAXES(FrameOutput& out, ScreenFileReader& file, int16_t colour, const RangeTable& range,
           const GraphFrame& f) {
  for (int side = 0; side < 2; ++side) {
    const bool right = side == 1;
    int16_t kind = 0;
    if (!file.readKind(kind)) {
      readError(out, file, " ERROR READING Y-AXIS VALUES");
      continue;
    }
    IntAxisLine line;
    if (kind == 1 && !file.readIntAxis(line)) {
      readError(out, file, " ERROR READING Y-AXIS VALUES");
      continue;
    }
    if (kind == 0 || kind == 1) {
      if (kind == 1 && line.LO != line.HI) {
        yIntegerAxis(out, colour, fromFile(line), right, f);
      } else if (out.rules.plot) {
        // Numbered from the range of the first y variable (left) or the second (right,
        // only when there is one).
        if (!right)
          yIntegerAxis(out, colour, fromRange(range[15], range[2], f.GY1, f.GY2), right, f);
        else if (range[3] > 0.0f)
          yIntegerAxis(out, colour, fromRange(range[16], range[3], f.GY1, f.GY2), right, f);
      }
    } else if (kind == 2) {
      RealAxisLine real;
      if (!file.readRealAxis(real)) {
        readError(out, file, " ERROR READING Y-AXIS VALUES");
        continue;
      }
      realAxis(out, colour, real, right ? 2 : 1, f);
    }
  }
}

namespace {

// A read error that ends the frame: the system's message, ours, and the console pause (the
// layout tools: the reader's message ends the program).
bool dataError(FrameOutput& out, const ScreenFileReader& file) {
  if (!out.rules.plot) fail({file.error()});
  out.con.line(" Error reading data");
  out.con.line(file.error());
  out.con.pause();
  return false;
}

// Line 1: the plot takes the mode's limits from the adapter and stops on a mode without
// graphics; the layout tools take all five fields as written. maxcol: the mode's last colour.
bool screenLine(FrameOutput& out, ScreenFileReader& file, GraphFrame& f, int16_t& maxcol) {
  if (!out.rules.plot) {
    ScreenLimits l;
    if (!file.readLimits(l)) return dataError(out, file);
    f.MODE = l.MODE, f.XMIN = l.XMIN, f.YMIN = l.YMIN, f.XMAX = l.XMAX, f.YMAX = l.YMAX;
    return true;
  }
  if (!file.readMode(f.MODE)) return dataError(out, file);
  int16_t flag = 1;
  GMODE(out.screen, f.MODE, maxcol, f.XMAX, f.YMAX, flag);
  if (flag == 1)
    fail({" STOP IN DRAWGRPH, UNSUPPORTED GRAPHICS MODE",
          fx::FreeLine() << "GRAPHICS MODE IS" << int32_t{f.MODE}});
  f.XMIN = 0;
  f.YMIN = 0;
  return true;
}

// Line 2: the GDB; in the plot a box without width or height, or off the screen, is replaced
// by one 60 pixels in from three edges and 10 from the top.
bool gdbLine(FrameOutput& out, ScreenFileReader& file, GraphFrame& f) {
  ScreenGdb g;
  if (!file.readGdb(g)) return dataError(out, file);
  f.GX1 = g.GX1, f.GY1 = g.GY1, f.GX2 = g.GX2, f.GY2 = g.GY2;
  const auto inX = [&](int16_t x) { return x >= f.XMIN && x <= f.XMAX; };
  const auto inY = [&](int16_t y) { return y >= f.YMIN && y <= f.YMAX; };
  if (out.rules.plot && (f.GX1 == f.GX2 || f.GY1 == f.GY2 || !inX(f.GX1) || !inX(f.GX2) ||
                         !inY(f.GY1) || !inY(f.GY2))) {
    f.GX1 = i16(f.XMIN + 60);
    f.GX2 = i16(f.XMAX - 60);
    f.GY1 = i16(f.YMIN + 60);
    f.GY2 = i16(f.YMAX - 10);
  }
  return true;
}

}  // namespace

void DRAWFRAME(FrameOutput& out, ScreenFileReader& file, const RangeTable& range, GraphFrame& f) {
  int16_t maxcol = 0;
  if (!screenLine(out, file, f, maxcol)) return;
  SETMODE(out.screen, f.MODE);
  plot(out, hpgl::init(f.XMAX, f.YMAX));
  plot(out, hpgl::kPenReset);
  if (!gdbLine(out, file, f)) return;
  const int16_t colour = out.rules.plot && maxcol > 1 ? 2 : 1;
  BOX(out.screen, colour, f.GX1, f.GX2, f.GY1, f.GY2, f.XMAX, f.YMAX, out.rules.plot ? 1 : 0);
  plot(out, " VS3.;");
  plot(out, hpgl::outline(f.GX1, f.GY1, f.GX2, f.GY2));
  plot(out, " VS;");
  XAXIS(out, file, colour, range, f);
  YAXES(out, file, colour, range, f);
  for (;;) {
    int16_t flagLine = 0;
    if (!file.readFlag(flagLine)) return (void)dataError(out, file);
    if (flagLine != 1) break;
    ScreenText t;
    if (!file.readText(t)) return (void)dataError(out, file);
    drawText(out, t, f);
  }
  file.close();
}

namespace {

// A typed name: at most 60 characters, without surrounding blanks.
std::string trimmed(std::string t) {
  t = t.substr(0, std::min<size_t>(t.size(), 60));
  const size_t b = t.find_first_not_of(' ');
  if (b == std::string::npos) return std::string();
  return t.substr(b, t.find_last_not_of(' ') - b + 1);
}

// The matching names in five columns, numbered down each column: the first three numbers in
// 2 columns, the last two in 3.
void listInColumns(Console& con, const DirNames& names, int16_t count) {
  const int rows = (count + 4) / 5;
  for (int r = 1; r <= rows; ++r) {
    std::string line = " ";
    for (int c = 0; c < 5; ++c) {
      const int k = r + c * rows;
      if (k > count) continue;
      const std::string& listed = names[static_cast<size_t>(k - 1)];
      line += c < 3 ? fx::I(k, 2) + " " + fx::A(listed, 12) + (c < 2 ? " " : "")
                    : fx::I(k, 3) + " " + fx::A(listed, 12);
    }
    con.line(line);
  }
}

// "?": the files matching a pattern, listed; the one whose number is typed (a number outside
// the list is asked again), with the pattern's directory part: up to the later of its first
// ":" and its last "\" or "/".
std::string chooseFromList(Screen& screen, Console& con, const std::filesystem::path& dir) {
  con.line(" enter string for file search (*.* for all)");
  const std::string pattern = trimmed(con.answer("the file search pattern"));
  int16_t count = 0;
  DirNames names;
  const bool here = dir.empty() || dir == "." || std::filesystem::path(pattern).is_absolute();
  DIRLIST(screen, count, names, here ? pattern : (dir / pattern).string());
  if (count == 0) fail({" no files found"});
  listInColumns(con, names, count);
  int32_t k = 0;
  for (;;) {
    con.line(" type the number of the file");
    const auto items = fx::freeFields(con.answer("the number of the file"));
    if (!items.empty() && fx::parseInt(items[0], k) && k >= 1 && k <= count) break;
  }
  const size_t colon = pattern.find(':');
  const size_t slash = pattern.find_last_of("\\/");
  size_t end = 0;
  if (colon != std::string::npos) end = colon + 1;
  if (slash != std::string::npos) end = std::max(end, slash + 1);
  return pattern.substr(0, end) + trimmed(names[static_cast<size_t>(k - 1)]);
}

}  // namespace

std::filesystem::path CHOOSEFILE(Screen& screen, Console& con, std::string& previous,
                                 const std::filesystem::path& dir) {
  for (;;) {
    con.line(" enter name of file for drawing screen");
    con.line("   or \"?\" for list of files");
    if (!trimmed(previous).empty()) con.line("   or <ENTER> key for previous file");
    std::string name = trimmed(con.answer("the name of the screen file"));
    if (name == "?") {
      name = chooseFromList(screen, con, dir);
    } else if (name.empty()) {
      if (trimmed(previous).empty()) continue;
      name = trimmed(previous);
    }
    previous = name;  // remembered even when it does not open
    std::filesystem::path path = name;
    if (path.is_relative()) path = dir / path;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
}

void DRAWGRPH(FrameOutput& out, std::string& previous, const std::filesystem::path& dir,
              const RangeTable& range, GraphFrame& frame) {
  const std::filesystem::path path = CHOOSEFILE(out.screen, out.con, previous, dir);
  ScreenFileReader file(path, previous);
  DRAWFRAME(out, file, range, frame);
}

}  // namespace tv
