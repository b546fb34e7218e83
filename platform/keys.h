// Bytes of a terminal or a script turned into PC keys (character code and scan code).
#pragma once
#include <functional>

#include "platform/screen.h"

namespace tv {

// A source of input bytes: next() gives a byte, or -1 at the end of input; following()
// gives the byte that follows an escape without consuming it, or -1 when none comes soon
// (a lone Esc) or the input has ended.
struct ByteSource {
  std::function<int()> next;
  std::function<int()> following;
};

// Decodes one key: Enter from "\r", "\n" or "\r\n", Backspace from 8 or 127, the
// terminal's escape sequences as the arrow, editing and function keys (char 0 and their
// scan code), Esc alone, printable characters with their US-keyboard scan code. False at
// the end of input.
bool decodeKey(const ByteSource& src, Key& key);

// The scan code of an ASCII character on a US keyboard (0 when it has none).
uint8_t scanOfChar(unsigned char c);

}  // namespace tv
