// Root water uptake against the transpiration demand, the two water stress factors, ET and
// the root-zone water totals.
#include <cmath>

#include "model/water.h"

namespace tv {

namespace {

// Uptake capacity of the rooted layers, cm/d, down to the first layer without roots (deeper
// layers keep their uptake of the last day they had roots).
float uptakeCapacity(Soil& so) {
  float upcap = 0;
  for (int32_t L = 1; L <= so.NLAYERS && so.RLV[L] != 0; ++L) {
    const float rlv = so.RLV[L];
    if (so.SW[L] < so.LL[L]) {
      so.LAYUPTK[L] = 0;
    } else {
      // Per unit root length, rising steeply with water above LL, at most UPTKMAX.
      float per = 0.00267f * std::exp(62.0f * (so.SW[L] - so.LL[L])) / (6.68f - std::log(rlv));
      per = std::min(per, so.UPTKMAX);
      const float dr = rlv - 18.0f;
      so.LAYUPTK[L] = so.LAYTHK[L] * (0.18f + 0.00272f * (dr * dr)) * per * rlv;
    }
    upcap += so.LAYUPTK[L];
  }
  return upcap;
}

}  // namespace

void RZTOTALS(State& s, float depth) {
  const Soil& so = s.soil();
  Water& w = s.water();
  w.RZSAT = w.RZSW = w.RZLL = 0;
  if (depth <= so.LAYTHK[1] + so.LAYTHK[2]) {
    for (int32_t L = 1; L <= 2; ++L) {
      w.RZSAT += so.SAT[L] * so.LAYTHK[L];
      w.RZSW += so.SW[L] * so.LAYTHK[L];
      w.RZLL += so.LL[L] * so.LAYTHK[L];
    }
    return;
  }
  float cum = 0;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    cum += so.LAYTHK[L];
    // The layer holding the front counts only its part above it.
    const float part = cum < depth ? so.LAYTHK[L] : so.LAYTHK[L] - (cum - depth);
    w.RZSAT += so.SAT[L] * part;
    w.RZSW += so.SW[L] * part;
    w.RZLL += so.LL[L] * part;
    if (cum >= depth) break;
  }
}

void WATUPTAKE(State& s) {
  Water& w = s.water();
  Soil& so = s.soil();
  Crop& c = s.crop();
  if (w.EP == 0) {
    // No demand: no stress from transpiration (WDF2 keeps its value), nothing taken up.
    c.WDF1 = 1;
  } else {
    const float demand = w.EP * 0.1f;  // cm
    const float upcap = uptakeCapacity(so);
    // Capacity to spare: each layer gives its share of the demand. A negative demand
    // (potential ET below zero, on a day colder than -29 C) takes nothing: roots give no water
    // back, and with no capacity the share would be 0/0.
    float scale = 1;
    if (demand <= 0)
      scale = 0;
    else if (demand <= upcap)
      scale = demand / upcap;
    for (int32_t L = 1; L <= so.NLAYERS; ++L) {
      so.LAYUPTK[L] *= scale;
      so.SW[L] -= so.LAYUPTK[L] / so.LAYTHK[L];
    }
    c.WDF1 = 1;
    c.WDF2 = 1;
    if (demand > 0) {
      // Expansion reacts before the capacity falls short of the demand.
      if (upcap / demand < 1.5f) c.WDF2 = 0.67f * upcap / demand;
      if (demand > upcap) {
        c.WDF1 = upcap / demand;
        w.EP = upcap * 10.0f;  // transpiration held to the uptake
      }
    } else {
      w.EP = 0;
    }
  }
  // Profile water after the day (also on a day without demand, so that PESW is today's).
  w.PROFSW = 0;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) w.PROFSW += so.SW[L] * so.LAYTHK[L];
  w.PESW = w.PROFSW - w.PROFLL;
  RZTOTALS(s, c.RTD);
  w.ET = w.SOILEVAP + w.EP;
}

}  // namespace tv
