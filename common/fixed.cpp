// Fixed-column reading and Fortran-style editing.
//
// Editing works from the exact decimal value of the 32-bit float: the float widens to
// double without loss and std::to_chars prints it with exactly as many decimals as the
// float's binary fraction has, so the digit string is the value itself, not an
// approximation. Rounding is then done on that digit string, half away from zero (printf
// and to_chars round an exact tie to even, which is not the Fortran rule). No locale is
// consulted anywhere. Fw.d with d <= 8 takes a shortcut that gives the same digits: the
// scaled value |v| x 10^d is exact in double arithmetic and is rounded there.
//
// Choices made where Fortran leaves room or the processors differ:
// - The sign of a negative value that rounds to zero is kept, and so is the sign of a
//   negative zero: -0.01 and -0.0 in F5.1 both print " -0.0" (what gfortran prints).
// - The optional zero before the decimal point (F and E) is written whenever the width
//   allows it; F with no decimals always writes it ("0." for 0.4 in F2.0).
// - A field that does not fit prints as w asterisks; for G this is the whole w columns
//   even when the value would take the F form.
// - A width of 0 or less means "as narrow as the value needs" (Fortran I0, F0.d).
// - Not-a-number prints as "NaN", infinities as "Infinity"/"-Infinity" or, when that does
//   not fit, "Inf"/"-Inf", right-justified.
// - Aw writes the leftmost w characters of the text, padded on the right with blanks.
// - Free form (FreeLine): an integer is its digits; a real is written in G form with 7
//   significant digits and no trailing blanks: 12.34567, 100.0000, 0.000000,
//   0.1000000E-03, 0.1000000E+08. Each number is preceded by one blank.
//
// Reading: blanks, tabs and line-end characters inside a numeric field are ignored
// (a tab is one column, it is not expanded); a trailing carriage return or line feed of a
// record is not part of the record. A numeric field after a bad one reads as 0 so that a
// record holding an error is never half used.
#include "common/fixed.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "common/stop.h"

namespace tv::fx {
namespace {

// A non-negative decimal 0.d1d2...dn x 10^exp10 with its sign; n == 0 is zero.
struct Decimal {
  bool neg = false;
  int n = 0;
  int exp10 = 0;
  char dig[200];  // a float has at most 39 integer or about 112 significant digits

  char at(int i) const { return i >= 0 && i < n ? dig[i] : '0'; }
};

// The exact decimal value of a finite float.
void exactDecimal(float v, Decimal& x) {
  x.neg = std::signbit(v);
  x.n = 0;
  x.exp10 = 0;
  const double a = std::fabs(static_cast<double>(v));
  if (a == 0.0) return;
  int e2 = 0;
  std::frexp(a, &e2);
  // a = m x 2^(e2-24) with a 24-bit m: that many binary fraction digits, each giving one
  // decimal digit; below the normal range the last bit is 2^-149.
  const int decimals = std::clamp(24 - e2, 0, 149);
  char buf[256];
  const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, decimals);
  int count = 0, point = -1, first = -1;
  for (const char* p = buf; p < res.ptr; ++p) {
    if (*p == '.') {
      point = count;
      continue;
    }
    if (first < 0 && *p == '0') {
      ++count;
      continue;
    }
    if (first < 0) first = count;
    x.dig[x.n++] = *p;
    ++count;
  }
  if (point < 0) point = count;
  x.exp10 = point - first;
  while (x.n > 0 && x.dig[x.n - 1] == '0') --x.n;
}

// Keeps `keep` significant digits, rounding half away from zero.
void roundDigits(Decimal& x, int keep) {
  if (x.n <= keep) return;
  if (keep < 0) {
    x.n = 0;
    return;
  }
  const bool up = x.dig[keep] >= '5';
  x.n = keep;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && x.dig[i] == '9') --i;
    if (i < 0) {
      x.dig[0] = '1';
      x.n = 1;
      ++x.exp10;
    } else {
      ++x.dig[i];
      x.n = i + 1;
    }
  }
  while (x.n > 0 && x.dig[x.n - 1] == '0') --x.n;
}

void stars(std::string& out, int w) { out.append(static_cast<size_t>(std::max(w, 0)), '*'); }

