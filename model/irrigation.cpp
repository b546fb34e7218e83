// Irrigation: from the schedule or automatic refill of the root zone, the net water that
// reaches the soil, the season's count, amount and cost, and the day's record for the reports.
#include "irrigation/irrigation.h"

#include <algorithm>
#include <string>

#include "common/fixed.h"
#include "common/stop.h"
#include "model/water.h"

namespace tv {

namespace {

constexpr int32_t kSchedule = 2;   // irrigation mode: amounts from the schedule
constexpr int32_t kAutomatic = 5;  // irrigation mode: automatic refill of the root zone

// Gross amount of automatic irrigation today (0 = none). Irrigates when the available water
// per cm of root zone falls below IMML, refilling to IFACTOR x IMML (plus yesterday's ET
// when the roots reach below the top two layers), grossed up by the mean efficiency.
float automaticAmount(State& s) {
  const Soil& so = s.soil();
  const Water& w = s.water();
  const RKeys& rk = s.rk;
  const float d2 = so.LAYTHK[1] + so.LAYTHK[2];
  const float rtd = s.crop().RTD;
  float irr = 0;
  if (d2 <= rtd) {
    const float avw = (w.RZSW - w.RZLL) / rtd;
    if (avw < rk.IMML) irr = ((rk.IFACTOR * rk.IMML - avw) * rtd * 10.0f + w.ET) / rk.EFFIRR;
  } else {
    const float avw = (w.RZSW - w.RZLL) / d2;
    if (avw < rk.IMML) irr = ((rk.IFACTOR * rk.IMML - avw) * d2 * 10.0f) / rk.EFFIRR;
  }
  irr = std::min(irr, rk.MAXIRR);
  if (irr < 0) irr = 0;  // only a negative ET of yesterday could make it negative
  s.mgt.IRRAUTO[s.run().CURDAY] = irr;
  return irr;
}

// The sprinkler spray-loss model (IRR_EFF_TYPE 2) sets the day's efficiency of every
// sub-field from the day's wind, humidity and temperatures and the gross amount: sub-field 1
// runs it on each of its irrigation days, and every sub-field takes its own efficiency from
// the result. Mended: a later sub-field irrigating on a day sub-field 1 did not runs the model
// itself; it would otherwise find efficiency 0 (water paid for, none arriving).
void sprayLossEfficiency(State& s, int32_t field, float gross) {
  if (s.ik.IRR_EFF_TYPE != 2) return;
  const int32_t day = s.run().CURDAY;
  if (field == 1 || s.irr.irrlog.MODELRUN[day] == 0) SPRINKDAY(s, day, gross);
  s.run().IEFF = s.mgt.IRREFF[day][field];
}

// Applies a gross amount: the cost and count are charged on it, the soil receives the net.
void apply(State& s, int32_t field, float gross) {
  Water& w = s.water();
  sprayLossEfficiency(s, field, gross);
  w.IRRTOT += gross;
  w.WATIN = s.run().IEFF * gross;
  w.WATCOST += s.mgt.WPRICE[s.run().CURDAY] * gross + s.rk.IPLABOR;
  s.run().IRRCOUNT += 1;
  w.IRRFLAG = 1;
  LOGIRRIGATION(s, field, s.run().CURDAY, gross, w.WATIN);
}

// A later sub-field of an automatic season irrigates from the schedule mode but follows
// sub-field 1: the amount sub-field 1's automatic irrigation decided that day (mended: read
// literally it irrigated the schedule, which an automatic season usually leaves empty).
bool followsFirst(const State& s, int32_t field) {
  return field > 1 && s.ik.IIRR == kAutomatic && s.run().IRRMODE == kSchedule;
}

}  // namespace

void IRRIGATE(State& s, int32_t field) {
  Water& w = s.water();
  const RunControl& r = s.run();
  const int32_t day = r.CURDAY;
  w.WATIN = 0;
  w.IRRFLAG = 0;
  const DayReal& schedule = followsFirst(s, field) ? s.mgt.IRRAUTO : s.mgt.IRRSCHED;
  float gross = 0;
  if (r.IRRMODE == kSchedule && schedule[day] > 0)
    gross = schedule[day];
  else if (r.IRRMODE == kAutomatic && r.ISTAGE < 5)  // automatic only once the crop emerged
    gross = automaticAmount(s);
  if (gross > 0) apply(s, field, gross);
  w.WATIN += s.wth().RAINDAY[day];
}

void IRRRECORD(State& s, int32_t field) {
  Water& w = s.water();
  const int32_t day = s.run().CURDAY;
  w.IRRDAY = 0;
  // The irrigation decided today, by the mode the decision used.
  if (s.run().IRRMODE == kSchedule)
    w.IRRDAY = followsFirst(s, field) ? s.mgt.IRRAUTO[day] : s.mgt.IRRSCHED[day];
  else if (s.run().IRRMODE == kAutomatic)
    w.IRRDAY = s.mgt.IRRAUTO[day];
  else if (field > 1)  // a later sub-field has neither schedule nor automatic irrigation
    stop(277, {" Irrigation of sub-field " + std::to_string(field) + " on day " +
               std::to_string(day) + ": the irrigation mode " + std::to_string(s.run().IRRMODE) +
               " is neither the schedule (2) nor automatic irrigation (5)"});
}

std::string unreachableThresholdWarning(const State& s) {
  const bool automatic = s.ik.IIRR == kAutomatic || s.ik.FORECAST > 0;
  const Soil& so = s.soil();
  if (!automatic || so.NLAYERS < 1) return {};
  // Water held above DUL drains away within days, so a drained root zone never holds more
  // available water per cm than its wettest layer's DUL - LL.
  float most = 0;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) most = std::max(most, so.DUL[L] - so.LL[L]);
  if (s.rk.IMML <= most) return {};
  return " Warning: IMML = " + fx::F(s.rk.IMML, 5, 3) +
         " cm/cm is above the largest available water (DUL - LL) of any layer, " +
         fx::F(most, 5, 3) +
         " cm/cm: the threshold can never be met and every day will be irrigated with MAXIRR = " +
         fx::F(s.rk.MAXIRR, 5, 1) + " mm.";
}

}  // namespace tv
