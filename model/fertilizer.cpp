// Mineral fertiliser: today's amount, scheduled applications placed over the layers by depth
// and split by fertiliser type, and automatic fertigation of the root zone.
#include <algorithm>
#include <string>

#include "common/stop.h"
#include "model/nitrogen.h"

namespace tv {

void FERTAMOUNT(State& s, int32_t field) {
  const RunControl& r = s.run();
  const int32_t day = r.CURDAY;
  const bool forecast = r.FCACTIVE == 1;
  // The schedule of the fertiliser file, or (sub-fields after the first, and forecasting)
  // what the automatic fertigation applied on this day.
  float scheduled = 0;
  if ((field == 1 || s.ik.NNRR == 2) && !forecast)
    scheduled = s.mgt.FERTSCHED[day];
  else if (s.ik.NNRR == 5 || forecast)
    scheduled = s.mgt.FERTAUTO[day];
  else
    stop(278, {" Fertiliser of sub-field " + std::to_string(field) + " on day " +
               std::to_string(day) + ": NNRR = " + std::to_string(s.ik.NNRR) +
               " is neither the schedule (2) nor automatic fertigation (5)"});
  // Only what is applied today counts: the scheduled amount when fertilising from the
  // schedule (a negative entry applies nothing); in automatic mode nothing until the
  // fertigation decides an amount.
  s.nit().FNDAY = r.FERTMODE == 2 ? std::max(0.0f, scheduled) : 0.0f;
}

LayerReal PLACEMENT(const Soil& so, float depth) {
  LayerReal pf{};
  if (so.NLAYERS < 1) return pf;
  // Mended: a placement deeper than the profile is spread over the whole profile, so that the
  // fertiliser paid for is not lost below the last layer.
  float profile = 0;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) profile += so.LAYTHK[L];
  const float d = std::min(depth, profile);
  float top = 0;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    const float bottom = top + so.LAYTHK[L];
    if (bottom >= d || L == so.NLAYERS) {  // the deepest layer that takes fertiliser
      if (L == 1) {
        pf[1] = 1.0f;
      } else {
        pf[L] = (d - top) / d;
      }
      break;
    }
    pf[L] = so.LAYTHK[L] / d;
    top = bottom;
  }
  return pf;
}

void APPLYFERT(State& s) {
  const int32_t day = s.run().CURDAY;
  const float n = s.nit().FNDAY;
  s.water().NCOST += s.rk.PNITROGEN * n + s.rk.NPLABOR;
  s.run().NCOUNT += 1;
  s.water().NAPPL += n;
  const int32_t type = s.mgt.FERTTYP[day];
  if (type < 1 || type > 6) {
    const int32_t line = s.lines.FERT[day];
    stop(40, {" FERT.P" + (line > 0 ? " line " + std::to_string(line) : std::string()) +
              ": fertiliser type " + std::to_string(type) + " of day " + std::to_string(day) +
              " is not a type from 1 to 6"});
  }
  Soil& so = s.soil();
  const LayerReal pf = PLACEMENT(so, s.mgt.FERTDEP[day]);
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    const float a = pf[L] * n;
    switch (type) {
      case 1:  // urea
        so.UREA[L] += a;
        break;
      case 2:  // ammonium nitrate
      case 4:
        so.NH4[L] += a * 0.5f;
        so.NO3[L] += a * 0.5f;
        break;
      case 3:  // ammonium
        so.NH4[L] += a;
        break;
      case 5:  // nitrate
        so.NO3[L] += a;
        break;
      default:  // 6: urea ammonium nitrate
        so.UREA[L] += a * 0.5f;
        so.NH4[L] += a * 0.25f;
        so.NO3[L] += a * 0.25f;
        break;
    }
  }
  // The urea of type 6 turns to ammonium three weeks on, the next year's day after the
  // year's end. Mended: an application on day 344 converts on day 365; counting it into the
  // next year would give day 0, "none pending", and lock the urea in the soil for good.
  if (type == 6) s.run().UREADAY = day + 21 > 365 ? day + 21 - 365 : day + 21;
}

namespace {

// Mineral nitrogen of the root zone per metre of rooting depth, kg N/ha/m; the top two layers
// while the roots are no deeper than them.
float rootZoneN(const Soil& so, float rtd) {
  const auto layerN = [&](int32_t L) { return so.NO3[L] + so.NH4[L] + so.NETMIN[L]; };
  const float top2 = so.LAYTHK[1] + so.LAYTHK[2];
  float n = 0;
  if (rtd <= top2) {
    for (int32_t L = 1; L <= std::min(2, so.NLAYERS); ++L) n += layerN(L);
    return n / (top2 / 100.0f);
  }
  float top = 0;
  for (int32_t L = 1; L <= so.NLAYERS && top < rtd; ++L) {
    const float bottom = top + so.LAYTHK[L];
    n += bottom <= rtd ? layerN(L) : layerN(L) * (rtd - top) / so.LAYTHK[L];
    top = bottom;
  }
  return n / (rtd / 100.0f);
}

}  // namespace

void AUTOFERT(State& s) {
  const float rtd = s.crop().RTD;
  const float rzn = rootZoneN(s.soil(), rtd);
  if (rzn >= s.rk.NMML) return;
  // Refill the root zone to NFACTOR times the threshold; nothing to apply without roots.
  const float a = (s.rk.NMML * s.rk.NFACTOR - rzn) * rtd / 100.0f;
  if (a <= 0) return;
  s.mgt.FERTAUTO[s.run().CURDAY] = a;
  FERTIGATE(s, a);
}

void FERTIGATE(State& s, float a) {
  s.water().NCOST += s.rk.PNITROGEN * a + s.rk.NPLABOR;
  s.soil().NH4[1] += a;
  s.run().NCOUNT += 1;
  s.water().NAPPL += a;
  s.nit().FNDAY = a;
}

}  // namespace tv
