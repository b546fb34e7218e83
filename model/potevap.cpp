// Potential evapotranspiration: an equilibrium (Priestley-Taylor type) estimate from solar
// radiation and temperature, with a surface albedo that blends soil and canopy.
#include <cmath>

#include "model/water.h"

namespace tv {

void POTEVAP(State& s) {
  Water& w = s.water();
  const int32_t day = s.run().CURDAY;
  const float tmax = s.wth().TEMPX[day];
  const float lai = s.crop().LAI;
  const float tw = 0.6f * tmax + 0.4f * s.wth().TEMPN[day];  // day-weighted temperature

  // No emerged crop (stage 5 and later): bare soil.
  if (s.run().ISTAGE >= 5)
    w.ALBEDO = s.soil().SOILALB;
  else
    w.ALBEDO = 0.23f - (0.23f - s.soil().SOILALB) * std::exp(-0.75f * lai);

  const float eqev = s.wth().SOLAR[day] * (0.004876f - 0.004374f * w.ALBEDO) * (tw + 29.0f);
  // Advection raises the demand on hot days; on cold days it falls off steeply.
  if (tmax > w.THIGH)
    w.EPOT = eqev * ((tmax - w.THIGH) * 0.05f + 1.1f);
  else if (tmax < w.TLOW)
    w.EPOT = eqev * 0.01f * std::exp(0.18f * (tmax + 20.0f));
  else
    w.EPOT = eqev * 1.1f;

  // Potential evaporation at the soil surface, shaded by the canopy. The two rules do not
  // meet at LAI 1.
  if (lai > 1.0f)
    w.EO = (w.EPOT / 1.1f) * std::exp(-0.4f * lai);
  else
    w.EO = (1.0f - 0.43f * lai) * w.EPOT;
}

}  // namespace tv
