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
#include <cstdint>
#include <string>
#include <string_view>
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

}  // namespace tv::fx
