#include "config/rdiparm.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "common/console.h"
#include "common/fixed.h"
#include "common/outfile.h"
#include "common/stop.h"

namespace tv {

namespace {

// Names and bounds in keyword order; 1-24 are integer options, 25-40 real ones. The real
// bounds are the nearest 32-bit floats, so a value typed as the bound itself is accepted.
struct KeyDef {
  const char* name;
  float lower, upper;
};
constexpr KeyDef KEYDEFS[NKEYWORDS] = {
    {"VIEW_DAY", 1, 366},
    {"SCROUT", 0, 1},
    {"STOP", 0, 1},
    {"IIRR", -1, 6},
    {"NUM_FIELDS", 1, 20},
    {"DUMPFILE", 0, 1},
    {"USELOAD", 0, 1},
    {"LOADDAY", 1, 366},
    {"PLOT", 0, 1},
    {"NNRR", 0, 5},
    {"SELECT", 0, 1},
    {"BATCH", 0, 1},
    {"REPORT", 0, 31},
    {"REP_FREQ", 1, 366},
    {"REP_DAILY", 0, 31},
    {"APPEND_OUT", 0, 1},
    {"OUTPUT_FREQUENCY", 0, 31},
    {"REP_IRREFF", 0, 1},
    {"IRR_EFF_TYPE", 0, 2},
    {"REDIST_RUNOFF", 0, 2},
    {"KAVRIL", 0, 30},
    {"HPGL", 0, 1},
    {"PLTPER", 0, 3},
    {"FORECAST", 0, 366},
    {"PNITROGEN", 0, 2},
    {"PWATER", 0, 2},
    {"MAXIRR", 1, 400},
    {"IPLABOR", 0, 10},
    {"NPLABOR", 0, 10},
    {"WPYIELD", 0.01f, 1},
    {"EFFIRR", 0.5f, 1.5f},
    {"NMML", 60, 400},
    {"IMML", 0.01f, 1},
    {"NUCOFF", 0.001f, 0.008f},
    {"STDIRREFF", 0.01f, 0.25f},
    {"MXIEFF", 0.9f, 1.5f},
    {"MNIEFF", 0.5f, 1},
    {"IFACTOR", 1, 4},
    {"NFACTOR", 1, 2},
    {"MNRATE", 0.01f, 10},
};

// POT.LIS: an accepted assignment echoed, the name and its value.
constexpr fx::Layout kEchoInteger{"(3X,A15,' = ',I12)"};
constexpr fx::Layout kEchoFixed{"(3X,A15,' = ',G12.6)"};
constexpr fx::Layout kEchoExponent{"(3X,A15,' = ',E12.6)"};
// POT.ERR: a keyword missing from the file, its number and name.
constexpr fx::Layout kMissing{"(5X,'#',I3,3X,A12)"};

std::string padded(std::string_view s, size_t n) {
  std::string out(s.substr(0, std::min(s.size(), n)));
  out.resize(n, ' ');
  return out;
}

bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether column p lies past the end of the line.
bool past(std::string_view line, int p) { return p > static_cast<int>(line.size()); }

// Character at column p of the line, or 0 once past its end.
char at(std::string_view line, int p) { return p < 1 || past(line, p) ? '\0' : line[p - 1]; }

void skipBlanks(std::string_view line, int& p) {
  while (at(line, p) == ' ') ++p;
}

// Appends a character to a token's text; only the first KEYLEN characters are kept.
void put(Token& t, char c) {
  if (t.text.size() < KEYLEN) t.text += c;
}

// A number token from column p (C is a digit, a sign, or '.' followed by a digit).
// Returns false when the token ends early (a lone sign, or a second decimal point), in which
// case p is not moved on past a following separator.
bool takeNumber(std::string_view line, int& p, Token& t) {
  char c = at(line, p);
  t.kind = c == '.' ? 'R' : 'I';
  if (c == '+' || c == '-') {
    put(t, c);
    ++p;
    char next = at(line, p);
    if (next == '.') {
      t.kind = 'R';
    } else if (!isDigit(next)) {
      t.kind = 'S';  // a sign alone
      return false;
    }
  }
  bool dot = false;
  while (!past(line, p)) {
    char ch = at(line, p);
    if (isDigit(ch)) {
      put(t, ch);
      ++p;
    } else if (ch == '.') {
      if (dot) {  // 1.2.3: malformed
        t.kind = 'N';
        --p;
        return false;
      }
      dot = true;
      t.kind = 'R';
      put(t, ch);
      ++p;
    } else if (ch == 'E') {  // exponent: E, a run of signs, and one more character
      t.kind = 'R';
      put(t, ch);
      ++p;
      while (at(line, p) == '+' || at(line, p) == '-') put(t, at(line, p++));
      if (!past(line, p)) put(t, at(line, p++));
    } else {
      break;
    }
  }
  return true;
}

// Integer conversion of a number token, as a signed 32-bit value.
bool toInt(std::string_view text, int32_t& v) {
  text = text.substr(0, text.find(' '));
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// Real conversion of a number token: [sign] digits [. digits] | [sign] . digits, then an
// optional E [sign] digits; blanks inside are ignored. A value beyond the range of a 32-bit
// float is not a legal value.
bool toReal(std::string_view text, float& v) {
  std::string s;
  for (char c : text)
    if (c != ' ') s += c;
  size_t i = 0, n = s.size();
  auto digits = [&] {
    size_t from = i;
    while (i < n && isDigit(s[i])) ++i;
    return i > from;
  };
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  bool mantissa = digits();
  if (i < n && s[i] == '.') {
    ++i;
    mantissa = digits() || mantissa;
  }
  if (!mantissa) return false;
  if (i < n && s[i] == 'E') {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits()) return false;
  }
  if (i != n) return false;
  v = std::strtof(s.c_str(), nullptr);
  return std::isfinite(v);
}

// Everything one IPARM.P line may change while it is parsed.
struct Reader {
  const KeyTable& table;
  IKeys& ik;
  RKeys& rk;
  OutFile& lis;
  OutFile& err;
  int32_t lineno = 1;
  std::array<bool, NKEYWORDS> accepted{};
  bool warned = false;

