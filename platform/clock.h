// The PC's time-of-day service.
#pragma once
#include <cstdint>
#include <optional>

namespace tv {

struct DosTime {
  int32_t hour = 0, minute = 0, second = 0, hundredths = 0;
};

// Local wall-clock time of day.
DosTime dosTime();

// Seconds since midnight of a time of day (hundredths ignored).
inline int32_t secondsOfDay(const DosTime& t) { return t.hour * 3600 + t.minute * 60 + t.second; }

// The time of day as a simulation reads it: the wall clock, or a time a test has fixed (each
// simulation has its own, so a fixed time never reaches another).
struct Clock {
  std::optional<DosTime> fixed;  // when set, the time of day is always this
  DosTime now() const { return fixed ? *fixed : dosTime(); }
};

}  // namespace tv
