// Random variates of the sprinkler model: a linear congruential uniform generator, normal
// deviates in Box-Muller pairs, and the uniform, normal, lognormal and gamma variates drawn
// from them.
#include <cmath>

#include "common/fixed.h"
#include "common/stop.h"
#include "irrigation/irrigation.h"

namespace tv {

namespace {

constexpr int64_t kModulus = 1048576;  // 2 to the power 20
constexpr int kTries = 100;            // tries for a variate that is not negative

// Normal deviates in Box-Muller pairs: z1 = r cos(2 pi U2) first, then z2 = r sin(2 pi U2).
// A U1 of exactly 0 (no logarithm) is skipped: the next uniform number is U1.
class Deviates {
 public:
  Deviates(int32_t& seed, int32_t& first) : seed_(seed), first_(first) {}
  float next() {
    if (haveSecond_) {
      haveSecond_ = false;
      return second_;
    }
    float u1 = RNDUNI(seed_, first_);
    while (u1 == 0.0f) u1 = RNDUNI(seed_, first_);
    const float u2 = RNDUNI(seed_, first_);
    const float r = std::sqrt(-2.0f * std::log(u1));
    second_ = r * std::sin(6.28318f * u2);
    haveSecond_ = true;
    return r * std::cos(6.28318f * u2);
  }

 private:
  int32_t& seed_;
  int32_t& first_;
  float second_ = 0;
  bool haveSecond_ = false;
};

// One variate of distribution 2 to 4 from the normal deviate z.
float fromDeviate(int32_t DSTYP, float z, float P1, float P2, float SHAPE) {
  switch (DSTYP) {
    case 2:  // normal: mean P1, standard deviation P2
      return P1 + z * P2;
    case 3:  // lognormal: the normal (P1, P2) of the logarithm
      return std::exp(z * P2 + P1);
    default: {  // gamma by the Wilson-Hilferty approximation, scale P1, shift P2
      const float a = SHAPE;
      const float c = 1.0f - 1.0f / (9.0f * a) + z / (3.0f * std::sqrt(a));
      const float g = a * (c * c * c);  // the shape times the cube
      return g * P1 + P2;
    }
  }
}

}  // namespace

float RNDUNI(int32_t& seed, int32_t& first) {
  int64_t s = seed;
  if (first != 0) {
    s = 10 * s + 1;
    first = 0;
  }
  int64_t x = (1027 * s + 5000) % kModulus;
  if (x < 0) x += kModulus;
  seed = static_cast<int32_t>(x);
  return static_cast<float>(x) / static_cast<float>(kModulus);
}

Variates RNDVAR(int32_t N, float P1, float P2, int32_t DSTYP, float SHAPE, int32_t& seed,
                int32_t& first) {
  if (N > MAXVAR)
    stop(9876, {(fx::FreeLine() << "MAXIMUM OF " << MAXVAR << " RANDOM VARIATES ALLOWED").str()});
  if (DSTYP < 1 || DSTYP > 4)
    stop(192, {(fx::FreeLine() << "INVALID DISTRIBUTION TYPE SELECTED DSTYP =" << DSTYP).str()});
  Variates v;
  Deviates z(seed, first);  // each call starts a new pair
  // Variates in order; a try below 0 is tried again with the next deviate (at most 100
  // tries, then 0). Uniform variates lie between bounds that are never negative.
  for (int32_t k = 1; k <= N; ++k) {
    float x = 0;
    if (DSTYP == 1) {
      x = P1 + (P2 - P1) * RNDUNI(seed, first);
    } else {
      for (int t = 0; t < kTries; ++t) {
        x = fromDeviate(DSTYP, z.next(), P1, P2, SHAPE);
        if (x >= 0) break;
      }
      if (!(x >= 0)) x = 0;
    }
    v.x[static_cast<size_t>(k)] = x;
  }
  float sum = 0;
  for (int32_t k = 1; k <= N; ++k) sum += v.x[static_cast<size_t>(k)];
  if (N < 1) return v;
  v.mean = sum / static_cast<float>(N);
  if (N > 1) {
    float sq = 0;
    for (int32_t k = 1; k <= N; ++k) {
      const float dev = v.x[static_cast<size_t>(k)] - v.mean;
      sq += dev * dev;
    }
    v.sd = std::sqrt(sq / static_cast<float>(N - 1));
  }
  return v;
}

}  // namespace tv
