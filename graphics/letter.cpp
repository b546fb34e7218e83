// Dot-matrix characters from the font file `letters`: record n holds the 8 x 8 glyph of the
// character n + 32 as 64 digits "0"/"1", top row first, each row left to right.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string>

#include "graphics/line.h"

namespace tv {

namespace {

constexpr int DOTS = 64;
using Glyph = std::array<char, DOTS>;

// Reads the whole font file into the screen's copy: the working directory's `letters` first,
// then the copy installed beside the programs. False when neither opens.
bool readFont(Screen& s) {
  int fd = open("letters", O_RDONLY | O_CLOEXEC);
  if (fd < 0 && !s.installedFont().empty())
    fd = open(s.installedFont().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string bytes;
  char buf[8192];
  ssize_t got;
  while ((got = read(fd, buf, sizeof buf)) > 0) bytes.append(buf, static_cast<size_t>(got));
  close(fd);
  s.font = std::move(bytes);
  return true;
}

// The glyph of a character, record `code` - 32 of the font; the record length is that of the
// first line (64 digits and "\n", or "\r\n" when the file has DOS line ends). The font is read
// once per graphics mode (setting a mode reads it again, so a changed file is seen on the next
// screen); with no font file the screen says so once and draws nothing.
bool loadGlyph(Screen& s, int16_t code, Glyph& glyph) {
  if (!s.fontRead) {
    s.fontRead = true;
    s.font.clear();
    if (!readFont(s) && !s.fontMissingReported) {
      s.fontMissingReported = true;
      std::string where = s.installedFont().empty() ? "" : " or " + s.installedFont().string();
      s.console().line(" The font file letters was not found in the working directory" + where +
                       "; characters are not drawn");
    }
  }
  const std::string& f = s.font;
  const int record = code - 32;
  if (record < 1 || f.size() < static_cast<size_t>(DOTS + 1)) return false;
  const size_t length = f[DOTS] == '\r' ? DOTS + 2 : DOTS + 1;
  const size_t at = static_cast<size_t>(record - 1) * length;
  if (at + DOTS > f.size()) return false;
  std::copy_n(f.begin() + static_cast<std::ptrdiff_t>(at), DOTS, glyph.begin());
  return true;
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
