// DOS find first / find next (21h/4Eh, 4Fh) over a directory of this machine: the file names
// that are DOS 8.3 names, matched against a DOS pattern without regard to case, in name order.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class Screen;

// One file as the disk transfer area describes it.
struct DirEntry {
  std::string name;   // as stored on the disk
  uint32_t size = 0;  // bytes
  uint16_t date = 0;  // DOS date: (year - 1980) x 512 + month x 32 + day
  uint16_t time = 0;  // DOS time: hour x 2048 + minute x 32 + second / 2
};

// The searches in progress; the transfer area holds the slot and the position of each.
struct DirSearch {
  static constexpr int SLOTS = 8;
  std::vector<DirEntry> slot[SLOTS];
  uint16_t started = 0;  // searches begun so far
};

// Offsets in the 43-byte transfer area.
inline constexpr int DTA_SLOT = 13, DTA_POS = 15, DTA_ATTR = 0x15, DTA_TIME = 0x16, DTA_DATE = 0x18,
                     DTA_SIZE = 0x1A, DTA_NAME = 0x1E, DTA_SIZE_BYTES = 43;

// A name DOS could store: 1-8 characters, optionally "." and 1-3 more, no blanks or
// characters DOS refuses.
bool isDosName(std::string_view name);
// The 11-character form DOS compares ("NAME    EXT"): a name upper-cased and blank padded, or
// a pattern with "*" filling the rest of its part with "?".
std::string fcbForm(std::string_view name);
// Whether a DOS 8.3 name matches a DOS pattern ("?" any character or none, "*" the rest).
bool dosMatch(std::string_view name, std::string_view pattern);

// Find first with the pattern (a directory part allowed, "/" or "\"), filling the transfer
// area at the screen's transfer address; returns 0, or the DOS error 2 (no file found) or
// 3 (no such directory).
uint16_t findFirst(Screen& s, std::string_view pattern);
// Find next of the search the transfer area holds; 0, or 18 (no more files).
uint16_t findNext(Screen& s);

}  // namespace tv
