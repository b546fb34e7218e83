// Nitrate moving with soil water: down with the drainage cascade (leaching) and between
// neighbouring layers with the unsaturated flow.
#include <cmath>

#include "model/nitrogen.h"

namespace tv {

namespace {

// Leaching: each layer passes down the share of its nitrate that the draining water carries,
// nitrate arriving from above included. A layer at 1 mg/kg or less keeps its nitrate, and no
// layer is leached below NO3MIN.
void leach(State& s) {
  Soil& so = s.soil();
  for (int32_t L = 1; L <= so.NLAYERS; ++L) so.NO3DOWN[L] = 0;
  s.nit().LEACH = 0;
  float carry = 0;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    so.NO3[L] += carry;
    so.NO3PPM[L] = so.PPMFAC[L] * so.NO3[L];
    if (so.NO3PPM[L] <= 1.0f) {
      carry = 0;
      continue;
    }
    const float flux = so.DRAINFLUX[L];
    so.NO3DOWN[L] = so.NO3[L] * flux / (so.SW[L] * so.LAYTHK[L] + flux);
    if (so.NO3[L] - so.NO3DOWN[L] < so.NO3MIN[L]) so.NO3DOWN[L] = so.NO3[L] - so.NO3MIN[L];
    carry = so.NO3DOWN[L];
    so.NO3[L] -= carry;
    so.NO3PPM[L] = so.PPMFAC[L] * so.NO3[L];
  }
  if (so.NLAYERS > 0) s.nit().LEACH = so.NO3DOWN[so.NLAYERS];
}

// Share of a layer's nitrate that crosses a boundary with `flow` cm of water out of `water` cm
// held; half the concentration of the water moves. No water held, nothing moves. Mended: a flow
// of more than twice the water held would move more nitrate than the layer has and leave it a
// negative amount; such a flow takes the layer's whole nitrate and no more.
float moved(float no3, float flow, float water) {
  if (water <= 0) return 0.0f;
  const float move = no3 * flow / water * 0.5f;
  if (std::fabs(move) > std::fabs(no3)) return flow < 0 ? -no3 : no3;
  return move;
}

// Movement with the flow between neighbouring layers (LAYFLOW(L) > 0: up from L+1 into L).
// Nothing crosses the profile's bottom, and nothing crosses a boundary without flow.
void shift(Soil& so) {
  for (int32_t L = 1; L <= so.NLAYERS; ++L) so.NO3SHIFT[L] = 0;
  float move = 0;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    so.NO3SHIFT[L] = -move;  // what crossed the boundary above leaves (or enters) this layer
    so.NO3[L] -= move;
    if (L == so.NLAYERS) break;
    const float flow = so.LAYFLOW[L];
    move = 0;
    if (flow < 0) {
      // Down from L to L+1, out of the water left in L after the flow at its top.
      const float water = so.SW[L] * so.LAYTHK[L] - (L > 1 ? so.LAYFLOW[L - 1] : 0.0f);
      move = moved(so.NO3[L], flow, water);
    } else if (flow > 0) {
      move = moved(so.NO3[L + 1], flow, so.SW[L + 1] * so.LAYTHK[L + 1]);
    }
    so.NO3SHIFT[L] += move;
    so.NO3[L] += move;
  }
}

}  // namespace

void NMOVE(State& s, int32_t mode) {
  if (mode == 1) leach(s);
  if (mode == 2) shift(s.soil());
}

void LEACHSTEP(State& s) {
  Soil& so = s.soil();
  if (s.run().DRAINSW == 1) {
    NMOVE(s, 1);
  } else {
    for (int32_t L = 1; L <= so.NLAYERS; ++L) so.NO3DOWN[L] = 0;
    s.nit().LEACH = 0;
  }
  // The cascade flux never survives into the next day.
  for (int32_t L = 1; L <= so.NLAYERS; ++L) so.DRAINFLUX[L] = 0;
}

}  // namespace tv