void editSpecial(std::string& out, float v, int w) {
  std::string_view text = "NaN";
  if (std::isinf(v)) {
    const bool wide = w <= 0 || w >= (v < 0 ? 9 : 8);
    text = v < 0 ? (wide ? "-Infinity" : "-Inf") : (wide ? "Infinity" : "Inf");
  }
  const int len = static_cast<int>(text.size());
  if (w <= 0) w = len;
  if (len > w) return stars(out, w);
  out.append(static_cast<size_t>(w - len), ' ');
  out.append(text);
}

// Fw.d from an exact (unrounded) decimal, which is rounded in place. False, with nothing
// written, when it does not fit.
bool editF(std::string& out, Decimal& x, int w, int d) {
  d = std::max(d, 0);
  if (x.n > 0) roundDigits(x, x.exp10 + d);
  const int intLen = x.n > 0 && x.exp10 > 0 ? x.exp10 : 0;
  int need = (x.neg ? 1 : 0) + intLen + 1 + d;
  bool zero = false;  // the zero before the point
  if (intLen == 0 && (d == 0 || w <= 0 || need + 1 <= w)) {
    zero = true;
    ++need;
  }
  if (w <= 0) w = need;
  if (need > w) return false;
  const size_t start = out.size();
  out.resize(start + static_cast<size_t>(w), ' ');
  char* p = out.data() + start + (w - need);
  if (x.neg) *p++ = '-';
  if (zero) *p++ = '0';
  for (int i = 0; i < intLen; ++i) *p++ = x.at(i);
  *p++ = '.';
  for (int j = 1; j <= d; ++j) *p++ = x.at(x.exp10 - 1 + j);
  return true;
}

// Ew.d, the 0.dddE+xx form, from an exact decimal.
void editE(std::string& out, Decimal x, int w, int d) {
  d = std::max(d, 0);
  const bool zeroValue = x.n == 0;
  roundDigits(x, d);  // with d = 0 no digit is left, but the exponent still counts
  const int e = zeroValue ? 0 : x.exp10;
  int need = (x.neg ? 1 : 0) + 1 + d + 4;
  bool zero = false;
  if (d == 0 || w <= 0 || need + 1 <= w) {
    zero = true;
    ++need;
  }
  if (w <= 0) w = need;
  if (need > w) return stars(out, w);
  out.append(static_cast<size_t>(w - need), ' ');
  if (x.neg) out += '-';
  if (zero) out += '0';
  out += '.';
  for (int j = 0; j < d; ++j) out += x.at(j);
  const int ae = std::abs(e);
  if (ae <= 99) out += 'E';  // three exponent digits take the place of the letter
  out += e < 0 ? '-' : '+';
  if (ae > 99) out += static_cast<char>('0' + ae / 100);
  out += static_cast<char>('0' + ae / 10 % 10);
  out += static_cast<char>('0' + ae % 10);
}

// Gw.d: values from 0.1 to below 10^d (after rounding to d significant digits) in
// F(w-4).(d-k) with k digits before the point, then 4 blanks; zero in F(w-4).(d-1);
// everything else, and every value when d is 0, in Ew.d. `blanks` false leaves out the 4
// trailing blanks.
void editG(std::string& out, float v, int w, int d, bool blanks = true) {
  if (!std::isfinite(v)) return editSpecial(out, v, w);
  Decimal x;
  exactDecimal(v, x);
  if (d <= 0) return editE(out, x, w, 0);
  Decimal r = x;
  roundDigits(r, d);
  int k = 0;
  if (r.n == 0) {
    k = 1;  // zero: d-1 decimals
  } else if (r.exp10 >= 0 && r.exp10 <= d) {
    k = r.exp10;
  } else {
    return editE(out, x, w, d);
  }
  const int fw = w <= 0 ? 0 : w - 4;
  if (w > 0 && fw <= 0) return stars(out, w);
  if (!editF(out, x, fw, std::max(d - k, 0))) return stars(out, w);
  if (blanks) out.append(4, ' ');
}

