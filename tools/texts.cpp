#include "tools/texts.h"

#include <string>

#include "common/console.h"
#include "graphics/line.h"

namespace tv {

namespace {

constexpr size_t TEXT_COLUMNS = 60;

ScreenText sample(int16_t x, int16_t y, int16_t direc, const char* text) {
  ScreenText t;
  t.X = x;
  t.Y = y;
  t.TEXT = std::string(text);
  t.TEXT.resize(TEXT_COLUMNS, ' ');
  t.DIREC = direc;
  t.LENGTH = 2;
  t.HEIGHT = 2;
  t.COLOR = 1;
  return t;
}

// The 2 x 2 marker of a start point.
void marker(Dialog& d, int16_t colour, int16_t x, int16_t y) {
  for (int dy = 0; dy <= 1; ++dy)
    for (int dx = 0; dx <= 1; ++dx)
      DOT(d.screen, colour, static_cast<int16_t>(x + dx), static_cast<int16_t>(y + dy), d.YMAX, 0);
}

// Why the six numbers of a text cannot be used: a start point off the screen, a dot size
// below 1, a colour the board does not have, or a value wider than its column of the text line.
std::string textValues(const Dialog& d, const std::vector<int16_t>& v) {
  const int16_t X = v[0], Y = v[1], DIREC = v[2], LENGTH = v[3], HEIGHT = v[4], COLOR = v[5];
  if (X < 0 || X > d.XMAX || Y < 0 || Y > d.YMAX)
    return "the starting point must lie on the screen, 0 to " + std::to_string(d.XMAX) +
           " and 0 to " + std::to_string(d.YMAX);
  if (DIREC < -9 || DIREC > 99) return "the direction must fit 2 columns (1 to 4 are drawn)";
  if (LENGTH < 1 || LENGTH > 99 || HEIGHT < 1 || HEIGHT > 99)
    return "the length and height of a dot are 1 to 99 pixels";
  if (COLOR < 0 || COLOR > d.maxcol)
    return "the colour must be 0 to " + std::to_string(d.maxcol) + " on this board";
  return {};
}

}  // namespace

void TEXTDLG(Dialog& d) {
  FrameOutput out = PREVIEW(d);
  const GraphFrame f = FRAMEOF(d);
  for (;;) {
    TEXTWINDOW(d);
    d.R = d.R1;
    BLANKWINDOW(d, d.C1);
    AT(d, " do you want to see sample text on screen (y/n)");
    ++d.R;
    if (YES(d)) {
      AT(d, " 100,300,1,2,2,1      Title");
      d.R += 6;
      drawText(out, sample(100, 300, 1, "Title"), f);
      AT(d, " 1,100,2,2,2,1        Y-Axis");
      ++d.R;
      drawText(out, sample(1, 100, 2, "Y-Axis"), f);
    }
    AT(d, "Do you want to put text on screen? (y/n)");
    ++d.R;
    if (!YES(d)) return;
    ScreenText t;
    for (;;) {
      AT(d, " enter x & y coords,direc,length,height,color");
      ++d.R;
      const std::vector<int16_t> v = READINTS(
          d, 6, "the x & y coords, direction, length, height and colour of the text",
          [&] { ATXY(d.screen, d.C1, d.R); },
          [&](const std::vector<int16_t>& values) { return textValues(d, values); });
      ++d.R;  // past the answer (and a refusal told below it)
      t.X = v[0];
      t.Y = v[1];
      t.DIREC = v[2];
      t.LENGTH = v[3];
      t.HEIGHT = v[4];
      t.COLOR = v[5];
      ATXY(d.screen, d.C1, d.R);
      ++d.R;
      marker(d, 13, t.X, t.Y);
      d.con.write(" is starting point ok (y/n)");
      if (YES(d)) break;
      marker(d, 0, t.X, t.Y);
    }
    AT(d, " enter text");
    ++d.R;
    ATXY(d.screen, d.C1, d.R);
    for (;;) {
      t.TEXT = d.con.answer("the text");
      // The text line holds 60 columns; blanks typed past them are of no account.
      const size_t last = t.TEXT.find_last_not_of(' ');
      if (last == std::string::npos || last < TEXT_COLUMNS) break;
      ++d.R;
      AT(d, " Answer again: the text has " + std::to_string(last + 1) + " characters, 60 fit: ");
    }
    t.TEXT.resize(TEXT_COLUMNS, ' ');
    drawText(out, t, f);
    ++d.R;
    AT(d, " Is the text OK? (y/n)");
    if (!NOTNO(d)) {
      t.COLOR = 0;  // drawn again in the background colour, the text is erased
      drawText(out, t, f);
      continue;
    }
    d.file.text(t);
    ++d.R;
    AT(d, " Do you want to put another text on the screen?");
    if (!YES(d)) {
      ++d.R;  // the pause below the last question, not at its end
      AT(d, "");
      d.con.pause();
      return;
    }
  }
}

}  // namespace tv
