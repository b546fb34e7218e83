// Plant nitrogen: targets and stress factors, potential soil uptake, distribution among the
// organs (with the re-partition of growth in the tuber phase) and removal from the soil.
#include <algorithm>
#include <cmath>

#include "model/crop.h"

namespace tv {

namespace {

// Re-partition of the tuber phase: leaf, stem and tuber shares (%) of the assimilate by the
// nitrogen available per gram of it. Little nitrogen sends everything to the tubers.
struct ShareRow {
  float X, leaf, stem, tuber;
};
constexpr std::array<ShareRow, 23> kShares{{
    {0.0275f, 0.0f, 0.0f, 100.0f},
    {0.028f, 0.5f, 0.5f, 99.0f},
    {0.03f, 1.5f, 1.5f, 97.0f},
    {0.032f, 3.0f, 3.0f, 94.0f},
    {0.034f, 5.0f, 5.0f, 90.0f},
    {0.036f, 7.5f, 7.5f, 85.0f},
    {0.038f, 11.5f, 11.5f, 79.0f},
    {0.04f, 13.5f, 13.5f, 73.0f},
    {0.042f, 16.5f, 16.5f, 67.0f},
    {0.044f, 25.3496f, 24.9682f, 61.0f},
    {0.046f, 29.7563f, 24.5676f, 55.0f},
    {0.048f, 34.1631f, 24.167f, 49.0f},
    {0.05f, 38.6987f, 23.3772f, 43.0f},
    {0.052f, 43.3265f, 22.3093f, 37.0f},
    {0.054f, 47.9543f, 21.2413f, 30.8043f},
    {0.056f, 52.7075f, 19.7642f, 27.5284f},
    {0.058f, 56.7486f, 18.9162f, 24.3352f},
    {0.06f, 59.1434f, 19.7145f, 21.1421f},
    {0.062f, 62.2473f, 20.7491f, 17.0036f},
    {0.064f, 65.746f, 21.9153f, 12.3387f},
    {0.066f, 69.2447f, 23.0816f, 7.6738f},
    {0.068f, 72.7434f, 24.2478f, 3.0089f},
    {0.06929f, 75.0f, 25.0f, 0.0f},
}};

float ratio(float n, float w) { return w > 0 ? n / w : 0.0f; }

// Concentrations of the organs with today's growth.
void concentrations(Crop& c) {
  c.LEAFNC = ratio(c.LEAFN, c.LEAFWT + c.DLEAFWT);
  c.STEMNC = ratio(c.STEMN, c.STEMWT + c.DSTEMWT);
  c.ROOTNC = ratio(c.ROOTN, c.ROOTWT + c.DROOTWT);
}

float deficit(float wt, float opt, float conc) { return std::max(0.0f, wt * (opt - conc)); }

// Nitrogen above the organ's minimum that may be moved, from the weight without today's growth.
float mobile(float n, float wt, float minc) {
  if (wt <= 0) return 0;
  return std::max(0.0f, (n / wt - minc) * wt);
}

// The tuber phase's last resort: the plant sheds leaves to feed the tubers.
void shedLeaves(Crop& c, float A, float Nav, float& LD, float SD, float RD, float& TD) {
  const float divisor = 0.5f * c.OptTbN - c.MinLfN;  // leaf minimum above half the tuber optimum
  float LS = divisor < 0 ? (Nav - A * c.OptTbN) / divisor : 0.0f;
  if (LS / 2.0f + A > c.PTUBWT) LS = 2.0f * (c.PTUBWT - A);
  const float most = c.LEAFWT > 25.0f ? 0.2f : 1.0f;
  if (LS > 0) {
    LS = std::min(LS, most * c.LEAFWT);
    const float LN = c.MinLfN * LS;
    c.DLEAFWT = -LS;
    LD = -LN;
    c.DTUBWT = LS / 2.0f + A;  // half of the shed weight becomes tuber growth
    TD = Nav + LN;
    if (c.LEAFN + LD < 0) {
      TD = (c.NSUPPLY - RD) + c.LEAFN;
      LD = -c.LEAFN;
      c.DTUBWT = c.OptTbN > 0 ? TD / c.OptTbN : 0.0f;
      c.NDEMAND = LD + SD + RD + TD;
    }
  } else {
    const float LN = std::min(c.NDEMAND - c.NSUPPLY, most * c.LEAFN);
    c.DLEAFWT = -LN / c.MinLfN;
    LD = -LN;
    TD = Nav + LN;
  }
}

// Growth of the tuber phase re-partitioned by the nitrogen available (step 7 of NDISTT).
void repartition(Crop& c, float& LD, float& SD, float RD, float& TD) {
  // Assimilate for leaves, stems and tubers (not negative: the partition gives the roots all
  // of an assimilate short of their demand).
  const float A = std::max(0.0f, c.CARBO - c.DROOTWT);
  float Nav = c.NSUPPLY - RD;
  const float X = std::max(A > 0 ? Nav / A : 0.0f, 0.0275f);
  const auto share = partitionShares(X);
  c.DLEAFWT = A * share[0] / 100.0f;
  c.DSTEMWT = A * share[1] / 100.0f;
  c.DTUBWT = A * share[2] / 100.0f;
  LD = c.DLEAFWT * c.OptLfN;
  SD = c.DSTEMWT * c.OptStN;
  TD = c.DTUBWT * c.OptTbN;

  if (c.DTUBWT > c.PTUBWT) {
    c.DTUBWT = c.PTUBWT;
    TD = c.DTUBWT * c.OptTbN;
    if (LD + SD + RD + TD < c.NSUPPLY) {
      // The nitrogen left after the tubers grows leaves and stems in a fixed weight ratio.
      const float F = std::clamp((A - c.DTUBWT) / A, 0.5f, 0.75f);
      Nav -= TD;
      c.DSTEMWT = Nav / (F * c.OptLfN / (1.0f - F) + c.OptStN);
      c.DLEAFWT = (Nav - c.DSTEMWT * c.OptStN) / c.OptLfN;
      LD = c.DLEAFWT * c.OptLfN;
      SD = c.DSTEMWT * c.OptStN;
    }
  }

  c.NDEMAND = LD + SD + RD + TD;
  if (c.NDEMAND > 0 && c.NDEMAND < c.NSUPPLY && c.NDEMAND - RD > 0) {
    const float k = (c.NSUPPLY - RD) / (c.NDEMAND - RD);
    LD *= k;
    SD *= k;
    TD *= k;
    c.NDEMAND = LD + SD + RD + TD;
    if (c.NDEMAND > c.NSUPPLY) {
      LD -= c.NDEMAND - c.NSUPPLY;
      c.NDEMAND = c.NSUPPLY;
    }
  }

  if (c.NDEMAND <= c.NSUPPLY) return;
  if (c.DLEAFWT > 0) {
    // Growth cut to the nitrogen available after the roots.
    const float f = (c.NSUPPLY - RD) / (c.NDEMAND - RD);
    c.DLEAFWT *= f;
    c.DSTEMWT *= f;
    c.DTUBWT *= f;
    LD *= f;
    SD *= f;
    TD *= f;
    c.NDEMAND = LD + SD + RD + TD;
  } else if (c.LEAFNC > c.MinLfN) {
    TD = Nav;
    if (TD > 0 && c.OptTbN > 0) {
      c.DTUBWT = TD / c.OptTbN;
    } else {
      TD = 0;
      c.DTUBWT = 0;
    }
    c.NDEMAND = LD + SD + RD + TD;
  } else {
    shedLeaves(c, A, Nav, LD, SD, RD, TD);
  }
}

}  // namespace

std::array<float, 3> partitionShares(float X) {
  int k = 0;  // rows whose threshold is at or below X
  while (k < 23 && kShares[k].X <= X) ++k;
  const ShareRow& a = kShares[k > 0 ? k - 1 : 0];
  if (k == 0 || k == 23) return {a.leaf, a.stem, a.tuber};
  const ShareRow& b = kShares[k];
  const float w = (X - a.X) / (b.X - a.X);
  return {a.leaf + w * (b.leaf - a.leaf), a.stem + w * (b.stem - a.stem),
          a.tuber + w * (b.tuber - a.tuber)};
}

void NTARGET(State& s) {
  Crop& c = s.crop();
  const float D = c.DEVINDEX;
  if (D < 2.0f) {
    c.OptLfN = (8.0f - (D - 1.0f)) / 100.0f;
    c.MinLfN = c.OptLfN - 0.01f;
    c.OptTbN = c.MinTbN = 0;
  } else {
    c.OptLfN = std::max(0.0275f, (7.0f - (D - 2.0f)) / 100.0f);
    c.MinLfN = c.OptLfN - 0.01f;
    c.OptTbN = std::max(0.015f, (2.7f - (D - 2.0f) * 0.3333333f) / 100.0f);
    c.MinTbN = c.OptTbN - 0.004f;
  }
  c.OptStN = std::max(0.026f, (5.0f - 0.6f * (D - 1.0f)) / 100.0f);
  c.MinStN = c.OptStN - 0.01f;
  c.OptRtN = std::max(0.014f, (2.4f - 0.25f * D) / 100.0f);

  if (D <= 1.1f || c.LEAFNC >= c.OptLfN) {
    c.NDF1 = c.NDF2 = c.NDFRPT = 1;
    return;
  }
  const float r = (c.OptLfN - c.LEAFNC) / (c.OptLfN - c.MinLfN);
  c.NDFRPT = std::clamp(1.0f - r * r * r, 0.02f, 1.0f);
  c.NDF1 = std::clamp(1.0f - 0.6f * r, 0.1f, 1.0f);
  c.NDF2 = std::clamp(1.0f - 0.75f * r, 0.1f, 1.0f);
}

void NUPPOT(State& s) {
  Soil& so = s.soil();
  Crop& c = s.crop();
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    so.NO3PPM[L] = so.NO3[L] * so.PPMFAC[L];
    so.NH4PPM[L] = so.NH4[L] * so.PPMFAC[L];
  }
  c.TRNU = 0;
  // Only the layers the roots reach without a gap take nitrogen up today.
  for (int32_t L = 1; L <= so.NLAYERS; ++L) so.UPNO3[L] = so.UPNH4[L] = 0;
  for (int32_t L = 1; L <= so.NLAYERS && so.RLV[L] != 0; ++L) {
    auto avail = [](float f) { return f < 0.03f ? 0.0f : std::min(f, 1.0f); };
    const float FNH4 = avail(1.0f - std::exp(-0.025f * so.NH4PPM[L]));
    const float FNO3 = avail(1.0f - std::exp(-0.0275f * so.NO3PPM[L]));
    // Uptake is best at the drained upper limit, none when saturated or at the lower limit.
    float W = 0;
    if (so.SW[L] > so.DUL[L]) {
      if (so.SAT[L] > so.DUL[L]) W = 1.0f - (so.SW[L] - so.DUL[L]) / (so.SAT[L] - so.DUL[L]);
    } else if (so.DUL[L] > so.LL[L]) {
      W = (so.SW[L] - so.LL[L]) / (so.DUL[L] - so.LL[L]);
    }
    W = std::max(0.0f, W);
    const float R = so.RLV[L] * so.LAYTHK[L] * (W * W) * 100.0f;
    so.UPNO3[L] = std::max(0.0f, std::min(R * s.rk.NUCOFF * FNO3, so.NO3[L] - so.NO3MIN[L]));
    // Ammonium has no residual floor, but the roots cannot take more than the layer holds.
    so.UPNH4[L] = std::max(0.0f, std::min(R * s.rk.NUCOFF * FNH4, so.NH4[L]));
    c.TRNU += so.UPNO3[L] + so.UPNH4[L];
  }
}

