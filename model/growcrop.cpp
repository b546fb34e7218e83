// Daily crop growth: assimilation, senescence, the seed reserve, tuber growth potential,
// partitioning by stage, plant nitrogen and the organ updates.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/stop.h"
#include "model/crop.h"

namespace tv {

constexpr float kSLW = 0.005f;  // specific leaf weight, g/cm2

float tuberTempFactor(float T) {
  if (T <= 5.0f) return 0;
  if (T < 14.0f) return 0.11f * T - 0.555f;
  if (T <= 18.0f) return 1;
  // The falling line reaches 0 at 34.96 C, just short of 35: mended, no negative potential.
  if (T < 35.0f) return std::max(0.0f, 2.059f - 0.0589f * T);
  return 0;
}

namespace {

// Assimilate of the day from the intercepted radiation, limited by temperature, water and
// nitrogen.
float assimilate(const State& s) {
  const Crop& c = s.crop();
  if (c.PLANTS <= 0) return 0;  // no plants (the seed did not germinate)
  const float dT = c.TMEAN - 20.0f;
  const float fT = std::max(0.0f, 1.35f - 0.0035f * (dT * dT));  // the square taken first
  const float RUE = s.run().ISTAGE <= 1 ? 4.0f : 5.0f;           // g per MJ of intercepted PAR
  const float P =
      RUE * 0.5f * s.wth().SOLAR[s.run().CURDAY] / c.PLANTS * (1.0f - std::exp(-0.55f * c.LAI));
  return std::min({fT, c.WDF1, c.NDF1}) * P;
}

// Leaves age with the phase; half of the senesced leaf weight is recycled as assimilate.
// Returns the senesced area S and sets the stem loss W.
float phaseSenescence(State& s, float& W) {
  Crop& c = s.crop();
  float S = 0;
  W = 0;
  if (s.run().ISTAGE <= 2) {
    S = c.CUMDTT * c.LEAFAREA / 10000.0f;
  } else if (s.run().ISTAGE == 3) {
    const float D = c.DEVINDEX;
    S = c.LEAFAREA * D / (D > 4.0f ? 500.0f : 1500.0f);
    W = std::min(0.001f * S, c.STEMWT);
  }
  c.SENESCED += W + 0.0025f * S;
  c.LEAFWT -= kSLW * S;
  c.CARBO += 0.0025f * S;
  return S;
}

// Potential tuber growth and the tuber dry-matter fraction (stages 2 to 4).
void tuberPotential(State& s) {
  Crop& c = s.crop();
  const int32_t st = s.run().ISTAGE;
  if (st < 2 || st > 4) {
    c.PTUBWT = 0;
    c.SOLIDS = 0.12f;
    return;
  }
  const float T = c.TMEAN;
  // Warm days with little thermal time lower the dry matter, good growing days raise it.
  if (c.DTT < 0.5f && T > 20.0f)
    c.SOLIDS = std::max(0.10f, c.SOLIDS - (0.5f - c.DTT) * 0.002f);
  else if (c.DTT > 0.5f)
    c.SOLIDS = std::min(0.26f, c.SOLIDS + (c.DTT - 0.5f) * 0.004f);
  c.PTUBWT = s.gen.G3 * std::min(tuberTempFactor(T), c.TUBIND);
}

// The day's demands of leaves, stems, tubers and roots.
void demands(State& s) {
  Crop& c = s.crop();
  float r = s.gen.G2;  // leaf expansion, cm2 per plant per unit of thermal time
  if (c.CUMDTT <= 25.0f || (s.run().ISTAGE == 1 && c.LAI < 0.02f)) r = s.gen.G2 * c.CUMDTT / 25.0f;
  c.WDF2 = std::max(c.WDF2, 0.01f);
  c.LeafGrowth = r * c.DTT * std::min({c.WDF2, c.NDF2, 1.0f});
  c.DLEAFWT = kSLW * c.LeafGrowth;
  c.DSTEMWT = c.DLEAFWT / 3.0f;
  c.DTUBWT = s.gen.TUBER_DEMAND * c.PTUBWT;
  c.DROOTWT = std::max(0.0f, 3.0f * c.DTT / c.PLANTS * (1.0f - c.CUMDTT / 35.0f));
  if (s.run().ISTAGE == 3) c.DROOTWT = std::min(c.DROOTWT, 0.1f * c.CARBO);
}

// Emergence to tuber initiation: assimilate beyond the demand is not used; a shortfall is
// met from the seed reserve, or growth is scaled down to what there is.
void partitionVegetative(Crop& c, float& seed, float R) {
  const float V = c.DLEAFWT + c.DSTEMWT + c.DROOTWT;
  if (V <= c.CARBO) {
    c.CARBO = V;
  } else if (c.CARBO + R < V) {
    c.CARBO += R;
    seed -= R;
    const float f = c.CARBO / V;
    c.DLEAFWT *= f;
    c.DSTEMWT *= f;
    c.DROOTWT *= f;
    c.LeafGrowth = c.DLEAFWT / kSLW;
  } else {
    seed -= V - c.CARBO;
    c.CARBO = V;
  }
}

// Tuber phase: roots and tubers are served first, leaves and stems share what remains.
void partitionTuber(Crop& c, float& seed, float R, float TUBER_DEMAND) {
  const float V = c.DLEAFWT + c.DSTEMWT + c.DROOTWT;
  if (TUBER_DEMAND == 0 && V <= c.CARBO) c.DTUBWT = std::min(c.CARBO - V, c.PTUBWT);
  const float T = V + c.DTUBWT;
  if (c.CARBO >= T) return;
  if (seed > 0 && T <= c.CARBO + R) {
    seed -= T - c.CARBO;
    c.CARBO = T;
    return;
  }
  if (seed > 0) {
    c.CARBO += R;
    seed -= R;
  }
  const float A = c.CARBO - c.DROOTWT;
  if (A <= 0) {  // not even the roots' demand: all of it goes to the roots
    c.DROOTWT = c.CARBO;
    c.DLEAFWT = c.DSTEMWT = c.DTUBWT = 0;
    return;
  }
  const float B = A - c.DTUBWT;
  if (B < 0) {  // the tubers take what is left after the roots
    c.DTUBWT = A;
    c.DLEAFWT = c.DSTEMWT = 0;
    return;
  }
  c.DLEAFWT = B * B / A;
  c.DSTEMWT = (1.0f - B / A) * B;
}

// Before emergence the young roots take nitrogen from the soil up to their optimum.
void rootNitrogenBeforeEmergence(State& s) {
  Crop& c = s.crop();
  if (c.PLANTS <= 0) return;
  const float need = std::max(0.0f, (c.ROOTWT + c.DROOTWT) * c.OptRtN - c.ROOTN);
  c.NDEMAND = need * c.PLANTS * 10.0f;
  c.NSUPPLY = c.TRNU;
  NSOILRM(s);
  c.ROOTN += (c.NO3TAKEN + c.NH4TAKEN) / c.PLANTS / 10.0f;
}

// Leaves die of water and nitrogen shortage, self-shading and frost; death beyond the phase
// senescence S is recycled like it.
void stressSenescence(State& s, float S) {
  Crop& c = s.crop();
  const float sW = 0.95f + 0.05f * c.WDF1;
  const float sN = 0.95f + 0.05f * c.NDF2;
  const float sL = c.LAI > 4.0f ? 1.0f - 0.008f * (c.LAI - 4.0f) : 1.0f;
  const float tn = s.wth().TEMPN[s.run().CURDAY];
  const float sF = tn <= 0.0f ? std::max(0.0f, 1.0f - 0.02f * (tn * tn)) : 1.0f;
  c.LeafDeath = (1.0f - std::min({sW, sL, sF, sN})) * (c.LEAFAREA - c.DEADAREA);
  if (c.LeafDeath >= S) {
    const float E = c.LeafDeath - S;
    c.CARBO += 0.0025f * E;
    c.SENESCED += 0.0025f * E;
    c.LEAFWT -= kSLW * E;
  } else {
    c.LeafDeath = S;
  }
}

void updateOrgans(State& s, float W) {
  Crop& c = s.crop();
  const int32_t st = s.run().ISTAGE;
  c.DEADAREA = std::min(c.DEADAREA + c.LeafDeath, c.LEAFAREA);
  c.LeafGrowth = c.DLEAFWT > 0 ? c.DLEAFWT / kSLW : 0.0f;
  c.ROOTWT = c.ROOTWT + 0.5f * c.DROOTWT - 0.005f * c.ROOTWT;  // half is respired; 0.5 %/d die
  c.LEAFWT += c.DLEAFWT;
  c.STEMWT += c.DSTEMWT - W;
  // The green area never exceeds what the leaf weight carries.
  if ((c.LEAFAREA + c.LeafGrowth - c.DEADAREA) * kSLW > c.LEAFWT)
    c.LeafGrowth = c.LEAFWT / kSLW - (c.LEAFAREA - c.DEADAREA);
  c.LEAFAREA += c.LeafGrowth;
  if ((st == 1 || st == 2) && c.DEADAREA >= c.LEAFAREA) c.DEADAREA = c.LEAFAREA - 0.0001f;
  c.LAI = (c.LEAFAREA - c.DEADAREA) * c.PLANTS * 0.0001f;
  if (c.LAI < 0.00001f) c.LAI = 0;
  c.TUBRWT = c.TUBRWT + c.DTUBWT > 0 ? c.TUBRWT + c.DTUBWT : 0.0f;
  if (c.LEAFWT <= 0) {
    c.LEAFWT = 0;
    c.LAI = 0;
    c.LEAFNC = 0;
  } else {
    c.LEAFNC = c.LEAFN / c.LEAFWT;
  }
  c.BIOMSS = (c.LEAFWT + c.STEMWT + c.TUBRWT) * c.PLANTS;
  c.MAXLAI = std::max(c.MAXLAI, c.LAI);
}

}  // namespace

void GROWCROP(State& s) {
  Crop& c = s.crop();
  const int32_t st = s.run().ISTAGE;
  c.NO3TAKEN = c.NH4TAKEN = 0;
  NTARGET(s);
  if (st < 5 || st == 7) NUPPOT(s);
  c.CARBO = assimilate(s);
  float W = 0;
  const float S = phaseSenescence(s, W);
  tuberPotential(s);

  float& seed = c.SEED_WEIGHT;
  const float seedStart = seed;
  const float R = std::max(0.0f, std::min(seed, 1.5f));  // the day's draw on the seed reserve
  if (st <= 4) demands(s);
  switch (st) {
    case 1:
      partitionVegetative(c, seed, R);
      break;
    case 2:
    case 3:
      partitionTuber(c, seed, R, s.gen.TUBER_DEMAND);
      break;
    case 4:
    case 5:
    case 6:
      return;
    case 7:
      rootNitrogenBeforeEmergence(s);
      return;
    default:
      stop(777, {" Crop growth on day " + std::to_string(s.run().CURDAY) +
                 ": ISTAGE = " + std::to_string(s.run().ISTAGE) + " is not a growth stage"});
  }

  stressSenescence(s, S);

  // Nitrogen of the day: the seed reserve used today releases its nitrogen.
  const float Nseed = std::max(0.0f, 0.0215f * (seedStart - seed));
  c.NSUPPLY = c.PLANTS * Nseed * 10.0f + c.TRNU;
  if (st == 1)
    NDISTV(s);
  else
    NDISTT(s);
  NSOILRM(s);

  // Shed leaves: half of their weight went to the tubers, half is lost.
  if (c.DLEAFWT < 0) {
    c.SENESCED -= 0.5f * c.DLEAFWT;
    c.LeafDeath -= c.DLEAFWT / kSLW;
  }
  updateOrgans(s, W);
}

}  // namespace tv
