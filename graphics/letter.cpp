// Dot-matrix characters from the font file `letters`: record n holds the 8 x 8 glyph of the
// character n + 32 as 64 digits "0"/"1", top row first, each row left to right.
#include <fcntl.h>
#include <unistd.h>

#include <array>

#include "graphics/line.h"

namespace tv {

namespace {

constexpr int DOTS = 64;
using Glyph = std::array<char, DOTS>;

// Reads record `record` (1-based) of an open font file; the record length is that of the
// first line (64 digits and "\n", or "\r\n" when the file has DOS line ends).
bool readRecord(int fd, int record, Glyph& glyph) {
  char head[DOTS + 2];
  const ssize_t got = pread(fd, head, sizeof head, 0);
  if (got < DOTS + 1) return false;
  const off_t length = head[DOTS] == '\r' ? DOTS + 2 : DOTS + 1;
  return pread(fd, glyph.data(), DOTS, (record - 1) * length) == DOTS;
}

// The glyph of a character: opened, read and closed for every call, as the font file may be
// changed between characters. The working directory's `letters` comes first, then the copy
// installed beside the programs; with neither the screen says so once and draws nothing.
bool loadGlyph(Screen& s, int16_t code, Glyph& glyph) {
  int fd = open("letters", O_RDONLY | O_CLOEXEC);
  if (fd < 0 && !s.installedFont().empty())
    fd = open(s.installedFont().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (!s.fontMissingReported) {
      s.fontMissingReported = true;
      std::string where = s.installedFont().empty() ? "" : " or " + s.installedFont().string();
      s.console().line(" The font file letters was not found in the working directory" + where +
                       "; characters are not drawn");
    }
    return false;
  }
  const int record = code - 32;
  const bool ok = record >= 1 && readRecord(fd, record, glyph);
  close(fd);
  return ok;
}

}  // namespace

void LETTER(Screen& s, int16_t colour, int16_t direction, int16_t height, int16_t length,
            int16_t code, int16_t x, int16_t y, int16_t ymax1) {
  Glyph glyph;
  if (!loadGlyph(s, code, glyph)) return;
  if (direction < 1 || direction > 4) return;
  const int32_t r = ymax1 - y, X = x;
  for (int32_t j = 1; j <= 8; ++j) {
    for (int32_t i = 1; i <= 8; ++i) {
      if (glyph[(j - 1) * 8 + (i - 1)] != '1') continue;
      // A block of length pixels along the text and height across it for every dot.
      for (int32_t m = 1; m <= length; ++m) {
        for (int32_t n = 1; n <= height; ++n) {
          switch (direction) {
            case 1:
              s.writePixel(X + length * i - m + 1, r + height * j - n + 1, colour);
              break;
            case 2:
              s.writePixel(X + height * j - n + 1, r - length * i - m + 1, colour);
              break;
            case 3:
              s.writePixel(X - length * i - m + 1, r - height * j - n + 1, colour);
              break;
            default:
              s.writePixel(X - height * j - n + 1, r + length * i - m + 1, colour);
              break;
          }
        }
      }
    }
  }
}

}  // namespace tv
