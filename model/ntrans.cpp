// The soil nitrogen day: fertiliser, soil temperature, and layer by layer urea hydrolysis,
// decomposition of fresh organic matter and humus, immobilisation, nitrification and
// denitrification. Amounts are kg N/ha per layer; rules stated in mg/kg use PPMFAC.
#include <algorithm>
#include <cmath>

#include "model/nitrogen.h"

namespace tv {

namespace {

// Decay rates per day of the carbohydrate, cellulose and lignin pools.
constexpr std::array<float, 4> kPoolRate = {0.0f, 0.8f, 0.05f, 0.0095f};

// Water and temperature factors of the layer's microbial processes.
struct LayerFactors {
  float WFAC = 0;   // water factor of decomposition, reduced above DUL
  float WFACN = 0;  // water factor of nitrification, falling to 0 at saturation
  float TFAC = 0;   // temperature factor, 0 below 5 C
};

LayerFactors factors(const Soil& so, int32_t L) {
  LayerFactors f;
  // The top layer can dry below the lower limit, to the air-dry content.
  const float lla = L == 1 ? so.LL[1] * so.AIRDRY : so.LL[L];
  const float sw = so.SW[L], dul = so.DUL[L];
  f.WFAC = std::max(0.0f, (sw - lla) / (dul - lla));
  f.WFACN = f.WFAC;
  if (sw > dul) {
    const float x = (sw - dul) / (so.SAT[L] - dul);
    f.WFAC = 1.0f - 0.5f * x;
    f.WFACN = 1.0f - x;
  }
  f.TFAC = so.SOILT[L] < 5.0f ? 0.0f : (so.SOILT[L] - 5.0f) / 30.0f;
  return f;
}

void refreshPpm(Soil& so, int32_t L) {
  so.NO3PPM[L] = so.PPMFAC[L] * so.NO3[L];
  so.NH4PPM[L] = so.PPMFAC[L] * so.NH4[L];
}

// Urea hydrolysis to ammonium, by soil water, temperature, organic carbon and pH.
void hydrolyse(Soil& so, int32_t L, float wfac) {
  const float uwf = std::min(1.0f, std::max(0.0f, wfac + 0.2f));
  const float utf = std::max(0.0f, so.SOILT[L] / 40.0f + 0.2f);
  const float oc = so.OC[L], ph = so.PH[L];
  const float ku = std::max(0.25f, -1.12f + 1.31f * oc + 0.203f * ph - 0.155f * oc * ph);
  const float h = std::min(so.UREA[L], so.UREA[L] * std::min(uwf, utf) * ku);
  so.UREA[L] -= h;
  so.NH4[L] += h;
}

// Net mineralisation of the layer (kg N/ha): the fresh organic matter pools decay, 80 % of
// their released nitrogen becomes mineral and 20 % humus, humus mineralises, and decaying
// matter poorer than 2 % nitrogen immobilises mineral nitrogen.
float mineralise(const State& s, Soil& so, int32_t L, const LayerFactors& f) {
  // Mineral nitrogen available above 2 mg/kg, and the decay reduction of a wide C:N.
  const float avn = std::max(0.0f, so.NO3[L] - 2.0f / so.PPMFAC[L] + so.NH4[L]);
  float cnfac = 1.0f;
  if (so.FRESHN[L] + avn != 0) {
    const float cnrat = 0.4f * so.FRESHOM[L] / (so.FRESHN[L] + avn);
    if (cnrat > 250.0f)
      cnfac = 0.0f;
    else if (cnrat > 25.0f)
      cnfac = std::exp(-0.02772f * (cnrat - 25.0f));
  }
  // Fresh organic matter; a pool decays only once the running sum of the pools reaches
  // 5 kg/ha.
  float& om = so.FRESHOM[L];
  om = 0;
  float closs = 0, nrel = 0;
  const float twf = f.TFAC * f.WFAC;
  const float dec = twf * cnfac;
  for (int j = 1; j <= 3; ++j) {
    float& pool = so.FRESHPOOL[L][j];
    om += pool;
    float gf = 0;
    if (om >= 5.0f) {
      const float rate = kPoolRate[j] * dec;
      gf = rate * pool / om;
      pool -= rate * pool;
    }
    nrel += so.FRESHN[L] * gf;
    closs += om * gf;
  }
  // Humus.
  const float hmin = so.HUMUSN[L] * so.HUMRATE * s.rk.MNRATE * so.MINFAC * twf;
  so.HUMUS[L] = so.HUMUS[L] - 10.0f * hmin + 5.0f * nrel;
  so.HUMUSN[L] = so.HUMUSN[L] + 0.2f * nrel - hmin;
  // Immobilisation; without fresh organic matter nothing decays and nothing is immobilised.
  float imm = 0;
  if (om > 0) imm = std::max(0.0f, std::min(avn, (0.02f - so.FRESHN[L] / om) * closs));
  om = std::max(0.0f, om - closs);
  so.FRESHN[L] = std::max(0.0f, so.FRESHN[L] + imm - nrel);
  return 0.8f * nrel + hmin - imm;
}

// Net mineralisation joins the ammonium, which never falls below 0.5 mg/kg: a shortfall is
// taken from nitrate. What the floors must add because too little nitrate is left is counted
// in the day's floor totals.
void ammoniumFloor(Soil& so, Nitrogen& n, int32_t L) {
  const float floor = 0.5f / so.PPMFAC[L];
  float& nh4 = so.NH4[L];
  float& no3 = so.NO3[L];
  if (nh4 < floor) {
    no3 -= floor - nh4;
    if (no3 < 0) {
      n.NH4FLOORDAY += -no3;
      no3 = 0;
    }
    nh4 = floor;
  }
  const float netmin = so.NETMIN[L];
  if (nh4 + netmin < floor && netmin < 0) {
    // Immobilisation takes the ammonium down to the floor and the rest from nitrate, which
    // keeps at least 0.1 kg N/ha; NETMIN stays the day's net mineralisation. Mended: taking
    // the ammonium's part FLOOR - NH4 (a negative amount) off the nitrate would turn that
    // ammonium into nitrate and leave the immobilised nitrogen created from nothing.
    no3 -= floor - (nh4 + netmin);
    if (no3 < 0.1f) {
      n.NO3FLOORDAY += 0.1f - no3;
      no3 = 0.1f;
    }
    nh4 = floor;
  } else {
    nh4 += netmin;
  }
}

// Nitrification of ammonium to nitrate, limited by the layer's nitrification capacity, which
// grows with good conditions and shrinks with poor ones; ammonium stays at least 2 kg N/ha.
void nitrify(Soil& so, int32_t L, const LayerFactors& f) {
  float& nh4 = so.NH4[L];
  const float floor = 0.5f / so.PPMFAC[L];
  const float sa = 1.0f - std::exp(-0.01363f * nh4);
  const float env = std::min({f.TFAC, f.WFACN, sa});
  const float cap = std::clamp(so.NITCAP[L] * std::exp(2.302f * env), 0.05f, 1.0f);
  so.NITCAP[L] = cap;
  const float a = std::min({cap, f.WFACN, f.TFAC, so.NITPHMAX[L]});
  so.NH4PPM[L] = so.PPMFAC[L] * nh4;
  const float ppm = so.NH4PPM[L];
  const float b = std::min(0.8f, 40.0f * a * ppm / (ppm + 90.0f)) * nh4;
  const float r = std::min(std::max(0.0f, std::min(b, nh4 - 2.0f)), nh4 * floor);
  nh4 -= r;
  so.NO3[L] += r;

  const float sa2 = 1.0f - std::exp(-0.1363f * nh4);
  const float lim =
      std::min({std::max(f.WFACN, so.NITWFPREV[L]), std::max(f.TFAC, so.NITTFPREV[L]), sa2});
  so.NITCAP[L] = std::max(0.05f, lim * so.NITCAP[L]);
  so.NITWFPREV[L] = f.WFACN;
  so.NITTFPREV[L] = f.TFAC;
}

// Denitrification (kg N/ha) of a layer wetter than DUL, at 5 C or more, holding at least
// 1 mg/kg of nitrate; it never takes nitrate below 1 mg/kg.
float denitrify(Soil& so, int32_t L) {
  float d = 0;
  so.NO3PPM[L] = so.PPMFAC[L] * so.NO3[L];
  const float sw = so.SW[L], dul = so.DUL[L], sat = so.SAT[L], t = so.SOILT[L];
  if (so.NO3PPM[L] >= 1.0f && sw > dul && t >= 5.0f) {
    // Soluble carbon, mg/kg, from fresh carbohydrate and humus.
    const float csup = (0.4f * so.FRESHPOOL[L][1] + 0.001798f * so.HUMUS[L]) * so.PPMFAC[L] + 24.5f;
    const float dwf = 1.0f - (sat - sw) / (sat - dul);
    const float dtf = 0.1f * std::exp(0.046f * t);
    d = std::max(0.0f, 0.00006f * so.NO3PPM[L] * so.BULKDEN[L] * so.LAYTHK[L] * csup * dwf * dtf);
    d = std::max(0.0f, std::min(d, so.NO3[L] - 1.0f / so.PPMFAC[L]));
    so.NO3[L] -= d;
  }
  refreshPpm(so, L);
  return d;
}

void transformLayer(State& s, int32_t L) {
  Soil& so = s.soil();
  so.NETMIN[L] = 0;
  const LayerFactors f = factors(so, L);
  refreshPpm(so, L);
  so.UREAPPM[L] = so.PPMFAC[L] * so.UREA[L];
  if (s.run().UREADAY > 0) hydrolyse(so, L, f.WFAC);
  so.NETMIN[L] = mineralise(s, so, L, f);
  ammoniumFloor(so, s.nit(), L);
  nitrify(so, L, f);
  const float d = denitrify(so, L);
  s.nit().NETMINDAY += so.NETMIN[L];
  s.nit().DENITDAY += d;
}

// On the urea conversion day all remaining urea becomes ammonium.
void ureaConversion(State& s) {
  Soil& so = s.soil();
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    so.NH4[L] += so.UREA[L];
    so.UREA[L] = 0;
    so.UREAPPM[L] = 0;
  }
  s.run().UREADAY = 0;
}

}  // namespace

