// Video modes, pixels, keys and the register-byte helpers of the kernel.
#include "platform/video.h"

#include <string>

#include "common/fixed.h"
#include "common/stop.h"
#include "graphics/line.h"

namespace tv {

namespace {

// The flag bits by their 8-character names.
struct FlagName {
  const char* name;
  int bit;
};
// Bit numbers in the processor's flags word. The names are padded with blanks to eight characters
// because FLAGSET compares them whole: "zero" without its blanks matches nothing.
constexpr FlagName FLAG_NAMES[] = {
    {"carry   ", 0},  {"parity  ", 2},  {"auxcarry", 4},  {"zero    ", 6},
    {"sign    ", 7},  {"trap    ", 8},  {"intenabl", 9},  {"direct  ", 10},
    {"overflow", 11}, {"i/o_prot", 12}, {"nesttask", 14},
};
}  // namespace

// Masking both halves keeps a negative lo from spilling into the high byte: hi 0x0C with lo -1
// gives 0x0CFF. A hi byte of 0x80 or more gives a negative result with the same bits.
int16_t MKWORD(int16_t hi, int16_t lo) {
  return static_cast<int16_t>(static_cast<uint16_t>((hi & 0xFF) << 8 | (lo & 0xFF)));
}
int16_t HIBYTE(int16_t w) { return static_cast<int16_t>((static_cast<uint16_t>(w) >> 8) & 0xFF); }
int16_t LOBYTE(int16_t w) { return static_cast<int16_t>(static_cast<uint16_t>(w) & 0xFF); }

void FLAGSET(int16_t flags, std::string_view name, int16_t& result) {
  result = 0;  // 1 only when the named flag is set
  for (const auto& f : FLAG_NAMES)
    if (name == f.name && (static_cast<uint16_t>(flags) >> f.bit & 1)) result = 1;
}

void SETMODE(Screen& s, int16_t mode) {
  int16_t ax = MKWORD(0x00, mode), bx = 0, cx = 0, dx = 0, flags = 0;
  INT10(s, ax, bx, cx, dx, flags);
}

// The BIOS also returns the column count in AH, so only the low byte is the mode.
void VIDQUER(Screen& s, int16_t& mode) {
  int16_t ax = MKWORD(0x0F, 0), bx = 0, cx = 0, dx = 0, flags = 0;
  INT10(s, ax, bx, cx, dx, flags);
  mode = LOBYTE(ax);
}

// Looks the limits up from the mode number alone and does not switch the screen. A mode 640 pixels
// wide gives xmax 639. When the lookup finds nothing, maxcol, xmax and ymax keep the caller's
// values.
void GMODE(Screen& s, int16_t mode, int16_t& maxcol, int16_t& xmax, int16_t& ymax, int16_t& flag) {
  if (const VideoMode* m = graphicsMode(mode)) {
    maxcol = static_cast<int16_t>(m->colours - 1);
    xmax = static_cast<int16_t>(m->width - 1);
    ymax = static_cast<int16_t>(m->height - 1);
    flag = 0;
    return;
  }
  Console& con = s.console();
  if (flag == 1) {
    con.line((fx::FreeLine() << "Computer not in graphics mode. Error in GMODE").str());
    con.line((fx::FreeLine() << "Graphics mode is" << int32_t{mode}).str());
    return;
  }
  con.line((fx::FreeLine() << "Computer not in graphics mode. Stop in GMODE").str());
  con.line((fx::FreeLine() << "Graphics mode is" << int32_t{mode}).str());
  fail({});
}

void DOT(Screen& s, int16_t colour, int16_t x, int16_t y, int16_t ymax, int16_t check) {
  if (check == 1) {
    // The current mode's limits; in a text mode every point is off the screen.
    const VideoMode* m = graphicsMode(s.mode());
    const int maxcol = m ? m->colours - 1 : 0, xmax = m ? m->width - 1 : -1,
              ylim = m ? m->height - 1 : -1;
    // With no graphics mode set maxcol is 0, so a colour above 0 stops the program before the
    // position is tested.
    if (colour < 0 || colour > maxcol) {
      s.console().line(
          (fx::FreeLine() << "Invalid color in CIRCLE, stopping, color=" << int32_t{colour}).str());
      fail({});
    }
    // Only a pause: once a line has been read, the pixel call below is still made.
    if (x < 0 || x > xmax || y < 0 || y > ylim) {
      s.console().write("Dot will go off screen, press Ctrl C to stop or     return to continue");
      s.console().readLine();
    }
  }
  int16_t ax = MKWORD(0x0C, colour), bx = 0, cx = x, dx = static_cast<int16_t>(ymax - y - 1),
          flags = 0;
  INT10(s, ax, bx, cx, dx, flags);
}

void GETKEY(Screen& s, int16_t& ch, int16_t& scan) {
  int16_t ax = MKWORD(0x00, 0), bx = 0, cx = 0, dx = 0, flags = 0;
  INT16(s, ax, bx, cx, dx, flags);
  ch = LOBYTE(ax);
  scan = HIBYTE(ax);
}

// Function 1 only looks at the key buffer and sets the zero flag when it is empty. A waiting key
// stays there, so GETKEY is called to remove it and need not wait.
void POLLKEY(Screen& s, int16_t& none, int16_t& ch, int16_t& scan) {
  int16_t ax = MKWORD(0x01, 0), bx = 0, cx = 0, dx = 0, flags = 0;
  INT16(s, ax, bx, cx, dx, flags);
  none = 0;
  FLAGSET(flags, "zero    ", none);
  if (none == 1) {
    ch = 0;
    return;
  }
  GETKEY(s, ch, scan);
}

// Function 2 returns the shift-key bits in AL; AH is dropped.
void SHIFTST(Screen& s, int16_t& state) {
  int16_t ax = MKWORD(0x02, 0), bx = 0, cx = 0, dx = 0, flags = 0;
  INT16(s, ax, bx, cx, dx, flags);
  state = LOBYTE(ax);
}

}  // namespace tv
