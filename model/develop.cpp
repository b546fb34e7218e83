// Crop development: thermal time, the tuber-induction sum and the growth-stage rules.
#include <algorithm>
#include <cmath>

#include "common/fixed.h"
#include "common/stop.h"
#include "model/crop.h"

namespace tv {

float devRate(float T) {
  // Cardinal temperatures 5, 14, 17, 20 and 35 C; the optimum (17 C) gives 1 after the 5/6.
  float r = 0;
  if (T <= 5.0f)
    r = 0;
  else if (T < 14.0f)
    r = (T - 5.0f) / 9.0f;
  else if (T < 17.0f)
    r = 1.0f + 0.2f * (T - 14.0f) / 3.0f;
  else if (T < 20.0f)
    r = 1.2f - 0.2f * (T - 17.0f) / 3.0f;
  else if (T < 35.0f)
    r = (35.0f - T) / 15.0f;
  return std::clamp(r * 5.0f / 6.0f, 0.0f, 1.0f);
}

float stressIndex(float T) {
  return std::clamp(1.25f - 0.0962f * std::fabs(T - 15.0f), 0.0f, 1.0f);
}

float maxTempFactor(float TEMPX) {
  if (TEMPX >= 50.0f) return 0;
  if (TEMPX > 33.0f) return 1.0f - (TEMPX - 33.0f) / 17.0f;
  return 1;
}

float rangeFactor(float R) {
  if (R <= 10.0f) return 1;
  if (R <= 25.0f) return 0.67f + 0.83f * R / 25.0f;
  return 1.5f;
}

namespace {

// Thermal time of the day from the eight three-hourly temperatures (emerged crop), or the
// seed-zone thermal index from the surface soil temperature (before emergence).
void thermalTime(State& s) {
  Crop& c = s.crop();
  const int32_t day = s.run().CURDAY;
  const float tx = s.wth().TEMPX[day], tn = s.wth().TEMPN[day];
  if (s.run().ISTAGE <= 4) {
    for (int i = 1; i <= 8; ++i) {
      const float T = tn + s.wth().HOURFAC[i] * (tx - tn);
      c.DTT += devRate(T) / 8.0f;
      c.DAYSTT += stressIndex(T) / 8.0f;
      c.TMEAN += T / 8.0f;
    }
    c.DTT *= maxTempFactor(tx);
    c.DTT *= rangeFactor(tx - tn);
  } else {
    c.DAYSTT = std::clamp(1.0f - std::fabs(s.soil().SOILT[1] - 22.0f) * 0.058823f, 0.0f, 1.0f);
  }
  c.CUMSTT += c.DAYSTT;
  c.CUMDTT += c.DTT;
  c.CDTT += c.DTT;
}

// Leaf nitrogen factor of tuber induction: A10 when leaves are short of nitrogen, A9 when
// they hold plenty, 1 at the optimum.
float leafNFactor(const Crop& c, const Cultivar& g) {
  const float O = c.OptLfN, M = c.MinLfN, N = c.LEAFNC;
  if (N <= M) return g.A10;
  if (N < O) return 1.0f + (g.A10 - 1.0f) * (O - N) / (O - M);
  if (N == O) return 1;
  if (N < 2.0f * O - M) return 1.0f - (1.0f - g.A9) * (N - O) / (O - M);
  return g.A9;
}

// The tuber-induction sum: a decaying sum of the day's induction until it reaches 300.
void tuberInduction(State& s) {
  Crop& c = s.crop();
  const Cultivar& g = s.gen;
  const int32_t day = s.run().CURDAY;
  const float tx = s.wth().TEMPX[day], tn = s.wth().TEMPN[day], solar = s.wth().SOLAR[day];
  if (c.TINDSUM < 225.0f) c.TINDSUM *= 0.85f;
  if (c.TINDSUM >= 225.0f) c.TINDSUM *= 0.97f;

  const float tm = (tx + tn) / 2.0f;
  const float FT = (tm > 0.0f && tm < 40.0f) ? g.A1 - g.A2 * std::fabs(15.0f - tm) : 0.0f;
  float FL = 1;
  if (c.LAI > 0) FL = std::max(1.0f, std::sqrt(c.LAI * 10000.0f / c.PLANTS / 3.0f) / g.A3);
  // A day whose weather arrived after the season start (a forecast or next year's file) has
  // no day length in the table yet; its astronomical day length is computed now rather than
  // dividing the radiation by 0 h (mended).
  if (s.wth().DAYLENGTH[day] <= 0.0f) DAYLIGHT(s, day);
  const float FP = 1.0f + std::sqrt(solar / s.wth().DAYLENGTH[day]) / g.A4;
  const float R = tx - tn;
  const float FR = R < 25.0f ? 1.0f + g.A5 * R / 25.0f : g.A6;
  const float P = s.wth().PHOTOPER[day];
  float FD = 1;
  if (P <= 12.0f)
    FD = g.A8;
  else if (P <= 18.0f)
    FD = 1.0f + g.A7 * (18.0f - P) / 6.0f;
  const float I = FT * FL * FP * FR * FD * leafNFactor(c, g);

  if (c.TINDSUM < 225.0f)
    c.TINDSUM = std::min(c.TINDSUM + I, 235.0f);
  else
    c.TINDSUM += I / 6.0f;
  c.TUBIND = c.TINDSUM >= 225.0f ? std::min(1.0f, (c.TINDSUM - 225.0f) / 75.0f) : 0.0f;
}

// The crop's growth ends at the observed maturity day (also after the new year) or when no
// green leaf is left.
bool growthEnds(const State& s) {
  const int32_t day = s.run().CURDAY, mat = s.mgt.OBSMAT;
  if (day >= mat || s.crop().LAI <= 0.0000001f) return true;
  return day < s.trt.SOWING_DAY && day + 365 >= mat;
}

void plant(State& s) {
  Crop& c = s.crop();
  c.DRYDAYS = 0;
  c.TINDSUM = 0;
  c.SPRLEN = 0;
  c.DEVINDEX = 0;
  c.TUBINITDAY = 0;
  c.PLANTS = c.PLANTED;
  // The seed lies in the first layer whose bottom is below the planting depth.
  const Soil& so = s.soil();
  c.SEEDLAYER = so.NLAYERS + 1;
  float bottom = 0;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    bottom += so.LAYTHK[L];
    if (bottom > s.trt.SEED_DEPTH) {
      c.SEEDLAYER = L;
      break;
    }
  }
  s.run().STAGECHG = 1;
}

// Germination waits for a moist seed zone; thirty dry days end the season without a crop.
void germinate(State& s) {
  Crop& c = s.crop();
  const Soil& so = s.soil();
  const int32_t n = std::max(so.NLAYERS, 1);
  const int32_t L = std::clamp(c.SEEDLAYER, 1, n);  // a seed below the profile: last layer
  const int32_t below = std::min(L + 1, n);         // the deepest layer has none below
  if (so.SW[L] <= so.LL[L]) {
    c.DRYDAYS += 1;
    if (c.DRYDAYS >= 30) {
      if (c.GERMFAILDAY == 0) {
        c.GERMFAILDAY = s.run().CURDAY;
        c.PLANTS = 0;  // the run control reports the failure
      }
      s.run().SEASONEND = 1;  // no crop this season
      return;
    }
    const float moist = 0.35f * (so.SW[below] - so.LL[below]) + 0.65f * (so.SW[L] - so.LL[L]);
    if (moist < 0.02f) return;
  }
  if (c.CUMSTT >= 7.35f || c.SPROUT_LENGTH != 0) s.run().STAGECHG = 1;
}

// Sprouts elongate on the seed reserve; their matter goes to the roots.
void sprout(State& s) {
  Crop& c = s.crop();
  const Treatment& t = s.trt;
  float G = 17.0f * c.DAYSTT;
  if (c.SPROUT_LENGTH != 0)
    G = c.DAYSTT * 2.84f * (1.0f - 0.82f * std::exp(-0.065f * c.SPROUT_LENGTH)) * 0.167f / 0.0344f;
  c.SPRLEN += G;
  // Two grams of seed make one gram of sprout and root; the seed gives no more than it has.
  const float W = std::min(c.DAYSTT * G * 0.0272f, std::max(0.0f, c.SEED_WEIGHT) / 2.0f);
  c.DROOTWT = W;
  c.ROOTWT += W;
  c.SEED_WEIGHT -= 2.0f * W;
  // The sprout length sum is in mm, the planting depth in cm.
  const bool emerged =
      t.EMERGENCE_DAY != 0 ? s.run().CURDAY == t.EMERGENCE_DAY : c.SPRLEN / 10.0f >= t.SEED_DEPTH;
  if (emerged) {
    s.run().STAGECHG = 1;
    c.DEVINDEX = 1;
    c.TMEAN = 6;
  }
}

}  // namespace

