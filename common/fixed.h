// Fixed-column records: reading fields (Iw, Fw.d, Aw, nX) and Fortran-style editing
// (Iw, Fw.d, Ew.d, Gw.d, Aw, free form). Every reader and writer of the suite uses this
// module; no field is formatted or parsed by hand anywhere else.
//
// Reading rules: a blank numeric field reads as 0; blanks (and tabs) inside a numeric field
// are ignored; a real typed without a decimal point in an Fw.d field takes its last d digits
// as decimals ("  1234" in F6.2 is 12.34); an exponent (E or D, either case, or a sign after
// the digits: 1.5+2) is accepted.
// A record shorter than the fields asked for reads as if padded with blanks; a carriage
// return or line feed ending the record is not part of it. An integer field holding a
// decimal point is an error, as is any text that is not a number.
//
// Editing rules: values are rounded from the exact value of the 32-bit float, half away
// from zero (0.25 in F4.1 is " 0.3"); a value that does not fit its width prints as w
// asterisks. A width of 0 or less means as narrow as the value needs (I0, F0.d).
// The choices where Fortran processors differ are listed at the top of fixed.cpp.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tv::fx {

// Reads the fields of one record from left to right. It looks at the caller's text, which
// must outlive the reader.
class FieldReader {
 public:
  explicit FieldReader(std::string_view record);

  int32_t I(int w);       // Iw
  float F(int w, int d);  // Fw.d
  std::string A(int w);   // Aw: the w characters as they stand (blank padded)
  void X(int n);          // nX: skip n columns
  void T(int column);     // Tc: move to column c (1-based)

  // False once a field held text that is not a number; later fields then read as 0.
  bool ok() const { return error_.empty(); }
  // What went wrong with the first bad field, naming its columns and text, e.g.
  // "columns 7-12 (\"1.2.x\") are not a number".
  const std::string& error() const { return error_; }
  int column() const { return pos_ + 1; }           // next column to be read, 1-based
  std::string_view record() const { return rec_; }  // without its line end
  bool atEnd() const { return pos_ >= static_cast<int>(rec_.size()); }  // nothing left to read

 private:
  std::string_view take(int w);  // the next w columns (fewer at the end of the record)
  void report(int w, std::string_view field, std::string_view what);  // first error only

  std::string_view rec_;
  int pos_ = 0;  // 0-based
  std::string error_;
};

// Parses one numeric field's text by the reading rules above. Return false when it is not
// a number (the value is then 0).
bool parseInt(std::string_view field, int32_t& value);
bool parseReal(std::string_view field, int d, float& value);

// Edit descriptors: each returns exactly w characters.
std::string I(int32_t value, int w);
std::string F(float value, int w, int d);
std::string E(float value, int w, int d);     // 0.dddE+xx form
std::string G(float value, int w, int d);     // F form with 4 trailing blanks in range, else E
std::string A(std::string_view text, int w);  // leftmost w characters, blank padded
inline std::string X(int n) { return std::string(n > 0 ? n : 0, ' '); }

// Builds one output record from edit descriptors, e.g.
//   Line().X(1).I(day, 3).F(lai, 8, 2).A(" kg/ha").str()
class Line {
 public:
  Line& I(int32_t v, int w);
  Line& F(float v, int w, int d);
  Line& E(float v, int w, int d);
  Line& G(float v, int w, int d);
  Line& A(std::string_view text);         // text as it stands
  Line& A(std::string_view text, int w);  // Aw
  Line& X(int n);
  const std::string& str() const { return s_; }
  operator const std::string&() const { return s_; }

 private:
  std::string s_;
};

// Free-form (list-directed) output record: one blank, then the items; texts as they stand,
// numbers each preceded by a blank in a fixed width (see fixed.cpp for the widths).
class FreeLine {
 public:
  FreeLine& operator<<(std::string_view text);
  FreeLine& operator<<(const char* text) { return *this << std::string_view(text); }
  FreeLine& operator<<(const std::string& text) { return *this << std::string_view(text); }
  FreeLine& operator<<(int32_t v);
  FreeLine& operator<<(float v);
  const std::string& str() const { return s_; }
  operator const std::string&() const { return s_; }

 private:
  std::string s_ = " ";
};

// Free-form input: the values of a line separated by blanks or commas.
std::vector<std::string> freeFields(std::string_view line);

