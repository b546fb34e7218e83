// The keyword parameter file IPARM.P: 40 run options and model parameters set by keyword
// ("IIRR = 2", "MAXIRR = 50."), every one required. Accepted assignments are echoed to
// POT.LIS, rejected lines are reported in POT.ERR.
#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/console.h"
#include "config/options.h"

namespace tv {

inline constexpr int NKEYWORDS = 40;    // keywords 1-24 integer options, 25-40 real options
inline constexpr int KEYLEN = 20;       // a keyword name or token text, blank padded
inline constexpr int IPARM_LINE = 132;  // columns of an IPARM.P line that are read

// One entry of the keyword table.
struct KeyEntry {
  std::string name;  // KEYLEN characters, upper case, blank padded
  char kind = 'I';   // 'I' integer, 'R' real
  int slot = 0;      // slot in IKeys (kind I) or RKeys (kind R), 1-based
  float lower = 0;   // bounds, both inclusive; integers are compared as reals
  float upper = 0;
};

// The keyword table in keyword order, and the permutation that lists the names in ascending
// character-code order (blank padding lowest, '_' after the letters) for the lookup.
struct KeyTable {
  std::array<KeyEntry, NKEYWORDS> keys;
  std::array<int, NKEYWORDS> order;  // 0-based keyword indices, sorted by name
};
KeyTable makeKeyTable();

// A token of an IPARM.P line. Kinds: 'A' identifier, 'I' integer, 'R' real, 'S' any other
// single character (or a lone sign), 'D' delimiter (, ; : =), 'N' end of line or a malformed
// number (a second decimal point).
struct Token {
  std::string text;  // KEYLEN characters, blank padded; blank for D and end of line
  char kind = 'N';
};

// Next token of an upper-cased line of IPARM_LINE characters from read position p (1-based),
// which is left after the token; a ',' ';' or ':' following the token is skipped with it.
Token GETTOK(std::string_view line, int& p);

// Keyword lookup of an identifier, whole name or abbreviation. An abbreviation that starts
// more than one name takes the first of them in character-code order ("REP" is REPORT, not
// REP_DAILY) and is reported as ambiguous; an unambiguous one is replaced in t by the full name.
struct KeyMatch {
  int key = 0;  // keyword number 1-40, 0 = no keyword
  bool ambiguous = false;
};
KeyMatch KEYLOOK(std::string& t, const KeyTable& table);

// Reads IPARM.P in dir into the option records, writing POT.LIS (echo) and POT.ERR (messages;
// deleted at the end unless it holds a warning). Returns only when all 40 keywords were
// accepted; otherwise lists the missing ones in POT.ERR, tells so on the console and fails.
void RDIPARM(IKeys& ik, RKeys& rk, Console& con, const std::filesystem::path& dir = ".");

}  // namespace tv
