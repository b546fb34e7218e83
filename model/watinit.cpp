// Soil water initialisation: the water state a sub-field's season starts from.
#include <algorithm>
#include <cmath>

#include "model/water.h"

namespace tv {

namespace {

// Soil evaporation stage of the surface from the relative water W1 of the top layer: a wet
// surface starts in stage 1, a drier one already some way into the falling-rate stage 2.
void evaporationStart(State& s) {
  const Soil& so = s.soil();
  Water& w = s.water();
  float w1 = (so.SW[1] - so.LL[1]) / (so.DUL[1] - so.LL[1]);
  if (w1 >= 0.9f) {
    w.EVAP2SUM = 0;
    w.EVAP1SUM = 100.0f - 100.0f * w1;
    w.EVAP2DAYS = 0;
  } else {
    w1 = std::max(w1, 0.0f);
    w.EVAP2SUM = 25.0f - 27.8f * w1;
    w.EVAP1SUM = so.U;
    w.EVAP2DAYS = (w.EVAP2SUM / 3.5f) * (w.EVAP2SUM / 3.5f);
  }
}

// Layer pass: extractable water, profile totals, drainage switch, runoff weights (the
// cumulative weight 1.016 (1 - exp(-4.16 D / 45)) of the soil above depth D), clear fluxes.
void profilePass(State& s) {
  Soil& so = s.soil();
  Water& w = s.water();
  w.PROFSW = 0;
  w.PROFLL = 0;
  s.run().DRAINSW = 0;
  float depth = 0;
  float above = 0;  // cumulative runoff weight of the layers above
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    so.EXTSW[L] = so.DUL[L] - so.LL[L];
    depth += so.LAYTHK[L];
    w.PROFLL += so.LL[L] * so.LAYTHK[L];
    if (so.SW[L] > so.DUL[L]) s.run().DRAINSW = 1;
    const float cum = 1.016f * (1.0f - std::exp(-4.16f * depth / 45.0f));
    so.RUNOFFWT[L] = cum - above;
    above = cum;
    so.LAYUPTK[L] = so.DRAINFLUX[L] = so.LAYFLOW[L] = 0;
    w.PROFSW += so.SW[L] * so.LAYTHK[L];
  }
  w.PESW = w.PROFSW - w.PROFLL;
}

// Curve numbers for dry and wet antecedent conditions from the average one, at most 100.
// The squares are formed before they are scaled (the order sets the last bit of the result).
void curveNumbers(Soil& so) {
  const float n = so.CURVENO;
  so.CURVEDRY = n > 96.0f ? (0.02f * n - 1.0f) * n : n * (0.3067f + 0.00168f * n);
  so.CURVEWET = n * (2.4175f - 0.0276f * n + 0.00014f * (n * n));
  so.CURVEDRY = std::min(so.CURVEDRY, 100.0f);
  so.CURVEWET = std::min(so.CURVEWET, 100.0f);
}

}  // namespace

void WATINIT(State& s) {
  Soil& so = s.soil();
  if (so.U == 0) so.U = 6;
  evaporationStart(s);
  profilePass(s);
  s.crop().RTD = s.trt.SEED_DEPTH;
  curveNumbers(so);
  // Air-dry factor on LL of the top layer: a 30 cm layer dries to 0.9 LL, thinner and thicker
  // ones further. A top layer thicker than about 79 cm would get a negative factor, a floor
  // below no water at all: the factor is kept at 0 or more.
  const float off = so.LAYTHK[1] - 30.0f;
  so.AIRDRY = std::max(0.0f, 0.9f - 0.00038f * (off * off));
  so.UPTKMAX = 0.03f;
}

}  // namespace tv
