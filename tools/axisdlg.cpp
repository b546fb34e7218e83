#include "tools/axisdlg.h"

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

RealAxisLine readReal(Dialog& d, int32_t pixels, const std::function<void()>& ask) {
  return READREALS(d, "the lower, upper, step values and number of decimals", ask,
                   [&](const RealAxisLine& a) { return realRange(a, pixels); });
}

// ---- the x-axis ----

// Writes the GDB and the x-axis lines once the x-axis is accepted.
void acceptX(Dialog& d, const AxisNumbering& x) {
  d.R = d.R1;
  BLANKWINDOW(d, static_cast<int16_t>(d.C1 + 1));
  d.x = x;
  d.file.xAxis(ScreenGdb{d.GX1, d.GY1, d.GX2, d.GY2}, x);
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
  const int32_t width = d.GX2 - d.GX1;
  for (;;) {
    AT(d, "Do you want to number the x-axis? (y/n)");
    const bool number = YES(d);
    blankPrompt(d, 39);
    AxisNumbering x;
    if (!number) return acceptX(d, x);
    const int16_t KIND = readKind(d, [&] { d.con.write(kKindQuestion); });
    blankPrompt(d, std::string_view(kKindQuestion).size() + 8);
    if (KIND == 1) {
      x.kind = 2;
      x.real = readReal(d, width, [&] {
        d.con.write(kRealQuestion);
        next(d);
        ATXY(d.screen, d.C1, d.R);
      });
    } else {
      x.kind = 1;
    }
    // How wide the labels are and how many there will be, for the room along the box.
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
    int16_t NVAL = 0;
    for (;;) {
      next(d);
      AT(d, "How many values will be placed along the x-axis");
      NVAL = READINTS(
          d, 1, "the number of values along the x-axis",
          [&] { ATXY(d.screen, ANSWERCOL(d, 2), d.R); },
          [](const std::vector<int16_t>& v) {
            return v[0] >= 2 ? std::string() : std::string("2 values at least, one at each end");
          })[0];
      next(d);
      if (width >= (8 * int64_t{NDIG} + 8) * NVAL) break;
      AT(d, " there is not room for that many figures");
      next(d);
      AT(d, " Do you want to change the number of values? (y/n)");
      const bool again = YES(d);
      d.R = d.R1;
      REDRAW(d);
      if (again) continue;
      if (askYes(d, " Do you want to change the GDB? (y/n)")) {
        change = 1;
        return;
      }
      next(d);
      break;
    }
    if (d.YMIN + 8 > d.GY1) {
      AT(d, " there is not room below the GDB for numbers");
      next(d);
      if (askYes(d, " Do you want to change the GDB? (y/n)")) {
        change = 1;
        return;
      }
      next(d);
    }
    d.R = d.R1;
    REDRAW(d);
    FrameOutput out = PREVIEW(d);
    const GraphFrame f = FRAMEOF(d);
    if (x.kind == 1) {
      for (;;) {
        AT(d, " enter smallest and largest x-values for x-axis");
        next(d);
        IntAxisLine& a = x.integer;
        const std::vector<int16_t> v = READINTS(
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
        AT(d, (fx::FreeLine() << " x will range from " << int32_t{v[0]} << " to " << int32_t{v[1]})
                  .str());
        next(d);
        AT(d, " correct? (y/n)");
        if (!YES(d)) continue;
        a.STEP = static_cast<int16_t>((a.HI - a.LO) / (NVAL - 1));
        REDRAW(d);
        d.R = d.R1;
        xIntegerAxis(out, 1, axisOf(a), f);
        AT(d, " Is the x-axis correctly numbered? (y/n)");
        if (YES(d)) return acceptX(d, x);
      }
    }
    realAxis(out, 1, x.real, 0, f);
    AT(d, " Is X-axis numbered OK (y/n, y=default)");
    if (NOTNO(d)) return acceptX(d, x);
    next(d);  // the dialogue starts again on the next row
  }
}

void YAXDLG(Dialog& d, int16_t& change) {
  change = 0;
  FrameOutput out = PREVIEW(d);
  const GraphFrame f = FRAMEOF(d);
  // ---- the left axis: its labels stand between the screen's left edge and the box ----
  AxisNumbering left;
  for (;;) {
    left = AxisNumbering{};
    AT(d, " Do you want to number the y-axis? (y/n)");
    next(d);
    if (!YES(d)) break;
    AT(d, kKindQuestion);
    next(d);
    const int16_t KIND = readKind(d, [] {});
    if (KIND == 1) {
      left.kind = 2;
      for (;;) {
        left.real = readReal(d, d.GY2 - d.GY1, [&] { AT(d, kRealQuestion); });
        const int16_t W = REALW(left.real.UPPER, left.real.NDEC);
        if (8 * W + 16 <= d.GX1) break;
        next(d);
        AT(d,
           (fx::FreeLine() << " there is not enough room for" << int32_t{W} << " numbers").str());
        bool again = false;
        if (changeGdbOrValues(d, again)) {
          change = 1;
          return;
        }
        if (!again) break;
      }
      realAxis(out, 1, left.real, 1, f);
      next(d);
      AT(d, " Is Y-axis numbered OK (y/n, y=default)");
      if (NOTNO(d)) break;
      continue;
    }
    left.kind = 1;
    IntAxisLine& a = left.integer;
    for (;;) {
      a = readYRange(d, " separated by a comma");
      const int16_t W = INTWIDTH(a.LO, a.HI);
      if (8 * W + 16 <= d.GX1) break;
      next(d);
      AT(d, (fx::FreeLine() << " there is not room to the left of the GDB for" << int32_t{W}
                            << " numbers")
                .str());
      bool again = false;
      if (changeGdbOrValues(d, again)) {
        change = 1;
        return;
      }
      if (!again) break;
    }
    a.STEP = readFrequency(d, false);
    if (!fitStep(d, a, "y-axis, it will be changed")) {
      next(d);
      if (askYes(d, " Do you want to change the GDB? (y/n)")) {
        change = 1;
        return;
      }
      next(d);
      continue;
    }
    yIntegerAxis(out, 1, axisOf(a), false, f);
    next(d);
    AT(d, " Is the y-axis correctly numbered? (y/n)");
    if (YES(d)) break;
  }
  d.left = left;
  d.file.yAxis(left);

  // ---- the right axis: its labels stand between the box and the screen's right edge ----
  AxisNumbering right;
  for (;;) {
    right = AxisNumbering{};
    next(d);
    if (!askYes(d, " Do you want to number the right hand y-axis?(y/n)")) break;
    next(d);
    const int16_t KIND = readKind(d, [&] { AT(d, kKindQuestion); });
    if (KIND == 1) {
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
        next(d);
        AT(d,
           (fx::FreeLine() << " there is not enough room for" << int32_t{W} << " numbers").str());
        bool again = false;
        if (changeGdbOrValues(d, again)) {
          change = 1;
          return;
        }
        if (!again) break;
      }
      realAxis(out, 1, right.real, 2, f);
      next(d);
      AT(d, " Is Y-axis numbered OK (y/n, y=default)");
      if (NOTNO(d)) break;
      continue;
    }
    right.kind = 1;
    IntAxisLine& a = right.integer;
    for (;;) {
      a = readYRange(d, " separated by a comma ");
      const int16_t W = INTWIDTH(a.LO, a.HI);
      if (d.XMAX - d.GX2 >= 8 * W + 16) break;
      next(d);
      AT(d, (fx::FreeLine() << " there is not enough room for" << int32_t{W} << " numbers").str());
      bool again = false;
      if (changeGdbOrValues(d, again)) {
        change = 1;
        return;
      }
      if (!again) break;
    }
    a.STEP = readFrequency(d, true);
    next(d);
    if (!fitStep(d, a, "y-axis, it will be reduced")) {
      next(d);
      if (askYes(d, " Do you want to change the GDB? (y/n)")) {
        change = 1;
        return;
      }
      continue;
    }
    yIntegerAxis(out, 1, axisOf(a), true, f);
    next(d);
    AT(d, " Is the y-axis correctly numbered? (y/n)");
    if (YES(d)) break;
  }
  d.right = right;
  d.file.yAxis(right);
}

}  // namespace tv