void NDISTV(State& s) {
  Crop& c = s.crop();
  const float perPlant = c.PLANTS * 10.0f;  // kg N/ha per g N/plant
  c.NSUPPLY = c.NSUPPLY / c.PLANTS / 10.0f;
  concentrations(c);
  float LD = deficit(c.LEAFWT + c.DLEAFWT, c.OptLfN, c.LEAFNC);
  float SD = deficit(c.STEMWT + c.DSTEMWT, c.OptStN, c.STEMNC);
  float RD = deficit(c.ROOTWT + c.DROOTWT, c.OptRtN, c.ROOTNC);
  c.NDEMAND = LD + SD + RD;

  // Luxury uptake: the leaves take up to 90 % more than they need.
  if (c.NSUPPLY >= c.NDEMAND) {
    LD += std::min(c.NSUPPLY - c.NDEMAND, 0.9f * LD);
    c.NDEMAND = LD + SD + RD;
  }

  // Surplus of the growth-only demands: raised to use the whole supply (split equally
  // between leaf and stem when neither grows).
  auto useSurplus = [&]() {
    if (LD > 0 || SD > 0) {
      const float k = (c.NSUPPLY - RD) / (LD + SD);
      LD *= k;
      SD *= k;
    } else {
      LD = SD = (c.NSUPPLY - c.NDEMAND) / 2.0f;
    }
  };
  // Shortage: growth is cut to what the nitrogen supports.
  auto cutGrowth = [&]() {
    const float f = c.NDEMAND > 0 ? c.NSUPPLY / c.NDEMAND : 1.0f;
    c.DLEAFWT *= f;
    c.DSTEMWT *= f;
    c.DROOTWT *= f;
    LD *= f;
    SD *= f;
    RD *= f;
  };

  // Once the supply has grown: the demands of today's growth alone, then the surplus used or
  // growth cut to the supply.
  auto rebalance = [&]() {
    LD = c.DLEAFWT * c.OptLfN;
    SD = c.DSTEMWT * c.OptStN;
    c.NDEMAND = LD + SD + RD;
    if (c.NDEMAND < c.NSUPPLY)
      useSurplus();
    else
      cutGrowth();
  };

  // Leaf nitrogen above the optimum serves the stem and root, or joins the supply.
  if (c.LEAFNC > c.OptLfN) {
    float X = (c.LEAFWT + c.DLEAFWT) * (c.LEAFNC - c.OptLfN);
    if (c.NSUPPLY + X >= c.NDEMAND) {
      if (SD > 0) {
        const float t = std::min(SD, X);
        c.STEMN += t;
        c.LEAFN -= t;
        SD -= t;
        X -= t;
      }
      if (RD > 0 && X > 0) {
        const float t = std::min(RD, X);
        c.ROOTN += t;
        c.LEAFN -= t;
        RD -= t;
        X -= t;
      }
    } else {
      c.LEAFN -= X;
      c.NSUPPLY += X;
      rebalance();
    }
    c.NDEMAND = LD + SD + RD;
  }

  // Mobilisation of leaf and stem nitrogen above their minimum.
  if (c.NDEMAND > c.NSUPPLY) {
    const float XL = mobile(c.LEAFN, c.LEAFWT, c.MinLfN);
    const float XS = mobile(c.STEMN, c.STEMWT, c.MinStN);
    c.NSUPPLY += XL + XS;
    c.LEAFN -= XL;
    c.STEMN -= XS;
    rebalance();
  }

  c.NDEMAND = LD + SD + RD;
  if (c.NDEMAND > 1.01f * c.NSUPPLY) {
    const float f = c.NSUPPLY / c.NDEMAND;  // the unscaled sum stays in NDEMAND
    LD *= f;
    SD *= f;
    RD *= f;
  }
  c.LEAFN += LD;
  c.STEMN += SD;
  c.ROOTN += RD;
  concentrations(c);
  c.NDEMAND *= perPlant;
  c.NSUPPLY *= perPlant;
}

