// The sprinkler model of an irrigation day: the spray loss of each nozzle size from the day's
// weather, the drift that falls back on the field, and the net amount of each sub-field drawn
// from the distribution of the application, whose uniformity falls with the wind.
#include <algorithm>
#include <cmath>

#include "irrigation/irrigation.h"

namespace tv {

DistParm UNIFPARM(float G, float L, float V, float W, int32_t DSTYP, float C0, float C1, float C2) {
  DistParm d;
  const float lf = L / 100.0f, vf = V / 100.0f;
  d.M = (1.0f - lf) * G;  // what reaches the ground from the nozzles
  d.R = vf * lf * G;      // wind drift lands on the field again
  d.CU = std::clamp(C0 + C1 * W + C2 * (W * W), 0.3f, 1.0f);  // the square of the wind first
  // Standard deviation of a normal application of this uniformity (Christiansen's
  // coefficient: CU = 1 - 0.798 sd / mean).
  const float sd = 1.253f * (1.0f - d.CU) * d.M;
  switch (DSTYP) {
    case 1: {  // uniform between bounds 2 d either side of the mean, d = 1 - CU (CU >= 0.6)
      const float dev = 1.0f - std::max(d.CU, 0.6f);
      d.P1 = (1.0f - 2.0f * dev) * d.M;
      d.P2 = (1.0f + 2.0f * dev) * d.M;
      break;
    }
    case 2:  // normal
      d.P1 = d.M;
      d.P2 = sd;
      break;
    case 3: {  // lognormal of mean M and standard deviation sd
      if (d.M > 0) {
        const float cv = sd / d.M;
        const float var = std::log(1.0f + cv * cv);
        d.P1 = std::log(d.M) - var / 2.0f;
        d.P2 = std::sqrt(var);
      }
      break;
    }
    case 4:  // gamma of mean M and standard deviation sd: shape (M/sd)2, scale sd2/M
      if (sd > 0) {
        d.SHAPE = (d.M / sd) * (d.M / sd);
        d.P1 = sd * sd / d.M;
        d.P2 = 0;
      } else {  // no spread: every variate is M
        d.SHAPE = 1;
        d.P1 = 0;
        d.P2 = d.M;
      }
      break;
    default:  // refused by the draw
      break;
  }
  return d;
}

void SPRINKDAY(State& s, int32_t day, float G) {
  const IrrSystem& sys = s.irr.sys;
  const Weather& wth = s.wth();
  const int32_t n = s.ik.NUM_FIELDS;
  auto& eff = s.mgt.IRREFF[static_cast<size_t>(day)];
  for (int32_t k = 1; k <= n; ++k) eff[static_cast<size_t>(k)] = 0;
  const float W = wth.WIND[day], RH = wth.RHUM[day];
  const float T = (wth.TEMPX[day] + wth.TEMPN[day]) / 2.0f;
  // The system's loss and wind share: the nozzle sizes weighted by their share of the water.
  float L = 0, V = 0;
  for (int32_t i = 1; i <= sys.NNOZ; ++i) {
    const SprayLoss one = SPRAYLOSS(W, sys.P[i], sys.D[i], T, RH);
    L += sys.S[i] * one.L;
    V += sys.S[i] * one.V;
  }
  const DistParm d = UNIFPARM(G, L, V, W, sys.DSTYP, sys.C0, sys.C1, sys.C2);
  const Variates v = RNDVAR(n, d.P1, d.P2, sys.DSTYP, d.SHAPE, s.inv.RUNSEED, s.irr.RNDFIRST);
  // The drawn amounts scaled to the target mean, plus the drift. One sub-field gets the mean
  // itself, and so does every sub-field when the sample mean is 0 (every variate 0).
  for (int32_t k = 1; k <= n; ++k) {
    const float x = v.x[static_cast<size_t>(k)];
    const float net = (n > 1 && v.mean > 0 ? x * d.M / v.mean : d.M) + d.R;
    eff[static_cast<size_t>(k)] = net / G;
  }
  s.irr.irrlog.MODELRUN[static_cast<size_t>(day)] = 1;
}

}  // namespace tv
