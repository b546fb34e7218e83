// The BIOS video (10h) and keyboard (16h) services of the emulated PC, answering the
// function numbers the kernel uses, on the program's Screen.
#include <algorithm>
#include <string>

#include "graphics/line.h"
#include "platform/video.h"

namespace tv {

namespace {

constexpr int16_t BASE_FLAGS = 0x0202;  // interrupts enabled, the always-set bit 1
constexpr int16_t ZERO = 1 << 6, CARRY = 1;

uint8_t lo(int16_t w) { return static_cast<uint8_t>(w & 0xFF); }
uint8_t hi(int16_t w) { return static_cast<uint8_t>((w >> 8) & 0xFF); }
int16_t word(int hiByte, int loByte) {
  return static_cast<int16_t>(static_cast<uint16_t>((hiByte & 0xFF) << 8 | (loByte & 0xFF)));
}

// 10h/06h and 07h: the window (top, left)-(bottom, right) moves up or down by lines; the
// lines it leaves are blanked in attr; 0 lines (or more than the window holds) blanks it all.
void scroll(Screen& s, bool up, int lines, uint8_t attr, int top, int left, int bottom, int right) {
  TextScreen& t = s.text();
  bottom = std::min(bottom, TextScreen::ROWS - 1);
  right = std::min(right, TextScreen::COLS - 1);
  if (top > bottom || left > right) return;
  const int rows = bottom - top + 1;
  if (lines <= 0 || lines > rows) lines = rows;
  for (int k = 0; k < rows; ++k) {
    const int r = up ? top + k : bottom - k;
    const int from = up ? r + lines : r - lines;
    for (int c = left; c <= right; ++c)
      t.at(r, c) = (k < rows - lines) ? t.at(from, c) : TextCell{' ', attr};
  }
  s.showText(top, left, bottom, right);
}

// 10h/0Eh: teletype output at the cursor, with carriage return, line feed, backspace and
// the bell, scrolling the screen up at the bottom; the console shows the character.
void teletype(Screen& s, char ch) {
  s.console().write(std::string(1, ch));
  TextScreen& t = s.text();
  switch (ch) {
    case '\r':
      t.col = 0;
      return;
    case '\n':
      break;
    case '\b':
      if (t.col > 0) --t.col;
      return;
    case '\a':
      return;
    default:
      t.at(t.row, t.col).ch = ch;
      if (++t.col < TextScreen::COLS) return;
      t.col = 0;
  }
  if (++t.row >= TextScreen::ROWS) {
    t.row = TextScreen::ROWS - 1;
    TextScreen copy = t;
    for (int r = 0; r < TextScreen::ROWS - 1; ++r)
      for (int c = 0; c < TextScreen::COLS; ++c) t.at(r, c) = copy.at(r + 1, c);
    for (int c = 0; c < TextScreen::COLS; ++c) t.at(TextScreen::ROWS - 1, c) = TextCell{};
  }
}

}  // namespace

void INT10(Screen& s, int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx, int16_t& flags) {
  TextScreen& t = s.text();
  flags = BASE_FLAGS;
  switch (hi(ax)) {
    case 0x00:  // set video mode (the "keep the screen" bit 7 is not emulated)
      s.setMode(lo(ax) & 0x7F);
      break;
    case 0x01:  // cursor shape: CH start line (bit 5 hides), CL end line
      t.shapeTop = hi(cx);
      t.shapeBottom = lo(cx);
      s.showCursor();
      break;
    case 0x02:  // set cursor position on page 0 (kept on the screen)
      t.row = static_cast<int16_t>(std::min<int>(hi(dx), TextScreen::ROWS - 1));
      t.col = static_cast<int16_t>(std::min<int>(lo(dx), TextScreen::COLS - 1));
      s.showCursor();
      break;
    case 0x03:  // read cursor position and shape
      dx = word(t.row, t.col);
      cx = word(t.shapeTop, t.shapeBottom);
      break;
    case 0x06:
    case 0x07:  // scroll the window up / down
      scroll(s, hi(ax) == 0x06, lo(ax), hi(bx), hi(cx), lo(cx), hi(dx), lo(dx));
      break;
    case 0x08: {  // read the character and attribute at the cursor
      const TextCell& cell = t.at(t.row, t.col);
      ax = word(cell.attr, static_cast<unsigned char>(cell.ch));
      break;
    }
    case 0x09: {  // write character and attribute CX times from the cursor (it stays)
      const int first = t.row * TextScreen::COLS + t.col;
      const int last =
          std::min<int>(first + static_cast<uint16_t>(cx), TextScreen::ROWS * TextScreen::COLS) - 1;
      for (int k = first; k <= last; ++k) t.cells[k] = TextCell{static_cast<char>(lo(ax)), lo(bx)};
      if (last >= first)
        s.showText(first / TextScreen::COLS, 0, last / TextScreen::COLS, TextScreen::COLS - 1);
      break;
    }
    case 0x0C:  // write graphics pixel: AL colour, CX column, DX row
      s.writePixel(static_cast<uint16_t>(cx), static_cast<uint16_t>(dx), lo(ax));
      break;
    case 0x0D:  // read graphics pixel
      ax = word(hi(ax), s.pixel(static_cast<uint16_t>(cx), static_cast<uint16_t>(dx)));
      break;
    case 0x0E:  // teletype output
      teletype(s, static_cast<char>(lo(ax)));
      break;
    case 0x0F:  // current mode in AL, text columns in AH, page 0 in BH
      ax = word(textColumns(s.mode()), s.mode());
      bx = word(0, lo(bx));
      break;
    default:
      break;
  }
}

void INT16(Screen& s, int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx, int16_t& flags) {
  (void)bx;
  (void)cx;
  (void)dx;
  flags = BASE_FLAGS;
  switch (hi(ax)) {
    case 0x00:
    case 0x10: {  // wait for a key: AL character, AH scan code
      const Key k = s.readKey();
      ax = word(k.scan, k.ch);
      break;
    }
    case 0x01:
    case 0x11:  // key status: zero flag when none waits, else the key in AX (not taken)
      if (s.keyWaiting()) {
        const Key k = s.peekKey();
        ax = word(k.scan, k.ch);
      } else {
        flags |= ZERO;
      }
      break;
    case 0x02:
    case 0x12:  // shift state
      ax = word(hi(ax), s.shiftState());
      break;
    default:
      flags |= CARRY;
      break;
  }
}

}  // namespace tv