// ---- Record layouts ----
//
// A record layout is declared once, as the Fortran format of the record, e.g.
//   constexpr fx::Layout kIrrigation{"(1X,I3,1X,F4.1)", {"day", "amount"}};
// parsed when the program is compiled: a format that is not well formed does not compile.
// Descriptors: Iw, Fw.d, Ew.d, Gw.d, Aw (A alone: the text as it stands, on output), nX,
// Tc (to column c), '...' (text, output only), / (a new record, output only), a repeat count
// before a descriptor (8F5.1) or a group (5(1X,F6.3)); blanks are ignored.
// A reading layout names each of its data fields (an empty name is shown as "field N") and
// may give the physical bounds of a value; fx::read then decodes a record field by field and
// fx::record writes one. Both check at compile time that the values handed over match the
// data fields in number and kind (an integer for I, a float for F, E and G, text for A).

// A range of values that a real field can hold, with its reason in a few words.
struct Bounds {
  bool set = false;
  bool loOpen = false, hiOpen = false;  // the bound itself is refused
  float lo = 0, hi = 0;
  std::string_view unit, reason;
};
// lo <= v <= hi
consteval Bounds within(float lo, float hi, std::string_view unit, std::string_view reason) {
  return {true, false, false, lo, hi, unit, reason};
}
// lo < v <= hi
consteval Bounds above(float lo, float hi, std::string_view unit, std::string_view reason) {
  return {true, true, false, lo, hi, unit, reason};
}
// lo < v < hi
consteval Bounds between(float lo, float hi, std::string_view unit, std::string_view reason) {
  return {true, true, true, lo, hi, unit, reason};
}

// A data field of a reading layout: its name in messages, and its bounds if it has any.
struct Field {
  constexpr Field(const char* n) : name(n) {}  // NOLINT: a name alone is a field
  constexpr Field(std::string_view n, Bounds b) : name(n), bounds(b) {}
  std::string_view name;
  Bounds bounds;
};

enum class Edit : uint8_t { I, F, E, G, A, X, T, Text, Slash };

struct Item {
  Edit edit = Edit::X;
  int16_t w = 0, d = 0;   // width and decimals; the count of X, the column of T
  std::string_view text;  // the characters of a quoted text
};

// Where a data field lies in its record and what it means.
struct FieldInfo {
  std::string_view name;
  Bounds bounds;
  Edit edit = Edit::I;
  int16_t first = 0, width = 0;  // columns first..first+width-1
  int16_t d = 0;                 // decimals
};

class Layout {
 public:
  static constexpr int kMaxItems = 64, kMaxFields = 32;

  consteval Layout(std::string_view format) : format_(format) { parse(); }  // NOLINT
  consteval Layout(std::string_view format, std::initializer_list<Field> fields) : format_(format) {
    parse();
    if (static_cast<int>(fields.size()) != nfields_)
      throw "the layout names a different number of fields than its format holds";
    int k = 0;
    for (const Field& f : fields) {
      field_[k].name = f.name;
      field_[k].bounds = f.bounds;
      if (f.bounds.set && field_[k].edit == Edit::A) throw "a text field has no bounds";
      ++k;
    }
    named_ = true;
  }

  constexpr std::string_view format() const { return format_; }
  constexpr int items() const { return nitems_; }
  constexpr const Item& item(int k) const { return item_[k]; }
  constexpr int fields() const { return nfields_; }
  constexpr const FieldInfo& field(int k) const { return field_[k]; }
  constexpr bool named() const { return named_; }
  constexpr int width() const { return width_; }  // columns of a record, without A fields

 private:
  consteval void parse();
  consteval int number(size_t& i) const;
  consteval void list(size_t& i, int depth);
  consteval void add(const Item& it);

  std::string_view format_;
  std::array<Item, kMaxItems> item_{};
  std::array<FieldInfo, kMaxFields> field_{};
  int nitems_ = 0, nfields_ = 0, width_ = 0, column_ = 0;
  bool named_ = false;
};

consteval int Layout::number(size_t& i) const {
  int v = 0;
  bool any = false;
  while (i < format_.size() && (format_[i] == ' ' || (format_[i] >= '0' && format_[i] <= '9'))) {
    if (format_[i] != ' ') {
      v = v * 10 + (format_[i] - '0');
      any = true;
    }
    ++i;
  }
  return any ? v : -1;
}

consteval void Layout::add(const Item& it) {
  if (nitems_ == kMaxItems) throw "too many items in one layout";
  item_[nitems_++] = it;
  switch (it.edit) {
    case Edit::X:
      column_ += it.w;
      break;
    case Edit::T:
      column_ = it.w - 1;
      break;
    case Edit::Text:
      column_ += static_cast<int>(it.text.size());
      break;
    case Edit::Slash:
      column_ = 0;
      break;
    default:
      if (nfields_ == kMaxFields) throw "too many fields in one layout";
      field_[nfields_++] = {{}, {}, it.edit, static_cast<int16_t>(column_ + 1), it.w, it.d};
      column_ += it.w;
  }
  if (column_ > width_) width_ = column_;
}

