// Season start: the crop before planting, the three-hourly temperature factors and the
// astronomy of the year (day length and photoperiod by day of year).
#include <algorithm>
#include <cmath>

#include "model/crop.h"

namespace tv {

void SEASINIT(State& s) {
  Weather& w = s.wth();
  s.crop() = Crop{};  // nothing of an earlier crop survives into the new season
  Crop& c = s.crop();
  w.SINLAT = std::sin(w.LATITUDE * 0.01745f);
  w.COSLAT = std::cos(w.LATITUDE * 0.01745f);
  c.PLANTS = s.trt.PLANTS;
  c.PLANTED = s.trt.PLANTS;
  c.SEED_WEIGHT = s.trt.SEED_WEIGHT;
  c.SPROUT_LENGTH = s.trt.SPROUT_LENGTH;
  c.DEVINDEX = 0.1f;

  // Share of the daily range above the minimum at 03, 06, ... 24 h.
  for (int i = 1; i <= 8; ++i) {
    const float x = static_cast<float>(i);
    w.HOURFAC[i] = 0.931f + 0.114f * x - 0.0703f * x * x + 0.0053f * x * x * x;
  }

  s.run().ISTAGE = 5;
  s.run().STAGECHG = 0;
  s.run().NCOUNT = 0;
  s.run().IRRCOUNT = 0;
  c.WDF1 = c.WDF2 = 1;
  Water& wa = s.water();
  wa.WATIN = wa.RZSAT = wa.RZSW = wa.RZLL = 0;
  wa.TDRAIN = wa.TLEACH = 0;
  wa.NAPPL = wa.NCOST = wa.IRRTOT = wa.WATCOST = 0;
  s.soil().HUMRATE = 0;

  // A weather file holding day 366 is a leap year; the summer solstice moves to day 173.
  const bool leap = s.wth().JDAY[366] != 0;
  w.YEARDAYS = leap ? 366.0f : 365.0f;
  const float solstice = leap ? 173.0f : 172.0f;
  w.RAD = 0.01745329f;
  w.DEGDAY = 360.0f / w.YEARDAYS;
  w.EQDAY = solstice - std::asin(1.0f) / (w.DEGDAY * w.RAD);

  w.TWILIGHT = (std::fabs(w.LATITUDE * w.LATITUDE) / 300.0f + 7.0f) / 60.0f;
  wa.TLOW = 5;
  wa.THIGH = 35;
}

void DAYLIGHT(State& s, int32_t d) {
  Weather& w = s.wth();
  const float day = static_cast<float>(d);
  // Astronomical day length from the solar declination, plus twilight.
  const float decl = 23.45f * std::sin((day - w.EQDAY) * w.DEGDAY * w.RAD);
  const float x = std::clamp(-std::tan(w.LATITUDE * w.RAD) * std::tan(decl * w.RAD), -1.0f, 1.0f);
  w.DAYLENGTH[d] = std::clamp(7.639437f * std::acos(x) + w.TWILIGHT, 0.0f, 24.0f);
  // Photoperiod: the sun above 6 degrees below the horizon (civil twilight). In a polar
  // winter the sun never gets that high (c above 1): a photoperiod of 0 h.
  const float decl2 = 0.4093f * std::sin(0.0172f * (day - 82.2f));
  const float c = std::clamp((-w.SINLAT * std::sin(decl2) - 0.1047f) / (w.COSLAT * std::cos(decl2)),
                             -0.87f, 1.0f);
  w.PHOTOPER[d] = 7.639f * std::acos(c);
}

void DAYLIGHTS(State& s) {
  for (int32_t d = 1; d <= NDAYS; ++d)
    if (s.wth().JDAY[d] != 0) DAYLIGHT(s, d);
}

}  // namespace tv