void DEVELOP(State& s) {
  Crop& c = s.crop();
  RunControl& r = s.run();
  c.HAULMN = (c.LEAFN + c.STEMN) * c.PLANTS * 10.0f;
  c.DTT = 0;
  c.DAYSTT = 0;
  c.TMEAN = 0;
  thermalTime(s);
  if (r.ISTAGE >= 1 && r.ISTAGE <= 4 && c.TINDSUM < 300.0f) tuberInduction(s);

  switch (r.ISTAGE) {
    case 5:
      if (r.CURDAY == s.trt.SOWING_DAY) plant(s);
      break;
    case 6:
      germinate(s);
      break;
    case 7:
      sprout(s);
      break;
    case 1:
      c.DEVINDEX = c.TINDSUM / 225.0f + 1.0f;
      if (growthEnds(s)) {
        r.ISTAGE = 4;  // moved on to 5 today: the crop is cleared
        r.SEASONEND = 1;
        r.STAGECHG = 1;
      }
      if (c.TINDSUM >= 225.0f) {
        c.TUBINITDAY = r.CURDAY;
        r.STAGECHG = 1;
      }
      break;
    case 2:
      c.DEVINDEX = (c.TINDSUM - 225.0f) / 75.0f + 2.0f;
      if (growthEnds(s)) {
        r.ISTAGE = 3;  // moved on to 4 today: the crop has matured
        r.SEASONEND = 1;
        r.STAGECHG = 1;
      }
      if (c.TINDSUM >= 300.0f) r.STAGECHG = 1;
      break;
    case 3:
      c.DEVINDEX += c.DTT / 9.0f;
      if (growthEnds(s)) {
        r.SEASONEND = 1;
        r.STAGECHG = 1;
      }
      break;
    case 4:
      r.SEASONEND = 1;
      r.STAGECHG = 1;
      break;
    default:
      stop(888, {fx::FreeLine() << "ISTAGE=" << r.ISTAGE});
  }
}

}  // namespace tv
