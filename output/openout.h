// Output files by unit number, the start-up banner and the wall clock.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/outfile.h"
#include "platform/clock.h"

namespace tv {

// Opens NAME in DIR on the unit: a new empty file (append = 0) or positioned after the last
// line of an existing one (append != 0). A failed write to it later stops with
// "Problems writing Report file, LINE=" and the unit, then a line naming the file and why.
void OPENOUT(UnitTable& units, int32_t append, const std::filesystem::path& dir,
             const std::string& name, int32_t unit);

// Start-up banner on the console, then a pause of 3 seconds.
void BANNER(Console& con);

// Returns after the given number of whole seconds of the wall clock have passed.
void WAITSEC(int32_t seconds);

// Seconds since midnight of the clock (hundredths ignored).
int32_t DAYSECS(const Clock& clock);

}  // namespace tv