void editI(std::string& out, int32_t v, int w) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  const int len = static_cast<int>(res.ptr - buf);
  if (w <= 0) w = len;
  if (len > w) return stars(out, w);
  out.append(static_cast<size_t>(w - len), ' ');
  out.append(buf, res.ptr);
}

// The float rounded half away from zero to d decimals, as editF would round its exact
// decimal, when double arithmetic does it without error: for d <= 8 the product |v| x 10^d
// needs at most 24 + 19 significant bits (5^8 < 2^19) and is exact, and below 2^52 its whole
// and fractional parts are exact too. False when the value is outside that range.
bool roundedDecimal(float v, int d, Decimal& x) {
  static constexpr double kPow10[9] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  if (d < 0 || d > 8) return false;
  const double a = std::fabs(static_cast<double>(v)) * kPow10[d];
  if (!(a < 4503599627370496.0)) return false;  // 2^52
  double whole = std::floor(a);
  if (a - whole >= 0.5) whole += 1.0;
  x.neg = std::signbit(v);
  x.n = 0;
  x.exp10 = 0;
  if (whole == 0.0) return true;
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<uint64_t>(whole));
  const int len = static_cast<int>(res.ptr - buf);
  for (int i = 0; i < len; ++i) x.dig[x.n++] = buf[i];
  x.exp10 = len - d;
  while (x.n > 0 && x.dig[x.n - 1] == '0') --x.n;
  return true;
}

void editF(std::string& out, float v, int w, int d) {
  if (!std::isfinite(v)) return editSpecial(out, v, w);
  Decimal x;
  if (!roundedDecimal(v, d, x)) exactDecimal(v, x);
  if (!editF(out, x, w, d)) stars(out, w);
}

void editE(std::string& out, float v, int w, int d) {
  if (!std::isfinite(v)) return editSpecial(out, v, w);
  Decimal x;
  exactDecimal(v, x);
  editE(out, x, w, d);
}

