/*
 * Turns the lines of a screen file into 16-bit and float fields, one record per read. Each read
 * has next() fetch a line into rec_ and count it in line_; numeric lines are then split into
 * values by ints() and real(), flag and text lines cut by columns through fx::read. A failure
 * leaves its message in error_ until the next read clears it. Nothing here tracks which line is
 * due, so the caller must call the reads in file order.
 */
#include "graphics/screenfile.h"

#include <limits>
#include <utility>
#include <vector>

#include "common/fixed.h"
#include "common/textfile.h"

namespace tv {

namespace {

bool fits16(int32_t v) {
  return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

}  // namespace

// A file that cannot be opened gives no message here; the first read then fails through next().
ScreenFileReader::ScreenFileReader(const std::filesystem::path& path, std::string shown)
    : in_(path, std::ios::binary), shown_(std::move(shown)) {}

// Returns false in every case, so a caller can report and give up in one return statement.
bool ScreenFileReader::fail(std::string_view field, std::string_view what) {
  error_ = " " + shown_ + " line " + std::to_string(line_);
  if (!field.empty()) error_ += ", " + std::string(field);
  error_ += ": " + std::string(what);
  return false;
}

bool ScreenFileReader::next() {
  error_.clear();
  ++line_;
  if (in_.is_open() && getRecord(in_, rec_)) return true;
  rec_.clear();
  return fail("", "the file ends before this line");
}

bool ScreenFileReader::ints(std::initializer_list<std::pair<std::string_view, int16_t*>> fields) {
  const std::vector<std::string> items = fx::freeFields(rec_);
  size_t i = 0;
  for (const auto& [name, out] : fields) {
    if (i >= items.size())
      return fail(name, "missing (the line holds " + std::to_string(items.size()) + " of " +
                            std::to_string(fields.size()) + " values)");
    int32_t v = 0;
    if (!fx::parseInt(items[i], v)) return fail(name, "\"" + items[i] + "\" is not an integer");
    // Must come before the cast: 40000 would otherwise be stored as -25536. Fields ahead of the
    // bad one have already been written.
    if (!fits16(v)) return fail(name, items[i] + " is outside -32768..32767");
    *out = static_cast<int16_t>(v);
    ++i;
  }
  return true;
}

bool ScreenFileReader::real(size_t index, std::string_view name, float& value) {
  const std::vector<std::string> items = fx::freeFields(rec_);
  if (index >= items.size())
    return fail(name, "missing (the line holds " + std::to_string(items.size()) + " values)");
  if (!fx::parseReal(items[index], 0, value))
    return fail(name, "\"" + items[index] + "\" is not a number");
  return true;
}

bool ScreenFileReader::readMode(int16_t& MODE) { return next() && ints({{"MODE", &MODE}}); }

bool ScreenFileReader::readLimits(ScreenLimits& l) {
  return next() && ints({{"MODE", &l.MODE},
                         {"XMIN", &l.XMIN},
                         {"YMIN", &l.YMIN},
                         {"XMAX", &l.XMAX},
                         {"YMAX", &l.YMAX}});
}

bool ScreenFileReader::readGdb(ScreenGdb& g) {
  return next() && ints({{"GX1", &g.GX1}, {"GY1", &g.GY1}, {"GX2", &g.GX2}, {"GY2", &g.GY2}});
}

bool ScreenFileReader::readKind(int16_t& kind) { return next() && ints({{"kind", &kind}}); }

bool ScreenFileReader::readIntAxis(IntAxisLine& a) {
  // ints() and real() work on the same rec_, so indexes 4 and 5, counted from 0, are the values
  // after the four integers.
  return next() &&
         ints({{"LO", &a.LO}, {"HI", &a.HI}, {"STEP", &a.STEP}, {"reserved", &a.RESERVED}}) &&
         real(4, "SCALE", a.SCALE) && real(5, "OFFSET", a.OFFSET);
}

bool ScreenFileReader::readRealAxis(RealAxisLine& a) {
  if (!next()) return false;
  // NDEC is the fourth value: read it through a line holding only the values before it.
  if (!real(0, "LOWER", a.LOWER) || !real(1, "UPPER", a.UPPER) || !real(2, "STEP", a.STEP))
    return false;
  const std::vector<std::string> items = fx::freeFields(rec_);
  // Three values are certain here, since real() has accepted index 2; hence the fixed 3 in the
  // message.
  if (items.size() < 4) return fail("NDEC", "missing (the line holds 3 of 4 values)");
  int32_t v = 0;
  if (!fx::parseInt(items[3], v)) return fail("NDEC", "\"" + items[3] + "\" is not an integer");
  if (!fits16(v)) return fail("NDEC", items[3] + " is outside -32768..32767");
  a.NDEC = static_cast<int16_t>(v);
  return true;
}

bool ScreenFileReader::readFlag(int16_t& flag) {
  if (!next()) return false;
  int32_t v = 0;
  const fx::Decoded d = fx::read<kFlagLine>(rec_, {shown_, line_}, v);
  flag = static_cast<int16_t>(v);
  if (!d.ok()) error_ = d.error();
  return d.ok();
}

bool ScreenFileReader::readText(ScreenText& t) {
  if (!next()) return false;
  // Every field of I4, I2 and I3 holds a 16-bit value.
  int32_t X = 0, Y = 0, DIREC = 0, LENGTH = 0, HEIGHT = 0, COLOR = 0;
  const fx::Decoded d =
      fx::read<kTextLine>(rec_, {shown_, line_}, X, Y, t.TEXT, DIREC, LENGTH, HEIGHT, COLOR);
  if (!d.ok()) error_ = d.error();
  // The fields are stored even when the decode failed, so the caller must test the result before
  // using them.
  t.X = static_cast<int16_t>(X);
  t.Y = static_cast<int16_t>(Y);
  t.TEXT.resize(60, ' ');
  t.DIREC = static_cast<int16_t>(DIREC);
  t.LENGTH = static_cast<int16_t>(LENGTH);
  t.HEIGHT = static_cast<int16_t>(HEIGHT);
  t.COLOR = static_cast<int16_t>(COLOR);
  return d.ok();
}

}  // namespace tv
