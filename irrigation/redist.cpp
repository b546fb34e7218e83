// Runoff redistribution between sub-fields: the runoff of each sub-field first fills its
// surface micro-storage (and infiltrates there); of the excess, a share leaves the field, a
// share enters macro-pores and is spread evenly, and the rest ponds on the sub-fields first in
// the ponding order, the first getting the largest part.
#include <algorithm>
#include <cmath>

#include "irrigation/irrigation.h"

namespace tv {

int32_t PONDCOUNT(int32_t nFields, float PPOND) {
  const float x = static_cast<float>(nFields) * PPOND;  // formed in single precision
  const float whole = std::floor(x);
  const int32_t m = static_cast<int32_t>(whole) + (x - whole >= 0.5f ? 1 : 0);
  return m < 1 ? 1 : m;
}

RedistParts REDIST(int32_t nFields, float POFF, float PMACRO, float PPOND,
                   std::span<const int32_t> ORDER, std::span<const float> MICRO,
                   std::span<const float> runoff, std::span<float> infilt) {
  RedistParts p;
  const auto at = [](int32_t k) { return static_cast<size_t>(k); };
  for (int32_t k = 1; k <= nFields; ++k) {
    const float excess = std::max(runoff[at(k)] - MICRO[at(k)], 0.0f);
    const float held = runoff[at(k)] - excess;  // infiltrates where it fell
    infilt[at(k)] += held;
    p.MICRO += held;
    p.EXCESS += excess;
  }
  p.OFF = POFF * p.EXCESS;
  p.MACRO = PMACRO * p.EXCESS;
  const float each = p.MACRO / static_cast<float>(nFields);
  for (int32_t k = 1; k <= nFields; ++k) infilt[at(k)] += each;
  p.POND = p.EXCESS - p.OFF - p.MACRO;
  p.NPOND = std::min(PONDCOUNT(nFields, PPOND), nFields);
  // Position i of the order gets M - i + 1 parts of S = 1 + 2 + ... + M.
  const float parts = static_cast<float>(p.NPOND * (p.NPOND + 1) / 2);
  p.SHARE.assign(at(p.NPOND) + 1, 0.0f);
  for (int32_t i = 1; i <= p.NPOND; ++i) {
    const float got = static_cast<float>(p.NPOND - i + 1) / parts * p.POND;
    p.SHARE[at(i)] = got;
    infilt[at(ORDER[at(i)])] += got;
  }
  return p;
}

}  // namespace tv
