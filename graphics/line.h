// The graphics kernel: video modes, keys, pixels, lines, boxes, dot-matrix characters, the
// text-screen cursor and windows, and the directory search of the file dialogue.
//
// How a program uses it:
//
//   tv::Console con(std::cin, std::cout);
//   tv::Screen screen(con, tv::programScreen());   // owned by the program, never global
//   int16_t start = 0, maxcol = 0, xmax = 0, ymax = 0, flag = 1;
//   tv::VIDQUER(screen, start);                      // 3: the colour text screen
//   tv::GMODE(screen, 18, maxcol, xmax, ymax, flag); // VGA: 639 x 479, colours 0..15
//   tv::SETMODE(screen, 18);                         // clears the raster
//   tv::BOX(screen, 2, 60, 580, 60, 470, xmax, ymax, 0);
//   tv::LINE(screen, 14, 60, 580, 60, 470, ymax);
//   tv::LETTER(screen, 15, 1, 1, 1, 'A', 100, 300, ymax + 1);
//   int16_t ch = 0, scan = 0;
//   tv::GETKEY(screen, ch, scan);   // saves SCREEN01.PNG, then waits for a key
//   tv::SETMODE(screen, start);     // back to text
//   screen.finish();                // last picture, checked
//
// Keys come from the terminal in raw mode, from the console's input (scripted runs and
// tests) or from the live window; an extended key gives ch = 0 and its PC scan code.
// Pictures: a raster that changed is written as SCREENnn.PNG at every key or line wait in a
// graphics mode and when the program leaves the mode or ends (see platform/screen.h).
//
// Coordinates: x is the pixel column from the left; y counts upward, and a point (x, y) is
// written at raster row ymax - y - 1 for the ymax the caller passes (the mode's ymax for
// lines and boxes, ymax + 1 for characters). Off-raster pixels are dropped. Inputs are taken
// by value, outputs and in/out arguments by reference; every integer is 16-bit.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace tv {

// ---- register blocks: one routine per interrupt (AX, BX, CX, DX in; all five out) ----
void INT10(Screen& s, int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx, int16_t& flags);
void INT16(Screen& s, int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx, int16_t& flags);
void INT21(Screen& s, int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx, int16_t& flags);
// DOS calls that need the segment registers too.
void INT21X(Screen& s, int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx, int16_t& flags,
            int16_t& ds, int16_t& es);

// hi x 256 + lo.
int16_t MKWORD(int16_t hi, int16_t lo);
// High and low byte of a register value as unsigned numbers 0..255.
int16_t HIBYTE(int16_t w);
int16_t LOBYTE(int16_t w);
// result := 1 when the flag of the 8-character name ("carry   ", "zero    ", ...) is set.
void FLAGSET(int16_t flags, std::string_view name, int16_t& result);

// ---- video modes and pixels ----
void SETMODE(Screen& s, int16_t mode);
void VIDQUER(Screen& s, int16_t& mode);
// Limits of a graphics mode; flag 0 for a graphics mode. Any other mode prints two lines,
// then returns with flag 1 when flag was 1 on entry, else stops the program (status 1).
void GMODE(Screen& s, int16_t mode, int16_t& maxcol, int16_t& xmax, int16_t& ymax, int16_t& flag);
// One pixel; check = 1 tests colour and point against the current mode first.
void DOT(Screen& s, int16_t colour, int16_t x, int16_t y, int16_t ymax, int16_t check);

// ---- lines, boxes, characters ----
void LINE(Screen& s, int16_t colour, int16_t x1, int16_t x2, int16_t y1, int16_t y2, int16_t ymax);
// Every pixel (x, y) for x = xa, xa + step, ... up to xb; a step of 0 or one pointing away
// from xb draws nothing.
void HLINE(Screen& s, int16_t colour, int16_t y, int16_t xa, int16_t xb, int16_t step,
           int16_t ymax);
void VLINE(Screen& s, int16_t colour, int16_t x, int16_t ya, int16_t yb, int16_t step,
           int16_t ymax);
// The four edges; check = 1 and a corner off 0..xmax, 0..ymax stops the program (status 1).
void BOX(Screen& s, int16_t colour, int16_t x1, int16_t x2, int16_t y1, int16_t y2, int16_t xmax,
         int16_t ymax, int16_t check);
// One character of the font file `letters` (direction 1 left to right, 2 bottom to top,
// 3 right to left upside down, 4 top to bottom), dots of length x height pixels; the anchor
// (X, Y) with the row reference ymax1 = the mode's ymax + 1.
void LETTER(Screen& s, int16_t colour, int16_t direction, int16_t height, int16_t length,
            int16_t code, int16_t x, int16_t y, int16_t ymax1);

// ---- keyboard ----
void GETKEY(Screen& s, int16_t& ch, int16_t& scan);
// none = 1 and ch = 0 when no key waits (scan untouched); else the key as by GETKEY.
void POLLKEY(Screen& s, int16_t& none, int16_t& ch, int16_t& scan);
void SHIFTST(Screen& s, int16_t& state);

// ---- text screen (rows 1..25, columns 1..80) ----
void PUTCHR(Screen& s, char ch);
void LOCATE(Screen& s, int16_t row, int16_t col);
void CURPOS(Screen& s, int16_t& row, int16_t& col);
void CURSIZE(Screen& s, int16_t& top, int16_t& bottom);
void CURHIDE(Screen& s);
void CLS(Screen& s);
void CLRLINE(Screen& s, int16_t row);
void CLREOL(Screen& s, int16_t row, int16_t col);
void CLRBELOW(Screen& s, int16_t row);
void CLRWIN(Screen& s, int16_t row, int16_t col, int16_t ncols, int16_t nrows);
void SCROLL(Screen& s, int16_t dir);
void SCROLLW(Screen& s, int16_t row, int16_t col, int16_t ncols, int16_t nrows, int16_t dir,
             int16_t nlines);
void SETATTR(Screen& s, int16_t row, int16_t col, int16_t count, int16_t style, int16_t blink,
             int16_t under);
// Writes " ", ESC, "[", row, ";", col, "H" on the console (no line end).
void ATXY(Screen& s, int16_t col, int16_t row);

// ---- directory search (DOS patterns: *, ?, 8.3 names without regard to case) ----
inline constexpr int16_t MAXNAMES = 128;
// Each name 12 characters, blank padded, in the order found (at most MAXNAMES).
using DirNames = std::vector<std::string>;
void DIRLIST(Screen& s, int16_t& count, DirNames& names, std::string_view pattern);
// One file per call (state 0 starts, 1 continues; 0 again when no file is left).
void FILEINFO(Screen& s, int16_t& day, int16_t& state, int16_t& hour, int16_t& count,
              int16_t& minute, int16_t& month, DirNames& names, int16_t& second, int32_t& size,
              std::string_view pattern, int16_t& year);

}  // namespace tv
