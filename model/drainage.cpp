// The drainage cascade: each layer fills to saturation, drains a fixed fraction SWCON of its
// water above the drained upper limit, and hands the rest to the layer below.
#include "model/water.h"

namespace tv {

namespace {

// Layer L takes the flux from above; returns true when it drains (or overflows) today.
// DRAINFLUX(L) is left holding what goes down to the next layer, cm.
bool drainLayer(Soil& so, int32_t L) {
  float& sw = so.SW[L];
  float& flux = so.DRAINFLUX[L];
  const float thk = so.LAYTHK[L];
  if (flux != 0) {
    const float room = (so.SAT[L] - sw) * thk;  // free pore space, cm
    if (room < flux) {
      // Overflow: the layer stands at saturation less one day's drainage of its free water.
      const float d = (so.SAT[L] - so.DUL[L]) * so.SWCON * thk;
      sw = so.SAT[L] - d / thk;
      flux = flux - room + d;
      return true;
    }
    sw += flux / thk;
  }
  // A layer within 0.003 of DUL holds its water.
  if (sw >= so.DUL[L] + 0.003f) {
    const float d = (sw - so.DUL[L]) * so.SWCON * thk;
    sw -= d / thk;
    flux = d;
    return true;
  }
  flux = 0;
  return false;
}

}  // namespace

void DRAINAGE(State& s) {
  Water& w = s.water();
  Soil& so = s.soil();
  int32_t& drainsw = s.run().DRAINSW;
  w.INFILREP = 0;
  w.DRAIN = 0;
  // Water enters the profile on a day with water input, and on a day when runoff passed on
  // from other sub-fields infiltrates here (mended: without water input of its own that
  // runoff was lost).
  if (w.WATIN != 0 || w.INFILT != 0) {
    w.INFILREP = w.INFILT;
    so.DRAINFLUX[1] = w.INFILT * 0.1f;  // mm to cm
    drainsw = 1;
  } else {
    so.DRAINFLUX[1] = 0;  // nothing enters the top layer (the leaching step clears it too)
  }
  // Drainage goes on from day to day while some layer drained the day before.
  if (drainsw == 0) return;
  drainsw = 0;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    if (drainLayer(so, L)) drainsw = 1;
    if (L < so.NLAYERS) so.DRAINFLUX[L + 1] = so.DRAINFLUX[L];
  }
  w.DRAIN = so.DRAINFLUX[so.NLAYERS] * 10.0f;  // cm to mm
}

}  // namespace tv