void NTRANS(State& s) {
  RunControl& r = s.run();
  Nitrogen& n = s.nit();
  // The day's balance of the profile's mineral nitrogen starts here.
  n.NH4FLOORDAY = n.NO3FLOORDAY = n.ROOTDEADN = 0;
  n.MINNSTART = 0;
  for (int32_t L = 1; L <= s.soil().NLAYERS; ++L)
    n.MINNSTART += s.soil().NO3[L] + s.soil().NH4[L] + s.soil().UREA[L];
  if (r.FERTMODE == 2 && n.FNDAY > 0) {
    // A later sub-field of an automatic season applies what sub-field 1's fertigation applied
    // that day, as fertigation does (mended: read literally it placed fertiliser of the
    // schedule's type, 0 on such a day, and stopped with code 40).
    if (s.FIELD > 1 && s.ik.NNRR == 5)
      FERTIGATE(s, n.FNDAY);
    else
      APPLYFERT(s);
  }
  if (r.FERTMODE == 5 && r.ISTAGE < 5) AUTOFERT(s);
  const int32_t day = r.CURDAY;
  SOILTEMP(s, day, s.wth().TEMPX[day], s.wth().TEMPN[day], s.wth().SOLAR[day]);
  if (day == r.UREADAY) ureaConversion(s);
  n.NETMINDAY = 0;
  n.DENITDAY = 0;
  for (int32_t L = 1; L <= s.soil().NLAYERS; ++L) transformLayer(s, L);
}

}  // namespace tv
