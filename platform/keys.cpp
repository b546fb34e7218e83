#include "platform/keys.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace tv {

namespace {

constexpr uint8_t ESC_SCAN = 0x01, BACKSPACE_SCAN = 0x0E, TAB_SCAN = 0x0F, ENTER_SCAN = 0x1C;

// Scan codes of the US keyboard's character keys, the shifted character sharing its key.
constexpr std::array<uint8_t, 128> scanTable() {
  std::array<uint8_t, 128> t{};
  const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
  const char* shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
  const uint8_t first[] = {0x02, 0x10, 0x1E, 0x2B};
  for (int r = 0; r < 4; ++r)
    for (int i = 0; rows[r][i]; ++i) {
      t[static_cast<unsigned char>(rows[r][i])] = static_cast<uint8_t>(first[r] + i);
      t[static_cast<unsigned char>(shifted[r][i])] = static_cast<uint8_t>(first[r] + i);
    }
  t[' '] = 0x39;
  // Control characters are the letter keys held with Ctrl.
  for (int c = 1; c <= 26; ++c) t[c] = t['a' + c - 1];
  t[8] = BACKSPACE_SCAN;
  t[9] = TAB_SCAN;
  t[13] = ENTER_SCAN;
  t[27] = ESC_SCAN;
  t[127] = BACKSPACE_SCAN;
  return t;
}
constexpr auto SCANS = scanTable();

// Extended keys (char 0) by the final character of "ESC [ ... final" or "ESC O final".
uint8_t scanOfFinal(char c) {
  switch (c) {
    case 'A':
      return 0x48;  // up
    case 'B':
      return 0x50;  // down
    case 'C':
      return 0x4D;  // right
    case 'D':
      return 0x4B;  // left
    case 'H':
      return 0x47;  // home
    case 'F':
      return 0x4F;  // end
    case 'P':
      return 0x3B;  // F1
    case 'Q':
      return 0x3C;  // F2
    case 'R':
      return 0x3D;  // F3
    case 'S':
      return 0x3E;  // F4
    default:
      return 0;
  }
}

// Extended keys by the number of "ESC [ n ~".
uint8_t scanOfNumber(int n) {
  switch (n) {
    case 1:
    case 7:
      return 0x47;  // home
    case 2:
      return 0x52;  // insert
    case 3:
      return 0x53;  // delete
    case 4:
    case 8:
      return 0x4F;  // end
    case 5:
      return 0x49;  // page up
    case 6:
      return 0x51;  // page down
    case 11:
      return 0x3B;  // F1 .. F4 (older terminals)
    case 12:
      return 0x3C;
    case 13:
      return 0x3D;
    case 14:
      return 0x3E;
    case 15:
      return 0x3F;  // F5
    case 17:
      return 0x40;  // F6
    case 18:
      return 0x41;  // F7
    case 19:
      return 0x42;  // F8
    case 20:
      return 0x43;  // F9
    case 21:
      return 0x44;  // F10
    case 23:
      return 0x85;  // F11
    case 24:
      return 0x86;  // F12
    default:
      return 0;
  }
}

// The rest of an escape sequence after "ESC [" or "ESC O"; unknown sequences give Esc.
Key escapeSequence(const ByteSource& src) {
  std::string params;
  for (;;) {
    const int b = src.next();
    if (b < 0) return {27, ESC_SCAN};
    if ((b >= '0' && b <= '9') || b == ';') {
      if (params.size() < 16) params += static_cast<char>(b);
      continue;
    }
    uint8_t scan = 0;
    if (b == '[' && params.empty()) {
      // The Linux console's F1 to F5: "ESC [ [ A" to "ESC [ [ E".
      const int f = src.next();
      if (f >= 'A' && f <= 'E') return {0, static_cast<uint8_t>(0x3B + (f - 'A'))};
      return {27, ESC_SCAN};
    }
    if (b == '~') {
      // The key's number is the first parameter; a missing or overlong one names no key.
      const std::string_view first = std::string_view(params).substr(0, params.find(';'));
      int n = 0;
      if (std::from_chars(first.data(), first.data() + first.size(), n).ec != std::errc{}) n = 0;
      scan = scanOfNumber(n);
    } else {
      scan = scanOfFinal(static_cast<char>(b));
    }
    if (scan == 0) return {27, ESC_SCAN};
    return {0, scan};
  }
}

}  // namespace

uint8_t scanOfChar(unsigned char c) { return c < 128 ? SCANS[c] : 0; }

bool decodeKey(const ByteSource& src, Key& key) {
  const int b = src.next();
  if (b < 0) return false;
  if (b == '\r' || b == '\n') {
    if (b == '\r' && src.following() == '\n') src.next();
    key = {13, ENTER_SCAN};
  } else if (b == 8 || b == 127) {
    key = {8, BACKSPACE_SCAN};
  } else if (b == 27) {
    const int f = src.following();
    if (f == '[' || f == 'O') {
      src.next();
      key = escapeSequence(src);
    } else {
      key = {27, ESC_SCAN};
    }
  } else {
    key = {static_cast<uint8_t>(b), scanOfChar(static_cast<unsigned char>(b))};
  }
  return true;
}

}  // namespace tv
