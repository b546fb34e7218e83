#include "model/random.h"

#include <cmath>

namespace tv {

namespace {

// One generator step, X = (25173 X + 13849) mod 65536, exact in 64-bit reals.
double step(double x) { return std::fmod(25173.0 * x + 13849.0, 65536.0); }

}  // namespace

float UNIFDRAW(RandomGen& g, int32_t& seed) {
  if (seed != 0) {
    g.X = std::fmod(static_cast<double>(seed), 65536.0);
    if (g.X <= 0) g.X = 12345.0;
    seed = 0;
    for (int j = 1; j <= 128; ++j) {
      g.X = step(g.X);
      g.T[j] = g.X;
    }
  }
  g.X = step(g.X);
  const int j = static_cast<int>(g.X / 512.0) + 1;
  const float result = static_cast<float>(g.T[j] / 65536.0);
  g.X = step(g.X);
  g.T[j] = g.X;
  return result;
}

float NORMDRAW(RandomGen& g, float STDIRREFF, float EFFIRR, float MNIEFF, float MXIEFF,
               int32_t& seed) {
  for (;;) {
    const float v1 = 2.0f * UNIFDRAW(g, seed) - 1.0f;
    const float v2 = 2.0f * UNIFDRAW(g, seed) - 1.0f;
    const float r = v1 * v1 + v2 * v2;
    // Outside the unit circle, or at its centre where the logarithm is undefined: draw again.
    if (r > 1.0f || r == 0.0f) continue;
    const float f = std::sqrt(-2.0f * std::log(r) / r) * STDIRREFF;
    const float z1 = v1 * f + EFFIRR;
    const float z2 = v2 * f + EFFIRR;
    if (MNIEFF <= z1 && z1 <= MXIEFF) return z1;
    if (MNIEFF <= z2 && z2 <= MXIEFF) return z2;
  }
}

}  // namespace tv