  void error(std::string_view text) { err.write(fx::Line().A(text).I(lineno, 3).str()); }
};

void noNumber(Reader& r) {
  r.error(" ERROR - No legal numeric value after equal symbol found in line number#");
}

// Converts the value token, stores it in the keyword's slot and checks the bounds.
// Returns false when the value could not be converted (the line then ends at once).
bool storeValue(Reader& r, int key, const std::string& t, const Token& v) {
  const KeyEntry& k = r.table.keys[key - 1];
  float value = 0;
  if (k.kind == 'I') {
    int32_t iv = 0;
    if (!toInt(v.text, iv)) return false;
    ikeySlot(r.ik, k.slot) = iv;
    value = static_cast<float>(iv);
  } else {
    if (!toReal(v.text, value)) return false;
    rkeySlot(r.rk, k.slot) = value;
  }
  auto bound = [&](const char* what, float b) {
    r.error(fx::Line().A(what).F(b, 7, 2).A(" exceed in ").A(t, 10).A("in line number#").str());
  };
  if (value > k.upper) {
    bound(" ERROR - Upper Bound of", k.upper);
  } else if (value < k.lower) {
    bound(" ERROR - Lower Bounds of", k.lower);
  } else {
    r.accepted[key - 1] = true;
    // Reals in G12.6 with its range taken from the unrounded magnitude: fixed notation from
    // 0.1 up to below 1,000,000, the exponent form for every other value, zero included.
    const float a = std::fabs(value);
    if (k.kind == 'I')
      r.lis.write(fx::record<kEchoInteger>(k.name, ikeySlot(r.ik, k.slot)));
    else if (a >= 0.1f && a < 1.0e6f)
      r.lis.write(fx::record<kEchoFixed>(k.name, value));
    else
      r.lis.write(fx::record<kEchoExponent>(k.name, value));
  }
  return true;
}

// After the keyword: the '=' (anything may stand between), then the value, which must be a
// number of the keyword's kind and the last thing on the line. Returns false when the line
// must end without the ambiguity warning.
bool assignment(Reader& r, std::string_view line, int p, int key, const std::string& t) {
  int eq = p;
  while (eq < IPARM_LINE && at(line, eq) != '=') ++eq;
  if (eq >= IPARM_LINE) {  // an '=' in the last column has no room for a value
    r.error(" ERROR - No equal symbol found in line number#");
    return true;
  }
  p = eq + 1;
  Token v;
  do {
    v = GETTOK(line, p);
  } while (!((v.kind == 'I' || v.kind == 'R') && p >= IPARM_LINE) && v.kind != 'N');
  if (v.kind == 'N') {
    noNumber(r);
    return true;
  }
  const KeyEntry& k = r.table.keys[key - 1];
  if (v.kind != k.kind) {
    r.error(fx::Line()
                .A(" ERROR - Wrong data type for ")
                .A(t, 12)
                .A("Type: ")
                .A(std::string(1, v.kind))
                .A(" was found when type should be: ")
                .A(std::string(1, k.kind))
                .A(" in line number#")
                .str());
    return true;
  }
  if (!storeValue(r, key, t, v)) {
    noNumber(r);
    return false;
  }
  return true;
}

// One line, already upper-cased and IPARM_LINE characters long.
void PARSLN(Reader& r, std::string_view line) {
  int p = 1;
  Token first = GETTOK(line, p);
  if (first.kind != 'A') {
    bool comment = first.text[0] == '!';
    bool empty = first.text.find_first_not_of(' ') == std::string::npos;
    if (!comment && !empty) r.error(" ERROR - No valid varible name found in line number#");
    return;
  }
  std::string t = first.text;
  KeyMatch m = KEYLOOK(t, r.table);
  if (m.key == 0) {
    r.error(" ERROR - No valid varible name found in line number#");
    return;
  }
  if (!assignment(r, line, p, m.key, t)) return;
  if (m.ambiguous) {
    r.err.write(fx::Line()
                    .A(" WARNING - The input variable abrivation: ")
                    .A(t, 10)
                    .A(" has more than one meaning.  It was taken to mean: ")
                    .A(r.table.keys[m.key - 1].name, 15)
                    .A(" in line number#")
                    .I(r.lineno, 3)
                    .str());
    r.warned = true;
  }
}

// A line as the parser sees it: a DOS carriage return dropped, cut or blank padded to
// IPARM_LINE columns, letters in upper case.
std::string normalised(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  line.resize(IPARM_LINE, ' ');
  for (char& c : line)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return line;
}

// The end of a file that lacks keywords: the list of what is missing, both files kept.
void incomplete(Reader& r) {
  r.err.write(" Incomplete list of parameter data found in input file.");
  r.err.write(" You are missing the following Dictionary entries or they had invalid values:");
  for (int n = 1; n <= NKEYWORDS; ++n) {
    if (r.accepted[n - 1]) continue;
    r.err.write(fx::record<kMissing>(n, r.table.keys[n - 1].name));
  }
  r.err.close();
  r.lis.close();
}

// A file written anew; it replaces the old one when it is closed. (Mended: the old one was
// deleted first, and with it a directory of that name.)
bool create(OutFile& f, const std::filesystem::path& path) {
  return f.open(path, path.filename().string(), false);
}

}  // namespace

KeyTable makeKeyTable() {
  KeyTable t;
  for (int n = 1; n <= NKEYWORDS; ++n) {
    KeyEntry& k = t.keys[n - 1];
    k.name = padded(KEYDEFS[n - 1].name, KEYLEN);
    k.kind = n <= NIKEYS ? 'I' : 'R';
    k.slot = n <= NIKEYS ? n : n - NIKEYS;
    k.lower = KEYDEFS[n - 1].lower;
    k.upper = KEYDEFS[n - 1].upper;
    t.order[n - 1] = n - 1;
  }
  // Names are unique, so the order does not depend on the sort.
  std::sort(t.order.begin(), t.order.end(),
            [&](int a, int b) { return t.keys[a].name < t.keys[b].name; });
  return t;
}

Token GETTOK(std::string_view line, int& p) {
  if (p < 1) p = 1;
  skipBlanks(line, p);
  Token t;
  char c = at(line, p);
  bool separatorMayFollow = true;
  if (past(line, p)) {
    t.kind = 'N';
    separatorMayFollow = false;
  } else if (c == ',' || c == ';' || c == ':' || c == '=') {
    t.kind = 'D';
    ++p;
  } else if (isLetter(c)) {
    t.kind = 'A';
    while (isLetter(at(line, p)) || isDigit(at(line, p)) || at(line, p) == '_')
      put(t, at(line, p++));
  } else if (isDigit(c) || c == '+' || c == '-' || (c == '.' && isDigit(at(line, p + 1)))) {
    separatorMayFollow = takeNumber(line, p, t);
  } else {
    t.kind = 'S';
    put(t, c);
    ++p;
  }
  if (separatorMayFollow) {
    skipBlanks(line, p);
    char next = at(line, p);
    if (next == ',' || next == ';' || next == ':') ++p;
  }
  t.text.resize(KEYLEN, ' ');
  return t;
}

KeyMatch KEYLOOK(std::string& t, const KeyTable& table) {
  auto name = [&](int pos) -> const std::string& { return table.keys[table.order[pos - 1]].name; };
  // Binary search; on an exact match the two tests both move, leaving low = high + 2.
  int low = 1, high = NKEYWORDS, mid = 0;
  while (low <= high) {
    mid = (low + high) / 2;
    if (t <= name(mid)) high = mid - 1;
    if (t >= name(mid)) low = mid + 1;
  }
  if (low == high + 2) return {table.order[mid - 1] + 1, false};
  // Otherwise low is the first name after t: t abbreviates it if it is a prefix of it.
  std::string_view typed(t);
  typed = typed.substr(0, typed.find_last_not_of(' ') + 1);
  auto starts = [&](int pos) {
    return std::string_view(name(pos)).substr(0, typed.size()) == typed;
  };
  if (low > NKEYWORDS || !starts(low)) return {};
  KeyMatch m{table.order[low - 1] + 1, low < NKEYWORDS && starts(low + 1)};
  if (!m.ambiguous) t = name(low);
  return m;
}

void RDIPARM(IKeys& ik, RKeys& rk, Console& con, const std::filesystem::path& dir) {
  // A failure is told on the console, then ends the run with a failure status.
  auto failWith = [&](const std::string& message, const std::string& why = {}) {
    con.line(message);
    if (!why.empty()) con.line(why);
    fail({});
  };
  const KeyTable table = makeKeyTable();
  OutFile err, lis;
  if (!create(err, dir / "POT.ERR")) failWith(" Problems opening error file", err.why());
  const std::filesystem::path data = dir / "IPARM.P";
  std::error_code ec;
  std::ifstream in;
  if (!std::filesystem::is_directory(data, ec)) in.open(data);
  if (!in.is_open()) failWith(" Problems opening data file");
  if (!create(lis, dir / "POT.LIS")) failWith(" Problems opening data echo file", lis.why());

  Reader r{table, ik, rk, lis, err};
  auto complete = [&] {
    return std::all_of(r.accepted.begin(), r.accepted.end(), std::identity());
  };
  std::string line;
  while (std::getline(in, line)) {
    PARSLN(r, normalised(std::move(line)));
    ++r.lineno;
    if (complete()) break;  // lines after the last keyword are neither read nor checked
  }
  if (in.bad()) failWith(fx::FreeLine() << "Problems reading data file on line#" << r.lineno);
  if (!complete()) {
    incomplete(r);
    failWith(" Fatal error reading IPARM.P.  Please refer to POT.ERR");
  }

  err.close();
  if (!r.warned) std::filesystem::remove(dir / "POT.ERR", ec);
  lis.close();
}

}  // namespace tv