// One list of items up to its closing parenthesis.
consteval void Layout::list(size_t& i, int depth) {
  const auto at = [&](size_t k) { return k < format_.size() ? format_[k] : '\0'; };
  const auto skip = [&] {
    while (at(i) == ' ') ++i;
  };
  for (;;) {
    skip();
    if (at(i) == ')') {
      ++i;
      return;
    }
    const int count = number(i);
    skip();
    const char c = at(i);
    if (c == '(') {
      if (depth > 3) throw "groups nested too deeply";
      ++i;
      const size_t start = i;
      for (int r = 0; r < (count < 0 ? 1 : count); ++r) {
        i = start;
        list(i, depth + 1);
      }
    } else if (c == '\'') {
      if (count >= 0) throw "a count before a quoted text";
      const size_t b = ++i;
      while (at(i) != '\'' && i < format_.size()) ++i;
      if (i >= format_.size()) throw "a quoted text is not closed";
      add({Edit::Text, 0, 0, format_.substr(b, i - b)});
      ++i;
    } else if (c == '/') {
      if (count >= 0) throw "a count before /";
      add({Edit::Slash, 0, 0, {}});
      ++i;
    } else if (c == 'X') {
      add({Edit::X, static_cast<int16_t>(count < 0 ? 1 : count), 0, {}});
      ++i;
    } else if (c == 'T') {
      ++i;
      const int col = number(i);
      if (count >= 0 || col < 1) throw "T needs a column and takes no count";
      add({Edit::T, static_cast<int16_t>(col), 0, {}});
    } else if (c == 'I' || c == 'F' || c == 'E' || c == 'G' || c == 'A') {
      ++i;
      const int w = number(i);
      int d = 0;
      if (c != 'I' && c != 'A') {
        if (at(i) != '.') throw "a real descriptor needs its decimals (Fw.d)";
        ++i;
        d = number(i);
        if (d < 0) throw "a real descriptor needs its decimals (Fw.d)";
      }
      if (w < 0 && c != 'A') throw "a descriptor needs its width";
      if (w == 0) throw "a width of 0";
      const Edit e = c == 'I'   ? Edit::I
                     : c == 'F' ? Edit::F
                     : c == 'E' ? Edit::E
                     : c == 'G' ? Edit::G
                                : Edit::A;
      if (count == 0) throw "a repeat count of 0";
      for (int r = 0; r < (count < 0 ? 1 : count); ++r)
        add({e, static_cast<int16_t>(w < 0 ? 0 : w), static_cast<int16_t>(d), {}});
    } else {
      throw "not an edit descriptor";
    }
    skip();
    if (at(i) == ',') {
      ++i;
    } else if (at(i) != ')' && at(i - 1) != '/' && at(i) != '/') {
      throw "items must be separated by commas";
    }
  }
}

consteval void Layout::parse() {
  size_t i = 0;
  while (i < format_.size() && format_[i] == ' ') ++i;
  if (i >= format_.size() || format_[i] != '(') throw "a format starts with (";
  ++i;
  list(i, 0);
  while (i < format_.size() && format_[i] == ' ') ++i;
  if (i != format_.size()) throw "text after the closing parenthesis";
}

// Where a record was read from, for the messages.
struct Origin {
  std::string_view file;
  int32_t line = 0;
};

// A field read and thrown away: its text must still be a number of its kind.
struct Skip {};
inline constexpr Skip skip{};

namespace detail {
struct Slot {
  enum Kind : uint8_t { None, Int, Real, Text } kind = None;
  void* p = nullptr;
};
inline Slot slot(int32_t& v) { return {Slot::Int, &v}; }
inline Slot slot(float& v) { return {Slot::Real, &v}; }
inline Slot slot(std::string& v) { return {Slot::Text, &v}; }
inline Slot slot(const Skip&) { return {}; }

template <class T>
constexpr bool fits(Edit e) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, Skip>) return true;
  if constexpr (std::is_same_v<U, int32_t>) return e == Edit::I;
  if constexpr (std::is_same_v<U, float>) return e == Edit::F || e == Edit::E || e == Edit::G;
  if constexpr (std::is_same_v<U, std::string>) return e == Edit::A;
  return false;
}

template <const Layout& L, class... D, size_t... K>
constexpr bool fitAll(std::index_sequence<K...>) {
  return (fits<D>(L.field(static_cast<int>(K)).edit) && ...);
}
}  // namespace detail

// The outcome of reading one record by its layout. It refers to the record's text, which must
// outlive it.
class Decoded {
 public:
  Decoded(const Layout& layout, std::string_view record, Origin at)
      : layout_(&layout), rec_(record), at_(at) {
    while (!rec_.empty() && (rec_.back() == '\r' || rec_.back() == '\n')) rec_.remove_suffix(1);
  }

