// Soil nitrogen record: the day's nitrogen amount and report totals of the transformations.
#pragma once
#include <cstdint>

namespace tv {

struct Nitrogen {
  float FNDAY = 0;      // nitrogen applied today, kg N/ha
  float NETMINDAY = 0;  // net mineralisation of the day, kg N/ha
  float DENITDAY = 0;   // denitrification of the day, kg N/ha
};

}  // namespace tv
