// Soil temperature: an annual air-temperature wave, corrected by the deviation of a five-day
// memory of the surface temperature, damped with depth by a damping depth that shrinks as the
// profile dries.
#include <cmath>

#include "model/nitrogen.h"

namespace tv {

namespace {

// Surface temperature of the day, blended with yesterday's through the albedo; it enters the
// five-day memory as the newest value.
void surfaceMemory(Soil& so, float albedo, float tmax, float tmean, float solar) {
  std::array<float, 6>& h = so.TSURFHIST;
  so.TSURFSUM -= h[5];
  for (int k = 5; k >= 2; --k) h[k] = h[k - 1];
  // The radiation's share of 33.5 MJ/m2 weights the day towards its maximum temperature.
  h[1] = albedo * h[1] + ((1.0f - solar / 33.5f) * tmean + tmax * solar / 33.5f) * (1.0f - albedo);
  so.TSURFSUM += h[1];
}

}  // namespace

void SOILTEMP(State& s, int32_t day, float tmax, float tmin, float solar) {
  Soil& so = s.soil();
  const float tmean = (tmax + tmin) / 2.0f;
  const float ang = static_cast<float>(day - so.HOTDAY) * 0.017214f;  // radians of the year
  surfaceMemory(so, s.water().ALBEDO, tmax, tmean, solar);
  const float wave = std::cos(ang);
  const float tdev = so.TSURFSUM / 5.0f - (so.TAIRAMP * wave / 2.0f + so.TAIRAV);

  // Damping depth (mm, as LAYMID) from the water held in the profile (mm).
  const float wcol = s.water().PROFSW * 10.0f;
  const float r = (1.0f - wcol) / (1.0f + wcol);
  const float damp = so.DAMPMAX * std::exp(so.DAMPB * (r * r));

  for (int32_t L = 1; L <= so.NLAYERS; ++L)
    so.SOILT[L] = so.TAIRAV + (so.TAIRAMP / 2.0f * wave + tdev) * std::exp(-so.LAYMID[L] / damp);
}

}  // namespace tv
