// The directory search of the file dialogue: DOS find first / find next into the kernel's
// own 43-byte transfer area, the caller's transfer address saved and restored.
#include <algorithm>
#include <cstring>

#include "graphics/line.h"
#include "platform/dossearch.h"

namespace tv {

namespace {

// Where the kernel keeps its transfer area and the search pattern in the data segment.
constexpr int16_t KERNEL_DTA = 0x0100, PATTERN_AT = 0x0200, PATTERN_ROOM = 127;

struct Regs {
  int16_t ax = 0, bx = 0, cx = 0, dx = 0, flags = 0, ds = 0, es = 0;
};

Regs dos(Screen& s, int16_t function, int16_t cx = 0, int16_t dx = 0) {
  Regs r;
  r.ax = MKWORD(function, 0);
  r.cx = cx;
  r.dx = dx;
  r.ds = r.es = static_cast<int16_t>(s.dataSegment());
  INT21X(s, r.ax, r.bx, r.cx, r.dx, r.flags, r.ds, r.es);
  return r;
}

bool carry(const Regs& r) { return (r.flags & 1) != 0; }

// Find first with the typed pattern up to its first blank, as an ASCIIZ string.
Regs findFirstOf(Screen& s, std::string_view pattern) {
  pattern = pattern.substr(0, std::min(pattern.find(' '), pattern.size()));
  pattern = pattern.substr(0, std::min<size_t>(pattern.size(), PATTERN_ROOM));
  uint8_t* at = s.memory(s.dataSegment(), PATTERN_AT);
  std::memcpy(at, pattern.data(), pattern.size());
  at[pattern.size()] = 0;
  return dos(s, 0x4E, 0, PATTERN_AT);
}

// The 12 characters at offset 1Eh of the transfer area: the name up to DOS's terminating
// zero, padded with blanks (the zero and whatever followed it are not part of the name).
std::string nameInArea(Screen& s) {
  const auto* at = reinterpret_cast<const char*>(s.memory(s.dataSegment(), KERNEL_DTA + DTA_NAME));
  std::string name(at, 12);
  name.resize(std::min(name.find('\0'), name.size()));
  name.resize(12, ' ');
  return name;
}

void saveDta(Screen& s, uint16_t& segment, uint16_t& offset) {
  const Regs r = dos(s, 0x2F);
  segment = static_cast<uint16_t>(r.es);
  offset = static_cast<uint16_t>(r.bx);
}

void setDta(Screen& s, uint16_t segment, uint16_t offset) {
  Regs r;
  r.ax = MKWORD(0x1A, 0);
  r.dx = static_cast<int16_t>(offset);
  r.ds = static_cast<int16_t>(segment);
  INT21X(s, r.ax, r.bx, r.cx, r.dx, r.flags, r.ds, r.es);
}

void addName(Screen& s, int16_t& count, DirNames& names) {
  ++count;
  names.resize(count);
  names[count - 1] = nameInArea(s);
  // Blank the name field so that a shorter next name leaves no remnant.
  std::memset(s.memory(s.dataSegment(), KERNEL_DTA + 0x1D), ' ', 13);
}

}  // namespace

void DIRLIST(Screen& s, int16_t& count, DirNames& names, std::string_view pattern) {
  uint16_t segment = 0, offset = 0;
  saveDta(s, segment, offset);
  setDta(s, s.dataSegment(), KERNEL_DTA);
  count = 0;
  names.clear();
  Regs r = findFirstOf(s, pattern);
  while (!carry(r) && count < MAXNAMES) {
    addName(s, count, names);
    r = dos(s, 0x4F);
  }
  setDta(s, segment, offset);
}

void FILEINFO(Screen& s, int16_t& day, int16_t& state, int16_t& hour, int16_t& count,
              int16_t& minute, int16_t& month, DirNames& names, int16_t& second, int32_t& size,
              std::string_view pattern, int16_t& year) {
  Regs r;
  if (state != 1) {
    saveDta(s, s.savedDtaSegment, s.savedDtaOffset);
    setDta(s, s.dataSegment(), KERNEL_DTA);
    count = 0;
    names.clear();
    r = findFirstOf(s, pattern);
  } else if (count < MAXNAMES) {
    r = dos(s, 0x4F);
  } else {
    r.flags = 1;  // the list is full: no further file
  }
  if (carry(r)) {
    setDta(s, s.savedDtaSegment, s.savedDtaOffset);
    state = 0;
    return;
  }
  state = 1;
  const uint8_t* area = s.memory(s.dataSegment(), KERNEL_DTA);
  const int32_t time = area[DTA_TIME] | area[DTA_TIME + 1] << 8;
  const int32_t date = area[DTA_DATE] | area[DTA_DATE + 1] << 8;
  size = static_cast<int32_t>(static_cast<uint32_t>(area[DTA_SIZE]) |
                              static_cast<uint32_t>(area[DTA_SIZE + 1]) << 8 |
                              static_cast<uint32_t>(area[DTA_SIZE + 2]) << 16 |
                              static_cast<uint32_t>(area[DTA_SIZE + 3]) << 24);
  addName(s, count, names);
  day = static_cast<int16_t>(date % 32);
  month = static_cast<int16_t>(date / 32 % 16);
  year = static_cast<int16_t>(date / 512 + 1980);
  second = static_cast<int16_t>(2 * (time % 32));
  minute = static_cast<int16_t>(time / 32 % 64);
  hour = static_cast<int16_t>(time / 2048);
}

}  // namespace tv
