#include "tools/axisdlg.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/console.h"
#include "common/fixed.h"
#include "graphics/line.h"

namespace tv {

namespace {

const char* const kKindQuestion = " Enter 0 for integer numbering, 1 for real (default=0)";
const char* const kRealQuestion = " Enter lower, upper, step values and number of decimals";

void next(Dialog& d) { ++d.R; }

// Blanks a prompt written at (C1, R) and puts the cursor back at its start.
void blankPrompt(Dialog& d, size_t width) {
  ATXY(d.screen, d.C1, d.R);
  d.con.write(std::string(width, ' '));
  ATXY(d.screen, d.C1, d.R);
}

// A yes/no question at (C1, R).
bool askYes(Dialog& d, std::string_view question) {
  AT(d, question);
  return YES(d);
}

// The numbering kind: 1 is real, anything else integer (Enter alone too).
int16_t readKind(Dialog& d, const std::function<void()>& ask) {
  return READINTS(d, 1, "the kind of numbering", ask)[0];
}

// An integer numbering LO to HI over the pixels p1 to p2, with its scale and offset; the
// reason when it cannot be drawn or written.
std::string integerRange(int16_t LO, int16_t HI, int16_t p1, int16_t p2, IntAxisLine& line) {
  if (HI <= LO) return "the largest value must be larger than the smallest";
  // 16-bit values: a wider span has no 16-bit difference.
  if (static_cast<int32_t>(HI) - LO > 32767) return "the two values may be at most 32767 apart";
  line.LO = LO;
  line.HI = HI;
  line.SCALE = static_cast<float>(p2 - p1) / static_cast<float>(HI - LO);
  line.OFFSET = static_cast<float>(p1) - static_cast<float>(LO) * line.SCALE;
  if (INTAXISLINE(line).empty())
    return "data value 0 would lie too far off the box for the file's columns";
  return {};
}

// A real numbering drawn along `pixels`: labels LOWER to UPPER by STEP with NDEC decimals.
std::string realRange(const RealAxisLine& a, int32_t pixels) {
  if (!(a.UPPER > a.LOWER)) return "the upper value must be larger than the lower";
  if (!(a.STEP > 0.0f)) return "the step must be above 0";
  if (a.NDEC < 0 || a.NDEC > 9) return "the number of decimals must be 0 to 9";
  if ((a.UPPER - a.LOWER) / a.STEP > static_cast<float>(std::abs(pixels)))
    return "that is more numbers than the axis has pixels";
  return {};
}

IntAxis axisOf(const IntAxisLine& l) { return IntAxis{l.LO, l.HI, l.STEP, l.SCALE, l.OFFSET}; }

// The room check's offer: change the GDB (true), or the values (again = true), or go on.
bool changeGdbOrValues(Dialog& d, bool& again) {
  next(d);
  if (askYes(d, " Do you want to change the GDB? (y/n)")) return true;
  next(d);
  again = askYes(d, " Do you want to change the y values? (y/n)");
  return false;
}

// The label step of an integer y-axis, raised when the labels (8 pixels high each) would
// not fit the box; false when the box is too low to hold two labels at all.
bool fitStep(Dialog& d, IntAxisLine& a, const char* changed) {
  const int32_t height = d.GY2 - d.GY1;
  if ((a.HI - a.LO) / a.STEP * 8 + 8 <= height) return true;
  const int32_t labels = height / 8 - 1;
  if (labels <= 0) {
    next(d);
    AT(d, " The GDB is too low for the numbers of the y-axis (16 pixels at least)");
    return false;
  }
  next(d);
  AT(d, std::string(" That is too many numbers to fit on the ") + changed);
  a.STEP = static_cast<int16_t>(std::max<int32_t>((a.HI - a.LO) / labels, 1));
  return true;
}

// Typed LO, HI of an integer y-axis at the answer column, checked against the box.
IntAxisLine readYRange(Dialog& d, const char* comma) {
  IntAxisLine line;
  next(d);
  AT(d, " Enter smallest and largest values for y-axis");
  next(d);
  READINTS(
      d, 2, "the smallest and largest values for the y-axis",
      [&] {
        AT(d, comma);
        ATXY(d.screen, ANSWERCOL(d, 12), d.R);
      },
      [&](const std::vector<int16_t>& v) { return integerRange(v[0], v[1], d.GY1, d.GY2, line); });
  return line;
}

// The label step of an integer y-axis; the right axis reads it on a row of its own.
int16_t readFrequency(Dialog& d, bool ownRow) {
  next(d);
  AT(d, " enter frequency for numbering y-axis, by 5,");
  next(d);
  AT(d, " by 10,...by 300, etc");
  if (ownRow) next(d);
  return READINTS(
      d, 1, "the frequency for numbering the y-axis", [&] { ATXY(d.screen, ANSWERCOL(d, 4), d.R); },
      [](const std::vector<int16_t>& v) {
        return v[0] >= 1 ? std::string() : std::string("the frequency must be 1 or more");
      })[0];
}

// A real numbering typed after `ask`, checked for the axis's length in pixels.
RealAxisLine readReal(Dialog& d, int32_t pixels, const std::function<void()>& ask) {
  return READREALS(d, "the lower, upper, step values and number of decimals", ask,
                   [&](const RealAxisLine& a) { return realRange(a, pixels); });
}

// What became of one try at numbering an axis.
enum class Outcome { ACCEPTED, AGAIN, CHANGE_GDB };

// A room check failed: the message, then the offer of another GDB (CHANGE_GDB), other values
// (AGAIN) or going on regardless (ACCEPTED).
Outcome noRoom(Dialog& d, const std::string& message) {
  next(d);
  AT(d, message);
  bool again = false;
  if (changeGdbOrValues(d, again)) return Outcome::CHANGE_GDB;
  return again ? Outcome::AGAIN : Outcome::ACCEPTED;
}

std::string roomFor(int16_t W, const char* where) {
  return (fx::FreeLine() << where << int32_t{W} << " numbers").str();
}

// ---- the x-axis ----

// Writes the GDB and the x-axis lines once the x-axis is accepted.
void acceptX(Dialog& d, const AxisNumbering& x) {
  d.R = d.R1;
  BLANKWINDOW(d, static_cast<int16_t>(d.C1 + 1));
  d.x = x;
  d.file.xAxis(ScreenGdb{d.GX1, d.GY1, d.GX2, d.GY2}, x);
}

// Steps 2 and 3: integer or real numbering, and a real numbering's values.
void xKind(Dialog& d, AxisNumbering& x) {
  const int16_t row = d.R;
  const int16_t KIND = readKind(d, [&] { d.con.write(kKindQuestion); });
  // The question is blanked, and so are refusals told below it: the dialogue goes on from the
  // question's row as if the first answer had been used.
  for (; d.R > row; --d.R) blankPrompt(d, static_cast<size_t>(std::max(0, 80 - d.C1 + 1)));
  blankPrompt(d, std::string_view(kKindQuestion).size() + 8);
  x.kind = KIND == 1 ? 2 : 1;
  if (x.kind == 2)
    x.real = readReal(d, d.GX2 - d.GX1, [&] {
      d.con.write(kRealQuestion);
      next(d);
      ATXY(d.screen, d.C1, d.R);
    });
}

// Steps 4 to 7: how wide and how many the labels are, for the room along and below the box;
// false when the user wants another GDB. NVAL is the number of values along the axis.
bool xRoom(Dialog& d, int16_t& NVAL) {
  next(d);
  AT(d, "How many digits will there be in the largest");
  next(d);
  AT(d, " x-axis number counting minus sign if present");
  const int16_t NDIG = READINTS(
      d, 1, "the digits of the largest x-axis number",
      [&] { ATXY(d.screen, ANSWERCOL(d, 2), d.R); },
      [](const std::vector<int16_t>& v) {
        return v[0] >= 1 ? std::string() : std::string("a number has 1 digit at least");
      })[0];
  next(d);
  for (;;) {
    AT(d, "How many values will be placed along the x-axis");
    NVAL = READINTS(
        d, 1, "the number of values along the x-axis",
        [&] { ATXY(d.screen, ANSWERCOL(d, 2), d.R); },
        [](const std::vector<int16_t>& v) {
          return v[0] >= 2 ? std::string() : std::string("2 values at least, one at each end");
        })[0];
    next(d);
    // Each label takes 8 pixels a digit and 8 between labels.
    if (d.GX2 - d.GX1 >= (8 * int64_t{NDIG} + 8) * NVAL) break;
    AT(d, " there is not room for that many figures");
    next(d);
    AT(d, " Do you want to change the number of values? (y/n)");
    const bool again = YES(d);
    d.R = d.R1;
    REDRAW(d);
    if (again) continue;  // asked again on the window's first row
    if (askYes(d, " Do you want to change the GDB? (y/n)")) return false;
    next(d);
    break;
  }
  // The labels hang 8 pixels below the box's lower edge.
  if (d.YMIN + 8 > d.GY1) {
    AT(d, " there is not room below the GDB for numbers");
    next(d);
    if (askYes(d, " Do you want to change the GDB? (y/n)")) return false;
    next(d);
  }
  return true;
}

// Step 9: the range of an integer x-axis, confirmed, previewed and accepted.
void xInteger(Dialog& d, IntAxisLine& a, int16_t NVAL) {
  FrameOutput out = PREVIEW(d);
  const GraphFrame f = FRAMEOF(d);
  for (;;) {
    AT(d, " enter smallest and largest x-values for x-axis");
    next(d);
    READINTS(
        d, 2, "the smallest and largest x-values",
        [&] {
          AT(d, " separated by a comma ");
          ATXY(d.screen, ANSWERCOL(d, 12), d.R);
        },
        [&](const std::vector<int16_t>& t) {
          std::string why = integerRange(t[0], t[1], d.GX1, d.GX2, a);
          if (why.empty() && (a.HI - a.LO) / (NVAL - 1) < 1)
            why = "from " + std::to_string(a.LO) + " to " + std::to_string(a.HI) +
                  " there is no whole step for " + std::to_string(NVAL) + " values";
          return why;
        });
    next(d);
    AT(d,
       (fx::FreeLine() << " x will range from " << int32_t{a.LO} << " to " << int32_t{a.HI}).str());
    next(d);
    AT(d, " correct? (y/n)");
    if (!YES(d)) continue;
    a.STEP = static_cast<int16_t>((a.HI - a.LO) / (NVAL - 1));
    REDRAW(d);
    d.R = d.R1;
    xIntegerAxis(out, 1, axisOf(a), f);
    AT(d, " Is the x-axis correctly numbered? (y/n)");
    if (YES(d)) return;
  }
}

// ---- the y-axes ----

// Left axis, real numbering: the values, the room between the screen's edge and the box, the
// preview.
Outcome leftReal(Dialog& d, AxisNumbering& left, FrameOutput& out, const GraphFrame& f) {
  left.kind = 2;
  for (;;) {
    left.real = readReal(d, d.GY2 - d.GY1, [&] { AT(d, kRealQuestion); });
    const int16_t W = REALW(left.real.UPPER, left.real.NDEC);
    if (8 * W + 16 <= d.GX1) break;
    const Outcome o = noRoom(d, roomFor(W, " there is not enough room for"));
    if (o == Outcome::CHANGE_GDB) return o;
    if (o == Outcome::ACCEPTED) break;
  }
  realAxis(out, 1, left.real, 1, f);
  next(d);
  AT(d, " Is Y-axis numbered OK (y/n, y=default)");
  return NOTNO(d) ? Outcome::ACCEPTED : Outcome::AGAIN;
}

// The label step of an integer y-axis, raised when needed; CHANGE_GDB or AGAIN when the box is
// too low for it.
Outcome yStep(Dialog& d, IntAxisLine& a, bool right) {
  a.STEP = readFrequency(d, right);
  if (right) next(d);
  if (fitStep(d, a, right ? "y-axis, it will be reduced" : "y-axis, it will be changed"))
    return Outcome::ACCEPTED;
  next(d);
  if (askYes(d, " Do you want to change the GDB? (y/n)")) return Outcome::CHANGE_GDB;
  if (!right) next(d);
  return Outcome::AGAIN;
}

// An integer y-axis: its range, the room beside the box, the step, the preview.
Outcome yInteger(Dialog& d, AxisNumbering& axis, bool right, FrameOutput& out,
                 const GraphFrame& f) {
  axis.kind = 1;
  IntAxisLine& a = axis.integer;
  for (;;) {
    a = readYRange(d, right ? " separated by a comma " : " separated by a comma");
    const int16_t W = INTWIDTH(a.LO, a.HI);
    const bool room = right ? d.XMAX - d.GX2 >= 8 * W + 16 : 8 * W + 16 <= d.GX1;
    if (room) break;
    const Outcome o =
        noRoom(d, roomFor(W, right ? " there is not enough room for"
                                   : " there is not room to the left of the GDB for"));
    if (o == Outcome::CHANGE_GDB) return o;
    if (o == Outcome::ACCEPTED) break;
  }
  if (const Outcome o = yStep(d, a, right); o != Outcome::ACCEPTED) return o;
  yIntegerAxis(out, 1, axisOf(a), right, f);
  next(d);
  AT(d, " Is the y-axis correctly numbered? (y/n)");
  return YES(d) ? Outcome::ACCEPTED : Outcome::AGAIN;
}

// Right axis, real numbering: the values at the start of the next row, the room between the
// box and the screen's edge (one more digit for a minus sign), the preview.
Outcome rightReal(Dialog& d, AxisNumbering& right, FrameOutput& out, const GraphFrame& f) {
  right.kind = 2;
  for (;;) {
    next(d);
    AT(d, kRealQuestion);
    next(d);
    right.real = readReal(d, d.GY2 - d.GY1, [&] { ATXY(d.screen, d.C1, d.R); });
    const RealAxisLine& r = right.real;
    int16_t W = REALW(r.UPPER, r.NDEC);
    if (r.LOWER < 0.0f && std::abs(r.LOWER) >= std::abs(r.UPPER)) ++W;
    if (d.XMAX - d.GX2 >= 8 * W + 16) break;
    const Outcome o = noRoom(d, roomFor(W, " there is not enough room for"));
    if (o == Outcome::CHANGE_GDB) return o;
    if (o == Outcome::ACCEPTED) break;
  }
  realAxis(out, 1, right.real, 2, f);
  next(d);
  AT(d, " Is Y-axis numbered OK (y/n, y=default)");
  return NOTNO(d) ? Outcome::ACCEPTED : Outcome::AGAIN;
}

// The left axis until it is accepted (false: the user wants another GDB).
bool leftAxis(Dialog& d, AxisNumbering& left, FrameOutput& out, const GraphFrame& f) {
  for (;;) {
    left = AxisNumbering{};
    AT(d, " Do you want to number the y-axis? (y/n)");
    next(d);
    if (!YES(d)) return true;
    AT(d, kKindQuestion);
    next(d);
    const int16_t KIND = readKind(d, [] {});
    const Outcome o = KIND == 1 ? leftReal(d, left, out, f) : yInteger(d, left, false, out, f);
    if (o != Outcome::AGAIN) return o == Outcome::ACCEPTED;
  }
}

bool rightAxis(Dialog& d, AxisNumbering& right, FrameOutput& out, const GraphFrame& f) {
  for (;;) {
    right = AxisNumbering{};
    next(d);
    if (!askYes(d, " Do you want to number the right hand y-axis?(y/n)")) return true;
    next(d);
    const int16_t KIND = readKind(d, [&] { AT(d, kKindQuestion); });
    const Outcome o = KIND == 1 ? rightReal(d, right, out, f) : yInteger(d, right, true, out, f);
    if (o != Outcome::AGAIN) return o == Outcome::ACCEPTED;
  }
}

}  // namespace

int16_t INTWIDTH(int16_t LO, int16_t HI) {
  int16_t W = 1;
  if (HI > 9) W = 2;
  if (HI > 99) W = 3;
  if (HI > 999) W = 4;
  if (HI > 9999) W = 5;
  if (LO < 0 && std::abs(LO) >= std::abs(HI)) ++W;
  return W;
}

int16_t REALW(float UPPER, int16_t NDEC) {
  int16_t W = static_cast<int16_t>(NDEC + 2);
  if (UPPER > 9.0f) W = static_cast<int16_t>(NDEC + 3);
  if (UPPER > 99.0f) W = static_cast<int16_t>(NDEC + 4);
  if (UPPER > 999.0f) W = static_cast<int16_t>(NDEC + 5);
  if (UPPER > 9999.0f) W = static_cast<int16_t>(NDEC + 6);
  return W;
}

void XAXDLG(Dialog& d, int16_t& change) {
  change = 0;
  for (;;) {
    AT(d, "Do you want to number the x-axis? (y/n)");
    const bool number = YES(d);
    blankPrompt(d, 39);
    AxisNumbering x;
    if (!number) return acceptX(d, x);
    xKind(d, x);
    int16_t NVAL = 0;
    if (!xRoom(d, NVAL)) {
      change = 1;
      return;
    }
    d.R = d.R1;
    REDRAW(d);
    if (x.kind == 1) {
      xInteger(d, x.integer, NVAL);
      return acceptX(d, x);
    }
    FrameOutput out = PREVIEW(d);
    realAxis(out, 1, x.real, 0, FRAMEOF(d));
    AT(d, " Is X-axis numbered OK (y/n, y=default)");
    if (NOTNO(d)) return acceptX(d, x);
    next(d);  // the dialogue starts again on the next row
  }
}

void YAXDLG(Dialog& d, int16_t& change) {
  change = 1;
  FrameOutput out = PREVIEW(d);
  const GraphFrame f = FRAMEOF(d);
  // The left axis's labels stand between the screen's left edge and the box, the right
  // axis's between the box and the right edge. The left axis is written before the right one
  // is asked for.
  if (!leftAxis(d, d.left, out, f)) return;
  d.file.yAxis(d.left);
  if (!rightAxis(d, d.right, out, f)) return;
  d.file.yAxis(d.right);
  change = 0;
}

}  // namespace tv
