// The text-screen cursor and window routines, on video page 0 through BIOS 10h.
#include <algorithm>
#include <string>

#include "graphics/line.h"

namespace tv {

namespace {
constexpr int16_t LAST_ROW = 25, LAST_COL = 80;
constexpr int16_t NORMAL = 0x07;  // light grey on black

// BIOS scroll of the window (row, col)-(row2, col2), 1-based, by lines (0 clears): 10h/06h up,
// 10h/07h down, blank lines in the normal attribute.
void scrollWindow(Screen& s, int16_t function, int16_t lines, int16_t row, int16_t col,
                  int16_t row2, int16_t col2) {
  int16_t ax = MKWORD(function, lines), bx = MKWORD(NORMAL, 0),
          cx = MKWORD(static_cast<int16_t>(row - 1), static_cast<int16_t>(col - 1)),
          dx = MKWORD(static_cast<int16_t>(row2 - 1), static_cast<int16_t>(col2 - 1)), flags = 0;
  INT10(s, ax, bx, cx, dx, flags);
}

// Reads and re-sets the cursor around a routine that must leave it where it was.
struct KeepCursor {
  Screen& s;
  int16_t row = 0, col = 0;
  explicit KeepCursor(Screen& screen) : s(screen) { CURPOS(s, row, col); }
  ~KeepCursor() { LOCATE(s, row, col); }
};
}  // namespace

// BIOS teletype output: the console shows the character, the text screen takes it at the
// cursor, which moves on.
void PUTCHR(Screen& s, char ch) {
  int16_t ax = MKWORD(0x0E, static_cast<unsigned char>(ch)), bx = 0, cx = 0, dx = 0, flags = 0;
  INT10(s, ax, bx, cx, dx, flags);
}

void LOCATE(Screen& s, int16_t row, int16_t col) {
  int16_t ax = MKWORD(0x02, 0), bx = 0, cx = 0,
          dx = MKWORD(static_cast<int16_t>(row - 1), static_cast<int16_t>(col - 1)), flags = 0;
  INT10(s, ax, bx, cx, dx, flags);
}

void CURPOS(Screen& s, int16_t& row, int16_t& col) {
  int16_t ax = MKWORD(0x03, 0), bx = 0, cx = 0, dx = 0, flags = 0;
  INT10(s, ax, bx, cx, dx, flags);
  row = static_cast<int16_t>(HIBYTE(dx) + 1);
  col = static_cast<int16_t>(LOBYTE(dx) + 1);
}

void CURSIZE(Screen& s, int16_t& top, int16_t& bottom) {
  int16_t mode = 0;
  VIDQUER(s, mode);
  // The character cell has 14 scan lines on the monochrome board, 8 on colour boards.
  const int16_t lastLine = mode == 7 ? 13 : 7;
  if (top > lastLine) return;
  top = static_cast<int16_t>(lastLine - top);
  bottom = static_cast<int16_t>(lastLine - bottom);
  int16_t ax = MKWORD(0x01, 0), bx = 0, cx = MKWORD(top, bottom), dx = 0, flags = 0;
  INT10(s, ax, bx, cx, dx, flags);
}

void CURHIDE(Screen& s) {
  int16_t ax = MKWORD(0x01, 0), bx = 0, cx = 0x2000, dx = 0, flags = 0;
  INT10(s, ax, bx, cx, dx, flags);
}

void CLS(Screen& s) {
  scrollWindow(s, 0x06, 0, 1, 1, LAST_ROW, LAST_COL);
  LOCATE(s, 1, 1);
}

void CLRLINE(Screen& s, int16_t row) { CLRWIN(s, row, 1, LAST_COL, 1); }

void CLREOL(Screen& s, int16_t row, int16_t col) {
  KeepCursor keep(s);
  for (int16_t c = col; c <= LAST_COL; ++c) {
    LOCATE(s, row, c);
    PUTCHR(s, ' ');
  }
}

void CLRBELOW(Screen& s, int16_t row) {
  KeepCursor keep(s);
  scrollWindow(s, 0x06, 0, row, 1, LAST_ROW, LAST_COL);
}

void CLRWIN(Screen& s, int16_t row, int16_t col, int16_t ncols, int16_t nrows) {
  KeepCursor keep(s);
  const auto row2 = static_cast<int16_t>(std::min<int>(row + nrows - 1, LAST_ROW));
  const auto col2 = static_cast<int16_t>(std::min<int>(col + ncols - 1, LAST_COL));
  scrollWindow(s, 0x06, 0, row, col, row2, col2);
}

void SCROLL(Screen& s, int16_t dir) {
  KeepCursor keep(s);
  scrollWindow(s, dir == 2 ? 0x07 : 0x06, 1, 1, 1, LAST_ROW, LAST_COL);
}

void SCROLLW(Screen& s, int16_t row, int16_t col, int16_t ncols, int16_t nrows, int16_t dir,
             int16_t nlines) {
  scrollWindow(s, dir == 2 ? 0x07 : 0x06, nlines, row, col, static_cast<int16_t>(row + nrows - 1),
               static_cast<int16_t>(col + ncols - 1));
}

void SETATTR(Screen& s, int16_t row, int16_t col, int16_t count, int16_t style, int16_t blink,
             int16_t under) {
  switch (style) {
    case 1:
      s.lastAttribute = 0x07;
      break;  // normal
    case 2:
      s.lastAttribute = 0x70;
      break;  // reverse
    case 3:
      s.lastAttribute = 0x0F;
      break;  // bright
    case 4:
      s.lastAttribute = 0x00;
      break;  // invisible
    default:
      break;  // the attribute of the previous call
  }
  uint8_t attr = s.lastAttribute;
  if (under == 5) attr = 0x01;  // underline on the monochrome board
  if (blink == 6) attr |= 0x80;
  int16_t r = row, c = col;
  for (int16_t i = 0; i < count; ++i) {
    LOCATE(s, r, c);
    int16_t ax = MKWORD(0x08, 0), bx = 0, cx = 0, dx = 0, flags = 0;
    INT10(s, ax, bx, cx, dx, flags);
    ax = MKWORD(0x09, LOBYTE(ax));
    bx = attr;
    cx = 1;
    INT10(s, ax, bx, cx, dx, flags);
    if (++c > LAST_COL) {
      c = 1;
      ++r;
    }
  }
}

void ATXY(Screen& s, int16_t col, int16_t row) {
  // Numbers below 10 in one digit, the others in as many as they need (a fixed two-digit
  // field would print "**" for rows past 99 and break the sequence); below 0 as 0.
  auto number = [](int16_t v) { return std::to_string(std::max<int16_t>(v, 0)); };
  s.console().write(" \x1b[" + number(row) + ";" + number(col) + "H");
  TextScreen& t = s.text();
  if (t.row < TextScreen::ROWS && t.col < TextScreen::COLS) t.at(t.row, t.col).ch = ' ';
  // The terminal keeps the cursor on the screen.
  t.row = static_cast<int16_t>(std::clamp<int>(row, 1, LAST_ROW) - 1);
  t.col = static_cast<int16_t>(std::clamp<int>(col, 1, LAST_COL) - 1);
}

}  // namespace tv