  bool ok() const { return bad_ < 0; }
  int badField() const { return bad_; }  // the first field that is not a number, -1 if none
  // " FILE line N, NAME: columns a-b ("text") are not a number"; empty when ok.
  std::string error() const;
  // " FILE line N, NAME: columns a-b ("text")", for a message about field k.
  std::string describe(int k) const;
  // "columns a-b ("text")" of field k.
  std::string columns(int k) const;
  // The first value outside the bounds of its field (or not finite), told with its file,
  // line, columns, value and bounds; empty when every value lies within its bounds.
  std::string outOfBounds() const;
  // Stops the program (status 1) with the message of outOfBounds() when there is one.
  void requireBounds() const;

  // Used by fx::read.
  void decode(const detail::Slot* slots);

 private:
  std::string_view text(int k) const;  // the text of field k, without surrounding blanks

  const Layout* layout_;
  std::string_view rec_;
  Origin at_;
  int bad_ = -1;
  const char* what_ = "";
  std::array<float, Layout::kMaxFields> value_{};
};

// Decodes one record into the destinations, one per data field of the layout in order:
// int32_t for I, float for F, std::string for A, fx::skip for a field not kept. A field that
// does not decode leaves every later destination 0.
template <const Layout& L, class... D>
Decoded read(std::string_view record, Origin at, D&... dest) {
  static_assert(L.named(), "a reading layout names its fields");
  static_assert(sizeof...(D) == L.fields(), "one destination per field of the layout");
  static_assert(detail::fitAll<L, D...>(std::index_sequence_for<D...>{}),
                "each destination must be of its field's kind");
  const detail::Slot slots[] = {detail::slot(dest)..., {}};
  Decoded r(L, record, at);
  r.decode(slots);
  return r;
}

// A run of consecutive table elements First..Last written as that many fields.
template <int N>
struct Items {
  const float* p;
};
template <int First, int Last, class Table>
Items<Last - First + 1> items(const Table& t) {
  static_assert(Last >= First);
  return {&t[First]};
}

namespace detail {
struct Arg {
  int32_t i = 0;
  float f = 0;
  std::string_view s;
};
template <class T>
struct ItemsTraits {
  static constexpr int n = 1;
  static constexpr bool items = false;
};
template <int N>
struct ItemsTraits<Items<N>> {
  static constexpr int n = N;
  static constexpr bool items = true;
};
template <class T>
constexpr int width() {
  return ItemsTraits<std::remove_cvref_t<T>>::n;
}
template <class T>
constexpr bool fitsOut(Edit e) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, int32_t>)
    return e == Edit::I;
  else if constexpr (std::is_same_v<U, float> || ItemsTraits<U>::items)
    return e == Edit::F || e == Edit::E || e == Edit::G;
  else if constexpr (std::is_convertible_v<const U&, std::string_view>)
    return e == Edit::A;
  else
    return false;
}
// Whether the values handed to a writing layout match its fields in kind.
template <const Layout& L, class... V>
constexpr bool fitAllOut() {
  [[maybe_unused]] int k = 0;
  bool ok = true;
  ((ok = ok &&
         [&] {
           for (int j = 0; j < width<V>(); ++j)
             if (!fitsOut<V>(L.field(k++).edit)) return false;
           return true;
         }()),
   ...);
  return ok;
}
inline void put(Arg*& a, int32_t v) { (a++)->i = v; }
inline void put(Arg*& a, float v) { (a++)->f = v; }
inline void put(Arg*& a, std::string_view v) { (a++)->s = v; }
template <int N>
void put(Arg*& a, Items<N> v) {
  for (int j = 0; j < N; ++j) (a++)->f = v.p[j];
}
void edit(std::string& out, const Layout& L, const Arg* args);
}  // namespace detail

// Appends one record of the layout to out: the values, one per data field in order (an
// int32_t for I, a float for F, E and G, text for A, fx::items<a, b>(table) for b - a + 1 of
// them), and the layout's texts and blanks.
template <const Layout& L, class... V>
void append(std::string& out, const V&... v) {
  static_assert((detail::width<V>() + ... + 0) == L.fields(), "one value per field of the layout");
  static_assert(detail::fitAllOut<L, V...>(), "each value must be of its field's kind");
  detail::Arg args[L.fields() + 1];
  [[maybe_unused]] detail::Arg* a = args;
  (detail::put(a, v), ...);
  detail::edit(out, L, args);
}

// One record of the layout, as append() writes it.
template <const Layout& L, class... V>
std::string record(const V&... v) {
  std::string out;
  out.reserve(static_cast<size_t>(L.width()));
  append<L>(out, v...);
  return out;
}

}  // namespace tv::fx