void editA(std::string& out, std::string_view text, int w) {
  if (w <= 0) {
    out.append(text);
    return;
  }
  const size_t n = std::min(text.size(), static_cast<size_t>(w));
  out.append(text.substr(0, n));
  out.append(static_cast<size_t>(w) - n, ' ');
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

enum class Scan { Ok, NotNumber, NotInteger, OutOfRange };

// Reads the characters of a numeric field that are not blanks.
class Chars {
 public:
  explicit Chars(std::string_view s) : s_(s) { skip(); }
  bool end() const { return i_ >= s_.size(); }
  char peek() const { return end() ? '\0' : s_[i_]; }
  void next() {
    ++i_;
    skip();
  }
  bool digit() const { return peek() >= '0' && peek() <= '9'; }

 private:
  void skip() {
    while (i_ < s_.size() && isBlank(s_[i_])) ++i_;
  }
  std::string_view s_;
  size_t i_ = 0;
};

Scan scanReal(std::string_view field, int d, float& value) {
  value = 0.0f;
  Chars c(field);
  if (c.end()) return Scan::Ok;
  bool neg = false;
  if (c.peek() == '+' || c.peek() == '-') {
    neg = c.peek() == '-';
    c.next();
  }
  // The mantissa's digits without leading zeros, and the power of ten they are scaled by.
  constexpr int kMaxDigits = 120;
  char buf[kMaxDigits + 24];
  int n = 0, digits = 0;
  int64_t scale = 0;
  bool sticky = false, point = false;
  for (;; c.next()) {
    if (c.digit()) {
      ++digits;
      const char ch = c.peek();
      if (n == 0 && ch == '0') {
        if (point) --scale;
        continue;
      }
      if (n < kMaxDigits) {
        buf[n++] = ch;
        if (point) --scale;
      } else {
        sticky = sticky || ch != '0';  // a digit beyond the buffer only breaks ties
        if (!point) ++scale;
      }
    } else if (c.peek() == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return Scan::NotNumber;
  if (!point) scale -= d;  // implied decimal point: the last d digits are decimals
  if (!c.end()) {
    const char ch = c.peek();
    if (ch == 'E' || ch == 'e' || ch == 'D' || ch == 'd') c.next();
    bool eneg = false;
    if (c.peek() == '+' || c.peek() == '-') {
      eneg = c.peek() == '-';
      c.next();
    } else if (ch != 'E' && ch != 'e' && ch != 'D' && ch != 'd') {
      return Scan::NotNumber;  // only a letter or a sign starts an exponent
    }
    if (!c.digit()) return Scan::NotNumber;
    int64_t e = 0;
    for (; c.digit(); c.next()) e = std::min<int64_t>(e * 10 + (c.peek() - '0'), 1000000);
    if (!c.end()) return Scan::NotNumber;
    scale += eneg ? -e : e;
  }
  if (n == 0) {
    value = neg ? -0.0f : 0.0f;
    return Scan::Ok;
  }
  if (sticky) {
    buf[n++] = '1';
    --scale;
  }
  const int64_t lead = n + scale;  // decimal exponent of the value, 0.ddd x 10^lead
  if (lead > 40) return Scan::OutOfRange;
  if (lead < -50) {
    value = neg ? -0.0f : 0.0f;
    return Scan::Ok;
  }
  buf[n] = 'e';
  const auto end = std::to_chars(buf + n + 1, buf + sizeof buf, scale).ptr;
  float v = 0.0f;
  const auto res = std::from_chars(buf, end, v);
  if (res.ec == std::errc::result_out_of_range) {
    if (lead > 0) return Scan::OutOfRange;
    v = 0.0f;  // below the smallest float
  }
  value = neg ? -v : v;
  return Scan::Ok;
}

Scan scanInt(std::string_view field, int32_t& value) {
  value = 0;
  Chars c(field);
  if (c.end()) return Scan::Ok;
  bool neg = false;
  if (c.peek() == '+' || c.peek() == '-') {
    neg = c.peek() == '-';
    c.next();
  }
  int64_t v = 0;
  bool any = false, big = false;
  for (; c.digit(); c.next()) {
    any = true;
    v = v * 10 + (c.peek() - '0');
    if (v > int64_t{1} << 31) {
      big = true;
      v = int64_t{1} << 31;
    }
  }
  if (!any || !c.end()) {
    float f = 0.0f;
    return scanReal(field, 0, f) == Scan::Ok ? Scan::NotInteger : Scan::NotNumber;
  }
  if (neg) v = -v;
  if (big || v > INT32_MAX || v < INT32_MIN) return Scan::OutOfRange;
  value = static_cast<int32_t>(v);
  return Scan::Ok;
}

}  // namespace

// ---- reading ----

FieldReader::FieldReader(std::string_view record) : rec_(record) {
  while (!rec_.empty() && (rec_.back() == '\r' || rec_.back() == '\n')) rec_.remove_suffix(1);
}

std::string_view FieldReader::take(int w) {
  const int start = pos_;
  pos_ += std::max(w, 0);
  if (start >= static_cast<int>(rec_.size())) return {};
  return rec_.substr(static_cast<size_t>(start), static_cast<size_t>(pos_ - start));
}

void FieldReader::report(int w, std::string_view field, std::string_view what) {
  if (!error_.empty()) return;
  size_t b = 0, e = field.size();
  while (b < e && isBlank(field[b])) ++b;
  while (e > b && isBlank(field[e - 1])) --e;
  const int first = pos_ - w + 1, last = pos_;
  error_ = first == last ? "column " + std::to_string(first)
                         : "columns " + std::to_string(first) + "-" + std::to_string(last);
  error_ += " (\"";
  error_.append(field.substr(b, e - b));
  error_ += "\") ";
  error_ += first == last ? "is " : "are ";
  error_.append(what);
}

int32_t FieldReader::I(int w) {
  const std::string_view field = take(w);
  if (!ok()) return 0;
  int32_t v = 0;
  const Scan s = scanInt(field, v);
  if (s == Scan::NotInteger) report(w, field, "not an integer");
  if (s == Scan::NotNumber) report(w, field, "not a number");
  if (s == Scan::OutOfRange) report(w, field, "out of range");
  return v;
}

float FieldReader::F(int w, int d) {
  const std::string_view field = take(w);
  if (!ok()) return 0.0f;
  float v = 0.0f;
  const Scan s = scanReal(field, d, v);
  if (s == Scan::NotNumber) report(w, field, "not a number");
  if (s == Scan::OutOfRange) report(w, field, "out of range");
  return v;
}

std::string FieldReader::A(int w) {
  std::string s;
  editA(s, take(w), w);
  return s;
}

void FieldReader::X(int n) { pos_ = std::max(pos_ + n, 0); }

void FieldReader::T(int column) { pos_ = std::max(column - 1, 0); }

bool parseInt(std::string_view field, int32_t& value) { return scanInt(field, value) == Scan::Ok; }

bool parseReal(std::string_view field, int d, float& value) {
  return scanReal(field, d, value) == Scan::Ok;
}

// ---- editing ----

std::string I(int32_t value, int w) {
  std::string s;
  editI(s, value, w);
  return s;
}

std::string F(float value, int w, int d) {
  std::string s;
  editF(s, value, w, d);
  return s;
}

std::string E(float value, int w, int d) {
  std::string s;
  editE(s, value, w, d);
  return s;
}

std::string G(float value, int w, int d) {
  std::string s;
  editG(s, value, w, d);
  return s;
}

std::string A(std::string_view text, int w) {
  std::string s;
  editA(s, text, w);
  return s;
}

Line& Line::I(int32_t v, int w) {
  editI(s_, v, w);
  return *this;
}

Line& Line::F(float v, int w, int d) {
  editF(s_, v, w, d);
  return *this;
}

Line& Line::E(float v, int w, int d) {
  editE(s_, v, w, d);
  return *this;
}

Line& Line::G(float v, int w, int d) {
  editG(s_, v, w, d);
  return *this;
}

Line& Line::A(std::string_view text) {
  s_.append(text);
  return *this;
}

Line& Line::A(std::string_view text, int w) {
  editA(s_, text, w);
  return *this;
}

Line& Line::X(int n) {
  s_.append(static_cast<size_t>(std::max(n, 0)), ' ');
  return *this;
}

FreeLine& FreeLine::operator<<(std::string_view text) {
  s_.append(text);
  return *this;
}

FreeLine& FreeLine::operator<<(int32_t v) {
  s_ += ' ';
  editI(s_, v, 0);
  return *this;
}

FreeLine& FreeLine::operator<<(float v) {
  s_ += ' ';
  editG(s_, v, 0, 7, false);
  return *this;
}

// Items are separated by any run of blanks, tabs and commas (an empty item between two
// commas is not kept); an item in single or double quotes may hold blanks and commas and
// is given without its quotes.
std::vector<std::string> freeFields(std::string_view line) {
  std::vector<std::string> items;
  size_t i = 0;
  const auto sep = [](char c) { return c == ',' || isBlank(c); };
  while (i < line.size()) {
    if (sep(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '\'' || line[i] == '"') {
      const size_t close = line.find(line[i], i + 1);
      const size_t end = close == std::string_view::npos ? line.size() : close;
      items.emplace_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    const size_t b = i;
    while (i < line.size() && !sep(line[i])) ++i;
    items.emplace_back(line.substr(b, i - b));
  }
  return items;
}

// ---- record layouts ----

namespace {

// A float in the fewest digits that read back as the same value.
std::string shortest(float v) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general);
  return std::string(buf, res.ptr);
}

std::string boundsText(const Bounds& b) {
  std::string t;
  if (b.loOpen && b.hiOpen)
    t = "strictly between " + shortest(b.lo) + " and " + shortest(b.hi);
  else if (b.loOpen)
    t = "above " + shortest(b.lo) + " and at most " + shortest(b.hi);
  else
    t = shortest(b.lo) + " to " + shortest(b.hi);
  if (!b.unit.empty()) t.append(" ").append(b.unit);
  return t;
}

bool inside(const Bounds& b, float v) {
  if (!std::isfinite(v)) return false;
  if (b.loOpen ? !(v > b.lo) : !(v >= b.lo)) return false;
  return b.hiOpen ? v < b.hi : v <= b.hi;
}

}  // namespace

std::string_view Decoded::text(int k) const {
  const FieldInfo& f = layout_->field(k);
  const size_t first = static_cast<size_t>(f.first - 1);
  if (first >= rec_.size()) return {};
  std::string_view t = rec_.substr(first, static_cast<size_t>(f.width));
  while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
  return t;
}

std::string Decoded::columns(int k) const {
  const FieldInfo& f = layout_->field(k);
  std::string m = f.width == 1 ? "column " : "columns ";
  m.append(std::to_string(f.first));
  if (f.width != 1) m.append("-").append(std::to_string(f.first + f.width - 1));
  const std::string_view t = text(k);
  if (t.empty())
    m.append(" (blank)");
  else
    m.append(" (\"").append(t).append("\")");
  return m;
}

std::string Decoded::describe(int k) const {
  const FieldInfo& f = layout_->field(k);
  std::string m = " ";
  m.append(at_.file).append(" line ").append(std::to_string(at_.line)).append(", ");
  if (f.name.empty())
    m.append("field ").append(std::to_string(k + 1));
  else
    m.append(f.name);
  return m.append(": ").append(columns(k));
}

std::string Decoded::error() const {
  if (ok()) return {};
  const bool one = layout_->field(bad_).width == 1;
  return describe(bad_) + (one ? " is " : " are ") + what_;
}

std::string Decoded::outOfBounds() const {
  for (int k = 0; k < layout_->fields(); ++k) {
    const Bounds& b = layout_->field(k).bounds;
    if (!b.set || inside(b, value_[k])) continue;
    std::string m =
        describe(k) + " = " + shortest(value_[k]) + " lies outside its bounds, " + boundsText(b);
    if (!b.reason.empty()) m.append(" (").append(b.reason).append(")");
    return m;
  }
  return {};
}

void Decoded::requireBounds() const {
  std::string m = outOfBounds();
  if (!m.empty()) fail({std::move(m)});
}

void Decoded::decode(const detail::Slot* slots) {
  for (int k = 0; k < layout_->fields(); ++k) {
    const FieldInfo& f = layout_->field(k);
    const detail::Slot& to = slots[k];
    const size_t first = static_cast<size_t>(f.first - 1);
    const std::string_view field =
        first < rec_.size() ? rec_.substr(first, static_cast<size_t>(f.width)) : std::string_view{};
    if (f.edit == Edit::A) {
      if (to.kind == detail::Slot::Text) {
        auto& t = *static_cast<std::string*>(to.p);
        t.clear();
        editA(t, field, f.width);
      }
      continue;
    }
    Scan sc = Scan::Ok;
    float real = 0;
    int32_t whole = 0;
    if (ok()) {
      if (f.edit == Edit::I) {
        sc = scanInt(field, whole);
        real = static_cast<float>(whole);
      } else {
        sc = scanReal(field, f.d, real);
      }
      if (sc != Scan::Ok) {
        bad_ = k;
        what_ = sc == Scan::NotInteger   ? "not an integer"
                : sc == Scan::OutOfRange ? "out of range"
                                         : "not a number";
        whole = 0;
        real = 0;
      }
    }
    value_[k] = real;
    if (to.kind == detail::Slot::Int) *static_cast<int32_t*>(to.p) = whole;
    if (to.kind == detail::Slot::Real) *static_cast<float*>(to.p) = real;
  }
}

void detail::edit(std::string& out, const Layout& L, const Arg* args) {
  const size_t start = out.size();
  for (int k = 0; k < L.items(); ++k) {
    const Item& it = L.item(k);
    switch (it.edit) {
      case Edit::I:
        editI(out, (args++)->i, it.w);
        break;
      case Edit::F:
        editF(out, (args++)->f, it.w, it.d);
        break;
      case Edit::E:
        editE(out, (args++)->f, it.w, it.d);
        break;
      case Edit::G:
        editG(out, (args++)->f, it.w, it.d);
        break;
      case Edit::A:
        editA(out, (args++)->s, it.w);
        break;
      case Edit::X:
        out.append(static_cast<size_t>(it.w), ' ');
        break;
      case Edit::T: {
        const size_t col = start + static_cast<size_t>(it.w - 1);
        if (out.size() < col) out.append(col - out.size(), ' ');
        break;
      }
      case Edit::Text:
        out.append(it.text);
        break;
      case Edit::Slash:
        out += '\n';
        break;
    }
  }
}

}  // namespace tv::fx
