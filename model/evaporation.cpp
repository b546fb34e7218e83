// Soil evaporation in two stages, unsaturated flow between neighbouring layers (with the
// nitrate it carries), and the crop's potential transpiration.
#include <algorithm>
#include <cmath>

#include "model/nitrogen.h"
#include "model/water.h"

namespace tv {

namespace {

// Stage 1: energy-limited evaporation at the potential rate until U mm have gone; the excess
// of the day that crosses U already falls at the stage-2 rate.
void stageOne(Water& w, float u) {
  w.EVAP1SUM += w.EO;
  if (w.EVAP1SUM > u) {
    w.SOILEVAP = w.EO - 0.4f * (w.EVAP1SUM - u);
    w.EVAP2SUM = 0.6f * (w.EVAP1SUM - u);
    w.EVAP2DAYS = (w.EVAP2SUM / 3.5f) * (w.EVAP2SUM / 3.5f);
  } else {
    w.SOILEVAP = w.EO;
  }
}

// Stage 2: falling rate, the cumulative amount growing with the square root of time
// (3.5 mm per root day). A shower smaller than the stage-2 sum evaporates first.
void stageTwo(Water& w) {
  const float q = w.INFILREP;
  w.EVAP2DAYS += 1.0f;
  const float e2 = 3.5f * std::sqrt(w.EVAP2DAYS) - w.EVAP2SUM;
  if (q > 0) {
    float e2q = 0.8f * q;
    if (e2q <= e2) e2q = e2 + q;
    w.SOILEVAP = std::min(e2q, w.EO);
  } else {
    w.SOILEVAP = std::min(e2, w.EO);
  }
  w.EVAP2SUM = w.EVAP2SUM + w.SOILEVAP - q;
  w.EVAP2DAYS = (w.EVAP2SUM / 3.5f) * (w.EVAP2SUM / 3.5f);
}

// The day's soil evaporation, taken from the top layer down to its air-dry floor.
void soilEvaporation(State& s) {
  Water& w = s.water();
  Soil& so = s.soil();
  float& q = w.INFILREP;
  bool stage2 = false;
  if (w.EVAP1SUM >= so.U) {
    if (q >= w.EVAP2SUM) {  // enough water re-wets a soil in stage 2
      q -= w.EVAP2SUM;
      w.EVAP1SUM = so.U - q;
      w.EVAP2DAYS = 0;
      if (q > so.U) w.EVAP1SUM = 0;
    } else {
      stage2 = true;
    }
  } else {
    w.EVAP1SUM = w.EVAP1SUM > q ? w.EVAP1SUM - q : 0.0f;
  }
  if (stage2)
    stageTwo(w);
  else
    stageOne(w, so.U);

  so.SW[1] -= w.SOILEVAP * 0.1f / so.LAYTHK[1];
  const float floor = so.LL[1] * so.AIRDRY;
  if (so.SW[1] < floor) {
    const float back = (floor - so.SW[1]) * so.LAYTHK[1] * 10.0f;  // mm given back
    so.SW[1] = floor;
    w.SOILEVAP -= back;
  }
}

// Unsaturated flow across each boundary L/L+1, driven by the difference of water above LL
// with a diffusivity that rises steeply with wetness; positive LAYFLOW moves water up.
void layerFlow(State& s) {
  Soil& so = s.soil();
  LayerReal sww = so.SW;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) so.LAYFLOW[L] = 0;
  // A top layer of exactly 5 cm takes no part in the flow.
  const int32_t first = so.LAYTHK[1] == 5.0f ? 2 : 1;
  for (int32_t L = first; L < so.NLAYERS; ++L) {
    const int32_t M = L + 1;
    const float th1 = std::max(0.0f, so.SW[L] - so.LL[L]);
    const float th2 = so.SW[M] - so.LL[M];
    const float diff = std::min(100.0f, 0.88f * std::exp(17.7f * (th1 + th2)));
    so.LAYFLOW[L] = (th2 - th1) * diff / ((so.LAYTHK[L] + so.LAYTHK[M]) * 0.5f);
    if (L == 1) {
      // Flow up into the top layer is held to its deficit below DUL (the volumetric deficit
      // itself is the limit, in cm of water), and stops while the layer is above DUL.
      const float room = so.DUL[1] - so.SW[1];
      if (so.LAYFLOW[1] > room) so.LAYFLOW[1] = room;
      if (room < 0) so.LAYFLOW[1] = 0;
    }
    sww[L] += so.LAYFLOW[L] / so.LAYTHK[L];
    sww[M] -= so.LAYFLOW[L] / so.LAYTHK[M];
  }
  NMOVE(s, 2);  // nitrate moves with the flow, on the water contents before it
  for (int32_t L = 1; L <= so.NLAYERS; ++L) so.SW[L] = sww[L];
}

// Potential transpiration of the canopy, within what the soil surface leaves of EPOT. With no
// crop the day's water totals are closed here.
void transpirationDemand(State& s) {
  Water& w = s.water();
  const Soil& so = s.soil();
  w.EP = 0;
  if (s.run().ISTAGE < 5) {
    const float lai = s.crop().LAI;
    w.EP = lai <= 3.0f ? w.EPOT * (1.0f - std::exp(-lai)) : w.EPOT;
    if (w.EP + w.SOILEVAP > w.EPOT) w.EP = w.EPOT - w.SOILEVAP;
  } else {
    w.ET = w.SOILEVAP;
    RZTOTALS(s, 0.0f);
    w.PROFSW = 0;
    for (int32_t L = 1; L <= so.NLAYERS; ++L) w.PROFSW += so.SW[L] * so.LAYTHK[L];
  }
  w.PESW = w.PROFSW - w.PROFLL;
}

}  // namespace

void EVAPFLOW(State& s) {
  soilEvaporation(s);
  layerFlow(s);
  transpirationDemand(s);
}

}  // namespace tv
