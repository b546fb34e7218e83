/*
 * Reads the system clock once and splits that instant into local time-of-day fields.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace tv {

DosTime dosTime() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // Milliseconds within the second: 1234567 gives 567, returned as 56 hundredths.
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int32_t>(ms / 10)};
}

}  // namespace tv
