// The PC's time-of-day service.
#pragma once
#include <cstdint>

namespace tv {

struct DosTime {
  int32_t hour = 0, minute = 0, second = 0, hundredths = 0;
};

// Local wall-clock time of day.
DosTime dosTime();

}  // namespace tv
