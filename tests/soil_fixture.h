// Small soil profiles for the soil nitrogen and soil temperature tests: a State holding the
// layers, the weather and the options that the soil nitrogen steps read.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/stop.h"
#include "model/nitrogen.h"
#include "model/state.h"

namespace tv::soilfix {

struct LayerData {
  float thk = 10, ll = 0.1f, dul = 0.3f, sat = 0.4f, sw = 0.3f;
  float bd = 1.0f, oc = 0, ph = 7, no3ppm = 0, nh4ppm = 0;
};

// A State with the given layers, as the soil file reader leaves them, every day's weather at
// `temp` C with no radiation, options of ordinary values, schedule fertilising (FERTMODE 2)
// on sub-field 1, and the crop before planting.
inline State profile(const std::vector<LayerData>& layers, float temp = 20) {
  State s;
  Soil& so = s.soil();
  so.NLAYERS = static_cast<int32_t>(layers.size());
  so.AIRDRY = 1.0f;
  so.SOILALB = 0;
  so.TAIRAV = temp;
  so.TAIRAMP = 0;
  so.MINFAC = 1;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    const LayerData& l = layers[L - 1];
    so.LAYTHK[L] = l.thk;
    so.LL[L] = l.ll;
    so.DUL[L] = l.dul;
    so.SAT[L] = l.sat;
    so.SW[L] = l.sw;
    so.BULKDEN[L] = l.bd;
    so.OC[L] = l.oc;
    so.PH[L] = l.ph;
    so.NO3PPM[L] = l.no3ppm;
    so.NH4PPM[L] = l.nh4ppm;
    so.PROFDEPTH += l.thk;
  }
  for (int d = 1; d <= NDAYS; ++d) {
    s.wth().JDAY[d] = d;
    s.wth().TEMPX[d] = s.wth().TEMPN[d] = temp;
    s.wth().SOLAR[d] = 0;
  }
  s.trt.INIT_DAY = 100;
  s.run().CURDAY = 100;
  s.run().ISTAGE = 5;
  s.run().FERTMODE = 2;
  s.ik.NNRR = 2;
  s.ik.NUM_FIELDS = 1;
  s.rk.PNITROGEN = 1;
  s.rk.NPLABOR = 5;
  s.rk.NMML = 60;
  s.rk.NFACTOR = 1.5f;
  s.rk.MNRATE = 1;
  return s;
}

// The same profile after the soil nitrogen initialisation (no residues): uniform soil
// temperature `temp`, amounts from the concentrations.
inline State initialised(const std::vector<LayerData>& layers, float temp = 20) {
  State s = profile(layers, temp);
  NINIT(s);
  return s;
}

// Removes the organic matter of every layer, so that no mineralisation or immobilisation
// takes place: the transformations left are those a test looks at.
inline void noOrganicMatter(State& s) {
  for (int32_t L = 1; L <= s.soil().NLAYERS; ++L) {
    s.soil().FRESHOM[L] = s.soil().FRESHN[L] = s.soil().HUMUSN[L] = 0;
    s.soil().FRESHPOOL[L] = {};
  }
}

// Sets the amounts of layer L (kg N/ha).
inline void amounts(State& s, int32_t L, float no3, float nh4, float urea = 0) {
  s.soil().NO3[L] = no3;
  s.soil().NH4[L] = nh4;
  s.soil().UREA[L] = urea;
}

// Mineral nitrogen of the profile, kg N/ha.
inline double mineralN(const State& s) {
  double n = 0;
  for (int32_t L = 1; L <= s.soil().NLAYERS; ++L)
    n += static_cast<double>(s.soil().NO3[L]) + s.soil().NH4[L] + s.soil().UREA[L];
  return n;
}

// The stop a step ends with, if any.
inline std::optional<ProgramStop> stopOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const ProgramStop& p) {
    return p;
  }
  return std::nullopt;
}

}  // namespace tv::soilfix