void NDISTT(State& s) {
  Crop& c = s.crop();
  const float perPlant = c.PLANTS * 10.0f;
  c.NSUPPLY = c.NSUPPLY / c.PLANTS / 10.0f;
  concentrations(c);
  c.TUBNC = ratio(c.TUBERN, c.TUBRWT + c.DTUBWT);
  float LD = deficit(c.LEAFWT + c.DLEAFWT, c.OptLfN, c.LEAFNC);
  float SD = deficit(c.STEMWT + c.DSTEMWT, c.OptStN, c.STEMNC);
  float RD = deficit(c.ROOTWT + c.DROOTWT, c.OptRtN, c.ROOTNC);
  float TD = deficit(c.TUBRWT + c.DTUBWT, c.OptTbN, c.TUBNC);
  c.NDEMAND = LD + SD + RD + TD;
  if (c.NDEMAND <= 0) return;  // nothing to distribute (demand and supply stay per plant)

  if (c.NSUPPLY >= c.NDEMAND) {
    LD += std::min(c.NSUPPLY - c.NDEMAND, 0.2f * LD);  // luxury uptake of up to 20 %
  } else {
    // Leaf nitrogen above the optimum joins the supply.
    if (c.LEAFNC > c.OptLfN) {
      const float X = c.LEAFN - (c.LEAFWT + c.DLEAFWT) * c.OptLfN;
      if (X + c.NSUPPLY >= c.NDEMAND) {
        c.LEAFN -= c.NDEMAND - c.NSUPPLY;
        c.NSUPPLY = c.NDEMAND;
      } else {
        c.LEAFN -= X;
        c.NSUPPLY += X;
      }
      c.LEAFNC = ratio(c.LEAFN, c.LEAFWT + c.DLEAFWT);
    }

    // Mobilisation from leaves, stems and tubers, at most 4 % of each organ's nitrogen.
    if (c.NSUPPLY < c.NDEMAND) {
      auto take = [](float conc, float minc, float n, float wt) {
        return conc > minc ? std::min(n - wt * minc, 0.04f * n) : 0.0f;
      };
      const float XL = take(c.LEAFNC, c.MinLfN, c.LEAFN, c.LEAFWT);
      const float XS = take(c.STEMNC, c.MinStN, c.STEMN, c.STEMWT);
      const float XT = take(c.TUBNC, c.MinTbN, c.TUBERN, c.TUBRWT);
      c.NSUPPLY += XL + XS + XT;
      c.LEAFN -= XL;
      c.STEMN -= XS;
      c.TUBERN -= XT;
      LD = c.DLEAFWT * c.OptLfN;
      SD = c.DSTEMWT * c.OptStN;
      TD = c.DTUBWT * c.OptTbN;
      c.NDEMAND = LD + SD + RD + TD;
      if (c.NDEMAND < c.NSUPPLY && c.NDEMAND > 0) {
        const float k = c.NSUPPLY / c.NDEMAND;
        LD *= k;
        SD *= k;
        TD *= k;
        c.NDEMAND = LD + SD + RD + TD;
        // Rounding can leave the sum above the supply: the leaves give up the excess, and the
        // demand is then the supply exactly (a sum recomputed in floats can land one step
        // above it, which would re-partition the day's growth).
        if (c.NDEMAND > c.NSUPPLY) {
          LD -= c.NDEMAND - c.NSUPPLY;
          c.NDEMAND = c.NSUPPLY;
        }
      }
      concentrations(c);
      c.TUBNC = ratio(c.TUBERN, c.TUBRWT + c.DTUBWT);
    }

    if (c.NDEMAND > c.NSUPPLY) repartition(c, LD, SD, RD, TD);
  }

  c.LEAFN += LD;
  c.STEMN += SD;
  c.ROOTN += RD;
  c.TUBERN += TD;
  c.NDEMAND = LD + SD + RD + TD;
  c.LEAFNC = ratio(c.LEAFN, c.LEAFWT + c.DLEAFWT);
  c.NDEMAND *= perPlant;
  c.NSUPPLY *= perPlant;
}

