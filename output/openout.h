// Output files by unit number, the start-up banner and the wall clock.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "common/console.h"
#include "platform/clock.h"

namespace tv {

// The open output files of an invocation, by unit number. Files are buffered and stay open
// until the table is destroyed or the unit is closed, so what was written stays written even
// when the program stops early.
class UnitTable {
 public:
  bool isOpen(int32_t unit) const { return files_.count(unit) != 0; }
  // One record: the text and an end of line. Writing to a unit that is not open is ignored.
  void write(int32_t unit, std::string_view record);
  std::ostream* stream(int32_t unit);
  void open(int32_t unit, std::unique_ptr<std::ofstream> file) { files_[unit] = std::move(file); }
  void close(int32_t unit) { files_.erase(unit); }
  void flushAll();

 private:
  std::map<int32_t, std::unique_ptr<std::ofstream>> files_;
};

// Opens NAME in DIR on the unit: a new empty file (append = 0) or positioned after the last
// line of an existing one (append != 0).
void OPENOUT(UnitTable& units, int32_t append, const std::filesystem::path& dir,
             const std::string& name, int32_t unit);

// Start-up banner on the console, then a pause of 3 seconds.
void BANNER(Console& con);

// Returns after the given number of whole seconds of the wall clock have passed.
void WAITSEC(int32_t seconds);

// Seconds since midnight of the clock (hundredths ignored).
int32_t DAYSECS(const Clock& clock);

}  // namespace tv
