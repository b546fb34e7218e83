// Runoff and infiltration by the curve-number rule, the curve number following the wetness of
// the profile between its dry and wet values.
#include "model/water.h"

namespace tv {

namespace {

// Curve number of the day from the weighted relative wetness of the layers: below the drained
// upper limit between CURVEDRY and CURVENO, above it from CURVENO towards CURVEWET.
float curveNumber(const Soil& so) {
  float w1 = 0;  // weighted water above LL, relative to the extractable range
  float w2 = 0;  // weighted water above DUL, relative to the drainable range
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    w1 += so.RUNOFFWT[L] * (so.SW[L] - so.LL[L]) / (so.DUL[L] - so.LL[L]);
    w2 += so.RUNOFFWT[L] * (so.SW[L] - so.DUL[L]) / (so.SAT[L] - so.DUL[L]);
  }
  float cn = w1 < 1.0f ? so.CURVEDRY + (so.CURVENO - so.CURVEDRY) * w1
                       : so.CURVENO + (so.CURVEWET - so.CURVENO) * w2;
  // The scale ends at 100 (everything runs off): a wet deep profile can push the wet branch
  // a little past it, which would run off more water than fell. A curve number of 0 (or a
  // negative one from the soil file) means no runoff: it is taken as 0.99.
  if (cn > 100.0f) cn = 100.0f;
  if (cn <= 0.0f) cn = 0.99f;
  return cn;
}

}  // namespace

void RUNOFFINF(State& s) {
  Water& w = s.water();
  w.RUNOFF = 0;
  w.INFILT = 0;
  if (w.WATIN <= 0) return;
  const float cn = curveNumber(s.soil());
  const float retention = 254.0f * (100.0f / cn - 1.0f);  // mm
  const float px = w.WATIN - 0.2f * retention;
  // An irrigated day never runs off: the water is put on at a rate the soil takes.
  if (px > 0 && w.IRRFLAG != 1) w.RUNOFF = px * px / (w.WATIN + 0.8f * retention);
  w.INFILT = w.WATIN - w.RUNOFF;
}

}  // namespace tv
