/*
 * Keeps one Dialog, passed by reference, as the shared state of the conversation: the layout, the
 * window's cells, the prompt row R and the inWindow switch. TEXTWINDOW has to run after the screen
 * limits and the box are set, since the other window functions use its cells. READINTS and
 * READREALS both loop through the question, the console's answer, a parser and an optional check,
 * and refuse handles a bad answer. Parsers and checks report by returning a reason, so an empty
 * string means success.
 */
#include "tools/dialog.h"

#include <cmath>
#include <limits>

#include "common/console.h"
#include "common/fixed.h"
#include "graphics/line.h"

namespace tv {

namespace {

constexpr int16_t LAST_ROW = 25;

int16_t i16(int32_t v) { return static_cast<int16_t>(v); }

// One free-form item as a 16-bit integer, or why it is not one.
std::string intItem(const std::string& item, int16_t& value) {
  // Parsed as 32 bits first, so that 40000 is told as out of range instead of wrapping to a
  // negative value; the attempt as a real only picks the message.
  int32_t v = 0;
  if (!fx::parseInt(item, v)) {
    float r = 0;
    if (fx::parseReal(item, 0, r)) return "\"" + item + "\" is not a whole number";
    return "\"" + item + "\" is not a number";
  }
  if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
    return item + " is beyond -32768 to 32767";
  value = i16(v);
  return {};
}

std::string countText(int n) { return n == 1 ? "1 number" : std::to_string(n) + " numbers"; }

// Tells why an answer was refused; in the window the answer is then typed after the reason.
void refuse(Dialog& d, const std::string& why) {
  if (d.inWindow) {
    // R moves here, so after a refusal the caller's next row already lies below the question's.
    ++d.R;
    AT(d, " Answer again: " + why + ": ");
  } else {
    SAY(d, " Answer again: " + why);
  }
}

}  // namespace

void TEXTWINDOW(Dialog& d) {
  // XMAX and YMAX must not be 0. Box 60,60,560,300 with XMAX 639 and YMAX 349 gives C1 = 7 + 2 =
  // 9, C2 = 9 + 4 x 15 = 69, R1 = 3 + 2 = 5 and R2 = 17 + 5 - 2 = 20.
  d.C1 =
      i16(static_cast<int32_t>(static_cast<float>(d.GX1) / static_cast<float>(d.XMAX) * 80.0f) + 2);
  d.C2 = i16(d.C1 + 4 * ((d.GX2 - d.GX1) * 20 / d.XMAX));
  d.R1 = i16((d.YMAX - d.GY2) * 25 / d.YMAX + 2);
  d.R2 = i16((d.GY2 - d.GY1) * 25 / d.YMAX + d.R1 - 2);
}

void BLANKWINDOW(Dialog& d, int16_t first) {
  // Stopping at C2 - 4 keeps each five-cell run within C2: from 9 to 69 the last run starts at 64
  // and ends at 68.
  for (int16_t row = d.R1; row <= d.R2; ++row)
    for (int32_t col = first; col <= d.C2 - 4; col += 5) {
      ATXY(d.screen, i16(col), row);
      d.con.write("     ");
    }
}

void AT(Dialog& d, std::string_view text) {
  // R is not advanced by AT itself; callers step it, and only this test brings it back.
  if (d.R > LAST_ROW) {
    // Below the console's last row: the rows used so far are blanked and the prompts start
    // again at the window's top.
    for (int16_t row = d.R1; row <= LAST_ROW; ++row) {
      ATXY(d.screen, d.C1, row);
      d.con.write(std::string(static_cast<size_t>(std::max(0, 80 - d.C1 + 1)), ' '));
    }
    d.R = d.R1;
  }
  ATXY(d.screen, d.C1, d.R);
  d.con.write(text);
}

int16_t ANSWERCOL(const Dialog& d, int16_t back) {
  // The column is truncated before back is taken off: GX2 560 with XMAX 639 gives 70, and back 10
  // then gives 60.
  return i16(static_cast<int32_t>(static_cast<float>(d.GX2) / static_cast<float>(d.XMAX) * 80.0f) -
             back);
}

void REDRAW(Dialog& d) {
  SETMODE(d.screen, d.MODE);
  BOX(d.screen, 1, d.GX1, d.GX2, d.GY1, d.GY2, d.XMAX, d.YMAX, 0);
}

GraphFrame FRAMEOF(const Dialog& d) {
  GraphFrame f;
  f.MODE = d.MODE;
  f.XMIN = d.XMIN;
  f.XMAX = d.XMAX;
  f.YMIN = d.YMIN;
  f.YMAX = d.YMAX;
  f.GX1 = d.GX1;
  f.GX2 = d.GX2;
  f.GY1 = d.GY1;
  f.GY2 = d.GY2;
  return f;
}

FrameOutput PREVIEW(Dialog& d) {
  FrameRules rules;
  rules.plot = false;
  rules.allText = true;     // the designer draws a text with all its 60 characters
  rules.yMinusColour = 13;  // and the minus signs of y labels in colour 13
  return FrameOutput{d.screen, d.con, nullptr, rules};
}

bool YES(Dialog& d) {
  int16_t ch = 0, scan = 0;
  GETKEY(d.screen, ch, scan);
  // In the window no line is ended, because callers place the next prompt by C1 and R.
  if (!d.inWindow) d.con.line("");
  return ch == 'y' || ch == 'Y';
}

bool NOTNO(Dialog& d) {
  int16_t ch = 0, scan = 0;
  GETKEY(d.screen, ch, scan);
  if (!d.inWindow) d.con.line("");
  return ch != 'n' && ch != 'N';
}

void SAY(Dialog& d, std::string_view text) { d.con.line(text); }

void LEAVEWINDOW(Dialog& d) {
  if (d.inWindow) d.con.line("");
  d.inWindow = false;
}

std::string PARSEINTS(std::string_view line, int n, std::vector<int16_t>& values) {
  const std::vector<std::string> items = fx::freeFields(line);
  values.assign(static_cast<size_t>(n), 0);
  // Tested before the count, which would otherwise refuse the empty line; the 0 comes from the
  // assign above.
  if (items.empty() && n == 1) return {};  // an empty answer reads as 0
  if (static_cast<int>(items.size()) < n)
    return countText(n) + " are asked for, the line holds " + std::to_string(items.size());
  for (int k = 0; k < n; ++k)
    if (std::string why = intItem(items[static_cast<size_t>(k)], values[static_cast<size_t>(k)]);
        !why.empty())
      return why;
  return {};
}

std::string PARSEREALS(std::string_view line, RealAxisLine& a) {
  const std::vector<std::string> items = fx::freeFields(line);
  if (items.size() < 4)
    return "4 numbers are asked for, the line holds " + std::to_string(items.size());
  float* reals[] = {&a.LOWER, &a.UPPER, &a.STEP};
  // Infinities and NaN are refused too, so checks see only finite reals.
  for (size_t k = 0; k < 3; ++k)
    if (!fx::parseReal(items[k], 0, *reals[k]) || !std::isfinite(*reals[k]))
      return "\"" + items[k] + "\" is not a number";
  return intItem(items[3], a.NDEC);
}

std::vector<int16_t> READINTS(Dialog& d, int n, std::string_view what,
                              const std::function<void()>& ask, const IntCheck& check) {
  ask();
  for (;;) {
    std::vector<int16_t> values;
    std::string why = PARSEINTS(d.con.answer(what), n, values);
    // The check runs only on a line that parsed, so it may index all n values.
    if (why.empty() && check) why = check(values);
    if (why.empty()) return values;
    refuse(d, why);
    // In the window refuse has left the cursor after its reason, and asking again would move it
    // away.
    if (!d.inWindow) ask();
  }
}

RealAxisLine READREALS(Dialog& d, std::string_view what, const std::function<void()>& ask,
                       const RealCheck& check) {
  ask();
  for (;;) {
    RealAxisLine values;
    std::string why = PARSEREALS(d.con.answer(what), values);
    if (why.empty() && check) why = check(values);
    if (why.empty()) return values;
    refuse(d, why);
    if (!d.inWindow) ask();
  }
}

}  // namespace tv
