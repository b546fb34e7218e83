// A small soil for the water tests: three layers of 10, 20 and 30 cm at their drained upper
// limit, bare (stage 5) on day 150, initialised by WATINIT.
#pragma once
#include <array>

#include "model/state.h"
#include "model/water.h"

namespace wfix {

inline tv::State loam() {
  tv::State s;
  tv::Soil& so = s.soil();
  so.NLAYERS = 3;
  const std::array<float, 4> thk{0, 10, 20, 30};
  const std::array<float, 4> ll{0, 0.10f, 0.12f, 0.14f};
  const std::array<float, 4> dul{0, 0.30f, 0.32f, 0.34f};
  const std::array<float, 4> wr{0, 1.0f, 0.5f, 0.25f};
  for (int L = 1; L <= 3; ++L) {
    so.LAYTHK[L] = thk[L];
    so.LL[L] = ll[L];
    so.DUL[L] = dul[L];
    so.SAT[L] = 0.45f;
    so.SW[L] = dul[L];
    so.WR[L] = wr[L];
    so.NO3PPM[L] = 10;
    so.NH4PPM[L] = 10;
  }
  so.PROFDEPTH = 60;
  so.SOILALB = 0.15f;
  so.U = 6;
  so.SWCON = 0.5f;
  so.CURVENO = 75;
  s.trt.SEED_DEPTH = 10;
  s.crop().PLANTS = 4;
  s.run().CURDAY = 150;
  s.run().ISTAGE = 5;
  tv::WATINIT(s);
  return s;
}

// Water in the profile, mm.
inline double profileMM(const tv::State& s) {
  double mm = 0;
  for (int L = 1; L <= s.soil().NLAYERS; ++L)
    mm += double(s.soil().SW[L]) * s.soil().LAYTHK[L] * 10;
  return mm;
}

}  // namespace wfix
