// The DOS services (21h) of the emulated PC the kernel uses: the disk transfer address and
// find first / find next over the directories of this machine.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "graphics/line.h"
#include "platform/dossearch.h"

namespace tv {

namespace {

constexpr int16_t BASE_FLAGS = 0x0202, CARRY = 1;
constexpr uint16_t NO_FILE = 2, NO_PATH = 3, NO_MORE = 18, BAD_FUNCTION = 1;

uint8_t hi(int16_t w) { return static_cast<uint8_t>((w >> 8) & 0xFF); }

void put16(uint8_t* at, uint16_t v) {
  at[0] = static_cast<uint8_t>(v & 0xFF);
  at[1] = static_cast<uint8_t>(v >> 8);
}
uint16_t get16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

// DOS date and time of a file's last change, in local time (DOS dates start in 1980).
void dosStamp(const std::filesystem::file_time_type& when, uint16_t& date, uint16_t& time) {
  const auto sys = std::chrono::file_clock::to_sys(when);
  const std::time_t t = std::chrono::system_clock::to_time_t(sys);
  std::tm tm{};
  localtime_r(&t, &tm);
  if (tm.tm_year < 80) {
    date = 1 * 32 + 1;
    time = 0;
    return;
  }
  date = static_cast<uint16_t>((tm.tm_year - 80) * 512 + (tm.tm_mon + 1) * 32 + tm.tm_mday);
  time = static_cast<uint16_t>(tm.tm_hour * 2048 + tm.tm_min * 32 + tm.tm_sec / 2);
}

// Puts one found file into the transfer area, with the slot and the next position.
void fillArea(Screen& s, int slot, uint16_t next, const DirEntry& e) {
  uint8_t* a = s.memory(s.dtaSegment, s.dtaOffset);
  a[0] = 3;  // drive C:
  put16(a + DTA_SLOT, static_cast<uint16_t>(slot));
  put16(a + DTA_POS, next);
  a[DTA_ATTR] = 0x20;  // archive: a normal file
  put16(a + DTA_TIME, e.time);
  put16(a + DTA_DATE, e.date);
  put16(a + DTA_SIZE, static_cast<uint16_t>(e.size & 0xFFFF));
  put16(a + DTA_SIZE + 2, static_cast<uint16_t>(e.size >> 16));
  std::memset(a + DTA_NAME, 0, 13);
  std::memcpy(a + DTA_NAME, e.name.data(), std::min<size_t>(e.name.size(), 12));
}

// The fields of a pattern: "*" fills the rest of the name or extension with "?".
void fcbPart(std::string_view part, size_t width, std::string& out) {
  size_t n = 0;
  for (char c : part) {
    if (n == width) break;
    if (c == '*') {
      out.append(width - n, '?');
      n = width;
      break;
    }
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ++n;
  }
  out.append(width - n, ' ');
}

}  // namespace

bool isDosName(std::string_view name) {
  static constexpr std::string_view REFUSED = " \"*+,/:;<=>?[\\]|";
  const size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string_view::npos && ext.empty()) return false;
  for (std::string_view part : {base, ext})
    for (char c : part)
      if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E ||
          c == '.' || REFUSED.find(c) != std::string_view::npos)
        return false;
  return true;
}

std::string fcbForm(std::string_view name) {
  const size_t dot = name.find('.');
  std::string out;
  fcbPart(name.substr(0, dot), 8, out);
  fcbPart(dot == std::string_view::npos ? "" : name.substr(dot + 1), 3, out);
  return out;
}

bool dosMatch(std::string_view name, std::string_view pattern) {
  const std::string n = fcbForm(name), p = fcbForm(pattern);
  for (size_t i = 0; i < 11; ++i)
    if (p[i] != '?' && p[i] != n[i]) return false;
  return true;
}

uint16_t findFirst(Screen& s, std::string_view pattern) {
  std::string path(pattern);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.size() >= 2 && path[1] == ':') path.erase(0, 2);  // a drive letter: this disk
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::error_code ec;
  std::filesystem::directory_iterator it(dir.empty() ? "/" : dir, ec);
  if (ec) return NO_PATH;
  std::vector<DirEntry> found;
  for (const auto& entry : it) {
    const std::string file = entry.path().filename().string();
    if (!entry.is_regular_file(ec) || !isDosName(file) || !dosMatch(file, name)) continue;
    DirEntry e;
    e.name = file;
    e.size = static_cast<uint32_t>(std::min<uintmax_t>(entry.file_size(ec), 0xFFFFFFFFu));
    dosStamp(entry.last_write_time(ec), e.date, e.time);
    found.push_back(e);
  }
  if (found.empty()) return NO_FILE;
  // In name order as DOS compares names: without regard to case.
  std::sort(found.begin(), found.end(),
            [](const DirEntry& a, const DirEntry& b) { return fcbForm(a.name) < fcbForm(b.name); });
  DirSearch& d = s.searches();
  const int slot = d.started++ % DirSearch::SLOTS;
  d.slot[slot] = std::move(found);
  fillArea(s, slot, 1, d.slot[slot][0]);
  return 0;
}

uint16_t findNext(Screen& s) {
  const uint8_t* a = s.memory(s.dtaSegment, s.dtaOffset);
  const uint16_t slot = get16(a + DTA_SLOT), next = get16(a + DTA_POS);
  DirSearch& d = s.searches();
  if (slot >= DirSearch::SLOTS || next >= d.slot[slot].size()) return NO_MORE;
  fillArea(s, slot, static_cast<uint16_t>(next + 1), d.slot[slot][next]);
  return 0;
}

void INT21X(Screen& s, int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx, int16_t& flags,
            int16_t& ds, int16_t& es) {
  (void)cx;
  flags = BASE_FLAGS;
  uint16_t error = 0;
  switch (hi(ax)) {
    case 0x1A:  // set the disk transfer address to DS:DX
      s.dtaSegment = static_cast<uint16_t>(ds);
      s.dtaOffset = static_cast<uint16_t>(dx);
      break;
    case 0x2F:  // get the disk transfer address in ES:BX
      es = static_cast<int16_t>(s.dtaSegment);
      bx = static_cast<int16_t>(s.dtaOffset);
      break;
    case 0x4E: {  // find first: the ASCIIZ pattern at DS:DX (CX = 0: normal files)
      const char* at = reinterpret_cast<const char*>(
          s.memory(static_cast<uint16_t>(ds), static_cast<uint16_t>(dx)));
      error = findFirst(s, std::string_view(at, strnlen(at, 128)));
      break;
    }
    case 0x4F:  // find next
      error = findNext(s);
      break;
    default:
      error = BAD_FUNCTION;
      break;
  }
  if (error != 0) {
    ax = static_cast<int16_t>(error);
    flags |= CARRY;
  } else if (hi(ax) == 0x4E || hi(ax) == 0x4F) {
    ax = 0;
  }
}

void INT21(Screen& s, int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx, int16_t& flags) {
  // The program's own data segment serves as DS and ES.
  int16_t ds = static_cast<int16_t>(s.dataSegment()), es = ds;
  INT21X(s, ax, bx, cx, dx, flags, ds, es);
}

}  // namespace tv
