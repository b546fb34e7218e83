// Field-by-field encoding of the dump file DUMP.POT.
//
// A record's bytes are its fields one after the other, never a copy of a struct's memory, so
// the file does not depend on padding, on the compiler or on the machine's byte order:
//   int32_t   4 bytes, little-endian two's complement
//   float     4 bytes, its IEEE 754 bits little-endian (every bit kept, -0 and NaN included)
//   double    8 bytes, its IEEE 754 bits little-endian
//   bool      1 byte, 0 or 1
//   char      1 byte
//   string    its length (int32_t) and its characters
//   array     its elements in index order, element 0 included
//   record    its members in declaration order (the lists of output/dumprecords.h)
//
// One walk serves three visitors: Encoder (writes), Decoder (reads back into the same
// fields) and Layout (describes the types and array sizes, whose checksum tells a file of
// another build from one of this build).
#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace tv::dump {

// Appends fields to a byte buffer.
class Encoder {
 public:
  static constexpr bool kTypesOnly = false;
  void put(int32_t v) { u32(static_cast<uint32_t>(v)); }
  void put(float v) { u32(std::bit_cast<uint32_t>(v)); }
  void put(double v) {
    const uint64_t b = std::bit_cast<uint64_t>(v);
    u32(static_cast<uint32_t>(b));
    u32(static_cast<uint32_t>(b >> 32));
  }
  void put(bool v) { bytes_.push_back(v ? '\1' : '\0'); }
  void put(char v) { bytes_.push_back(v); }
  void put(const std::string& v) {
    put(static_cast<int32_t>(v.size()));
    bytes_.append(v);
  }
  void u32(uint32_t v) {
    for (int k = 0; k < 4; ++k) bytes_.push_back(static_cast<char>((v >> (8 * k)) & 0xFFu));
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Reads fields back from a record's bytes. Reading past the end sets the failure flag and
// leaves the field as it was; so does a string length that the bytes cannot hold.
class Decoder {
 public:
  static constexpr bool kTypesOnly = false;
  explicit Decoder(std::string_view bytes) : bytes_(bytes) {}
  void put(int32_t& v) { v = static_cast<int32_t>(u32(v)); }
  void put(float& v) { v = std::bit_cast<float>(u32(std::bit_cast<uint32_t>(v))); }
  void put(double& v) {
    const uint64_t old = std::bit_cast<uint64_t>(v);
    const uint64_t lo = u32(static_cast<uint32_t>(old));
    const uint64_t hi = u32(static_cast<uint32_t>(old >> 32));
    v = std::bit_cast<double>(lo | (hi << 32));
  }
  void put(bool& v) {
    if (!need(1)) return;
    const char b = bytes_[pos_++];
    if (b != '\0' && b != '\1') failed_ = true;
    v = b == '\1';
  }
  void put(char& v) {
    if (need(1)) v = bytes_[pos_++];
  }
  void put(std::string& v) {
    int32_t n = 0;
    put(n);
    if (n < 0 || !need(static_cast<size_t>(n))) {
      failed_ = true;
      return;
    }
    v.assign(bytes_.substr(pos_, static_cast<size_t>(n)));
    pos_ += static_cast<size_t>(n);
  }
  uint32_t u32(uint32_t old) {
    if (!need(4)) return old;
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k)
      v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[pos_++])) << (8 * k);
    return v;
  }
  bool failed() const { return failed_; }
  // Every byte of the record was read and nothing went wrong.
  bool complete() const { return !failed_ && pos_ == bytes_.size(); }

 private:
  bool need(size_t n) {
    if (bytes_.size() - pos_ < n) failed_ = true;
    return !failed_;
  }
  std::string_view bytes_;
  size_t pos_ = 0;
  bool failed_ = false;
};

// Describes the fields' types and array sizes: i int32_t, f float, d double, b bool,
// c char, s string, [n ... ] an array of n, { ... } a record.
class Layout {
 public:
  static constexpr bool kTypesOnly = true;
  void put(int32_t) { text_ += 'i'; }
  void put(float) { text_ += 'f'; }
  void put(double) { text_ += 'd'; }
  void put(bool) { text_ += 'b'; }
  void put(char) { text_ += 'c'; }
  void put(const std::string&) { text_ += 's'; }
  void open(size_t n) { text_ += '[' + std::to_string(n); }
  void close() { text_ += ']'; }
  void beginRecord() { text_ += '{'; }
  void endRecord() { text_ += '}'; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

template <class T>
struct IsArray : std::false_type {};
template <class E, size_t N>
struct IsArray<std::array<E, N>> : std::true_type {};

template <class T>
constexpr bool kScalar =
    std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
    std::is_same_v<T, bool> || std::is_same_v<T, char> || std::is_same_v<T, std::string>;

// One field of any kind: a scalar, an array, or a record walked by its dumpFields() (found by
// argument-dependent lookup in the record's namespace).
template <class V, class T>
void field(V& v, T& x) {
  using U = std::remove_const_t<T>;
  if constexpr (kScalar<U>) {
    v.put(x);
  } else if constexpr (IsArray<U>::value) {
    if constexpr (V::kTypesOnly) {
      v.open(x.size());
      field(v, x[0]);
      v.close();
    } else {
      for (auto& e : x) field(v, e);
    }
  } else {
    if constexpr (V::kTypesOnly) v.beginRecord();
    dumpFields(v, x);
    if constexpr (V::kTypesOnly) v.endRecord();
  }
}

// The listed fields in order.
template <class V, class... T>
void fields(V& v, T&... x) {
  (field(v, x), ...);
}

}  // namespace tv::dump
