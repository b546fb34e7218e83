// Soil nitrogen, organic matter and soil temperature at the start of a sub-field's season:
// amounts from the profile's concentrations and organic carbon, residues into fresh organic
// matter, the nitrification state, and the starting soil temperature profile.
#include <algorithm>
#include <cmath>

#include "model/nitrogen.h"

namespace tv {

namespace {

// Nitrogen in residue of a given C:N (carbon is 40 % of the dry matter). A C:N of 0 or less
// says nothing about the nitrogen: such residue is taken to bring none.
float residueN(float amount, float cn) { return cn > 0 ? amount * 0.4f / cn : 0.0f; }

// Root residue, weighted towards the surface by exp(-3 depth / profile depth) of each layer's
// bottom.
void rootResidue(Soil& so, const Management& m) {
  float rn = 0;  // root residue nitrogen, kg N/ha
  if (m.ROOTRESCN > 0)
    rn = m.ROOTRES * 0.4f / m.ROOTRESCN;
  else if (m.RESCN > 0)
    rn = m.ROOTRES / m.RESCN;
  LayerReal w{};
  float sum = 0, bottom = 0;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    bottom += so.LAYTHK[L];
    w[L] = std::exp(-3.0f * bottom / so.PROFDEPTH);
    sum += w[L];
  }
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    so.FRESHOM[L] = m.ROOTRES * w[L] / sum;
    so.FRESHN[L] = rn * w[L] / sum;
  }
}

// Crop residue, spread evenly over the incorporation depth. Residue incorporated deeper than
// the profile is spread over the whole profile, so that none of it is lost.
void cropResidue(Soil& so, const Management& m) {
  float profile = 0;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) profile += so.LAYTHK[L];
  const float depth = std::min(m.RESDEPTH, profile);
  float top = 0;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    const float bottom = top + so.LAYTHK[L];
    const bool last = bottom >= depth;
    // The layer the depth ends in takes the share above it; a depth of 0 leaves all residue in
    // the top layer. (Mended: the share of a whole layer was divided by the depth first, by 0
    // for residue left on the surface.)
    const float f = !last ? so.LAYTHK[L] / depth : (L == 1 ? 1.0f : (depth - top) / depth);
    so.FRESHOM[L] += m.RESIDUE * f;
    so.FRESHN[L] += residueN(m.RESIDUE * f, m.RESCN);
    if (last) break;
    top = bottom;
  }
}

// Humus, mineral nitrogen amounts, the amount-to-concentration factor and the organic matter
// pools of layer L, whose top lies `top` cm deep.
void layerAmounts(Soil& so, int32_t L, float top) {
  const float bd = so.BULKDEN[L], thk = so.LAYTHK[L], oc = so.OC[L];
  so.HUMUS[L] = oc * bd * thk * 1000.0f / 0.4f;
  const float mass = bd * thk * 0.1f;  // kg N/ha that make 1 mg/kg
  so.NO3MIN[L] = mass;
  so.PPMFAC[L] = 1.0f / mass;
  so.NO3[L] = so.NO3PPM[L] / so.PPMFAC[L];
  so.NH4[L] = so.NH4PPM[L] / so.PPMFAC[L];
  so.HUMUSN[L] = oc * thk * bd * 100.0f - (so.NO3[L] + so.NH4[L]);
  so.FRESHPOOL[L][1] = 0.2f * so.FRESHOM[L];
  so.FRESHPOOL[L][2] = 0.7f * so.FRESHOM[L];
  so.FRESHPOOL[L][3] = 0.1f * so.FRESHOM[L];
  so.LAYMID[L] = 10.0f * top + 5.0f * thk;  // mm
}

// Damping of the soil temperature wave from the mean bulk density of the profile.
void damping(Soil& so, float bdsum) {
  const float b = so.NLAYERS > 0 ? bdsum / static_cast<float>(so.NLAYERS) : 0.0f;
  const float f = b / (b + 686.0f * std::exp(-5.63f * b));
  so.DAMPMAX = 1000.0f + 2500.0f * f;
  so.DAMPB = std::log(500.0f / so.DAMPMAX);
}

// Surface memory and the first soil temperature profile from the weather of the first day.
void startTemperature(State& s) {
  Soil& so = s.soil();
  const int32_t day = s.trt.INIT_DAY;
  const float tx = s.wth().TEMPX[day], tn = s.wth().TEMPN[day], r = s.wth().SOLAR[day];
  const float ta = (tx + tn) / 2.0f;
  s.water().ALBEDO = so.SOILALB;
  if (so.TAIRAV == -9.0f) so.TAIRAV = ta;
  const float ts = ((tx - ta) * std::sqrt(r / 33.5f) + ta) * (1.0f - s.water().ALBEDO);
  for (int k = 1; k <= 5; ++k) so.TSURFHIST[k] = ts;
  so.TSURFSUM = 5.0f * ts;
  SOILTEMP(s, day, tx, tn, r);
}

// Nitrification state: yesterday's water and temperature factors, the pH limit, the capacity.
void nitrificationState(Soil& so) {
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    const float sw = so.SW[L], dul = so.DUL[L];
    const float wf = sw > dul ? 1.0f - (sw - dul) / (so.SAT[L] - dul) : (sw - so.LL[L]) / dul;
    so.NITWFPREV[L] = std::max(0.0f, wf);
    const float t = so.SOILT[L];
    so.NITTFPREV[L] = t < 5.0f ? 0.0f : t * t * 0.0009766f;
    const float ph = so.PH[L];
    so.NITPHMAX[L] = ph < 6.0f ? (ph - 4.5f) / 1.5f : (ph > 8.0f ? 9.0f - ph : 1.0f);
    so.NITCAP[L] = 0.1f;
  }
}

}  // namespace

void NINIT(State& s) {
  Soil& so = s.soil();
  if (so.MINFAC == 0) so.MINFAC = 1.0f;
  s.run().UREADAY = 0;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    so.UREA[L] = 0;
    so.UREAPPM[L] = 0;
    if (so.BULKDEN[L] == 0) so.BULKDEN[L] = 1.2f;
    if (so.PH[L] == 0) so.PH[L] = 7.0f;
  }
  rootResidue(so, s.mgt);
  cropResidue(so, s.mgt);
  float top = 0, bdsum = 0;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    layerAmounts(so, L, top);
    top += so.LAYTHK[L];
    bdsum += so.BULKDEN[L];
  }
  so.HUMRATE = 0.000083f * so.MINFAC;
  so.HOTDAY = s.wth().LATITUDE < 0 ? 20 : 200;  // warmest day of the year
  damping(so, bdsum);
  startTemperature(s);
  nitrificationState(so);
}

}  // namespace tv
