// Root growth: the day's new root length goes to the rooted layers by depth preference, soil
// water and mineral nitrogen; the front deepens; 0.5 % of the root length dies each day and
// its nitrogen returns to the soil ammonium.
#include <algorithm>
#include <cmath>

#include "model/water.h"

namespace tv {

namespace {

// Share of new roots that layer L attracts per unit preference and thickness.
float layerFactor(const Soil& so, int32_t L, float& wfac) {
  wfac = 1;
  const float avail = so.SW[L] - so.LL[L];
  // Below a quarter of the extractable water, fewer roots in proportion; none at LL.
  if (avail < 0.25f * so.EXTSW[L]) wfac = 4.0f * avail / so.EXTSW[L];
  if (wfac < 0) wfac = 0;
  const float nsoil =
      std::max(0.01f, 1.0f - 1.17f * std::exp(-0.15f * (so.NH4PPM[L] + so.NO3PPM[L])));
  return so.WR[L] * so.LAYTHK[L] * std::min(wfac, nsoil);
}

}  // namespace

void ROOTGROW(State& s) {
  Soil& so = s.soil();
  Crop& c = s.crop();
  const float newlen = c.DROOTWT * c.PLANTS * 0.75f;  // new root length of the day
  LayerReal distf{};
  float totf = 0;
  float depth = 0;
  int32_t last = 0;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    last = L;
    depth += so.LAYTHK[L];
    float wfac = 0;
    distf[L] = layerFactor(so, L, wfac);
    if (depth < c.RTD) {
      totf += distf[L];
      continue;
    }
    // The front lies in this layer: it deepens with the day's soil thermal time, slowed by
    // water stress or a dry layer, never past the profile; only the part above it counts.
    c.RTD = std::min(so.PROFDEPTH, c.RTD + std::min(2.0f * c.WDF1, wfac) * c.DAYSTT * 1.3f);
    distf[L] *= 1.0f - (depth - c.RTD) / so.LAYTHK[L];
    totf += distf[L];
    break;
  }
  // Nowhere for roots to go today. (A total of 0 with no new length, as with no plants, would
  // divide 0 by 0 below: it ends the step too.)
  if (totf < newlen * 0.00001f || totf <= 0) return;
  const float perf = newlen / totf;
  for (int32_t L = 1; L <= last; ++L) {
    const float ndead = so.RLV[L] * c.ROOTNC * 0.0067f;  // nitrogen of the dying roots
    float rlv = so.RLV[L] + distf[L] * perf / so.LAYTHK[L] - 0.005f * so.RLV[L];
    so.RLV[L] = std::clamp(rlv, 0.0f, 5.0f);
    const float back = c.PLANTS * ndead * 10.0f;  // kg N/ha
    so.NH4[L] += back;
    s.nit().ROOTDEADN += back;
  }
}

}  // namespace tv