void NSOILRM(State& s) {
  Crop& c = s.crop();
  Soil& so = s.soil();
  c.NO3TAKEN = c.NH4TAKEN = 0;
  if (c.TRNU <= 0 || c.NDEMAND <= 0) return;
  int32_t deep = 1;  // deepest rooted layer
  for (int32_t L = 1; L <= so.NLAYERS; ++L)
    if (so.RLV[L] > 0) deep = L;
  // The plant used less than was offered: the soil gives only the part it needed.
  if (c.NSUPPLY > c.NDEMAND) {
    const float old = c.TRNU;
    c.TRNU -= c.NSUPPLY - c.NDEMAND;
    if (c.TRNU <= 0) {
      c.TRNU = 0;
      for (int32_t L = 1; L <= deep; ++L) so.UPNO3[L] = so.UPNH4[L] = 0;
      return;
    }
    const float k = c.TRNU / old;
    for (int32_t L = 1; L <= deep; ++L) {
      so.UPNO3[L] *= k;
      so.UPNH4[L] *= k;
    }
  }
  for (int32_t L = 1; L <= deep; ++L) {
    so.NO3[L] -= so.UPNO3[L];
    so.NH4[L] -= so.UPNH4[L];
    c.NO3TAKEN += so.UPNO3[L];
    c.NH4TAKEN += so.UPNH4[L];
  }
}

}  // namespace tv
