// The mineral nitrogen ledger of the profile (NO3 + NH4 + UREA), day by day: every change is
// fertiliser, net mineralisation, denitrification, leaching out of the bottom, root uptake, the
// nitrogen of dying roots, or nitrogen that a floor of the soil nitrogen step adds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "common/console.h"
#include "common/program.h"
#include "model/mainprog.h"
#include "model/nitrogen.h"
#include "output/openout.h"
#include "tests/example_inputs.h"
#include "tests/run_fixture.h"
#include "tests/soil_fixture.h"

namespace tv {
namespace {

// What the day's totals say the profile's mineral nitrogen changed by.
double ledgerChange(const State& s) {
  const Nitrogen& n = s.nit();
  const double uptake = static_cast<double>(s.crop().NO3TAKEN) + s.crop().NH4TAKEN;
  return static_cast<double>(n.FNDAY) + n.NETMINDAY - n.DENITDAY - n.LEACH - uptake + n.ROOTDEADN +
         n.NH4FLOORDAY + n.NO3FLOORDAY;
}

// A profile of four layers with organic carbon, crop and root residues and mineral nitrogen.
State ledgerProfile() {
  State s = soilfix::profile(
      {{.thk = 10, .sw = 0.28f, .bd = 1.3f, .oc = 1.2f, .ph = 6.5f, .no3ppm = 8, .nh4ppm = 2},
       {.thk = 15, .sw = 0.3f, .bd = 1.35f, .oc = 0.8f, .no3ppm = 5, .nh4ppm = 1},
       {.thk = 25, .sw = 0.3f, .bd = 1.45f, .oc = 0.3f, .ph = 7.8f, .no3ppm = 3, .nh4ppm = 0.5f},
       {.thk = 30, .sw = 0.32f, .bd = 1.5f, .oc = 0.1f, .ph = 8.3f, .no3ppm = 1, .nh4ppm = 0}});
  s.soil().TAIRAV = 12;
  s.soil().TAIRAMP = 16;
  s.soil().SOILALB = 0.15f;
  s.mgt.RESIDUE = 3000;
  s.mgt.RESDEPTH = 20;
  s.mgt.RESCN = 60;
  s.mgt.ROOTRES = 800;
  s.mgt.ROOTRESCN = 30;
  s.water().PROFSW = 24;
  for (int d = 1; d <= NDAYS; ++d) {
    const float wave = 12 - 14 * std::cos((d - 200) * 0.0172f);
    s.wth().TEMPX[d] = wave + 6 + static_cast<float>(d % 5);
    s.wth().TEMPN[d] = wave - 6;
    s.wth().SOLAR[d] = 8 + static_cast<float>((d * 7) % 20);
  }
  NINIT(s);
  return s;
}

// The water steps of a day as they affect nitrate: a wet, draining day every sixth day (wetter
// than DUL, so that denitrification runs), otherwise drying; upward and downward flow between
// the layers.
void waterDay(State& s, int32_t day) {
  Soil& so = s.soil();
  const bool wet = day % 6 == 0;
  s.run().DRAINSW = wet || day % 6 == 1 ? 1 : 0;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    so.SW[L] = wet ? so.DUL[L] + 0.6f * (so.SAT[L] - so.DUL[L]) : so.DUL[L] - 0.01f * (day % 6);
    so.DRAINFLUX[L] = wet ? 2.5f - 0.4f * static_cast<float>(L) : 0.1f;
  }
  LEACHSTEP(s);
  for (int32_t L = 1; L < so.NLAYERS; ++L)
    so.LAYFLOW[L] = (day % 2 == 0 ? 0.04f : -0.05f) * static_cast<float>(L);
  so.LAYFLOW[2] = day % 3 == 0 ? 0 : so.LAYFLOW[2];
  NMOVE(s, 2);
}

// Root uptake as the plant's soil uptake step removes and records it: nitrate down to NO3MIN
// at most, ammonium without a floor (it may go below zero, which the ammonium floor mends the
// next day).
void uptakeDay(State& s, int32_t day, float demand) {
  Soil& so = s.soil();
  s.crop().NO3TAKEN = s.crop().NH4TAKEN = 0;
  for (int32_t L = 1; L <= 2; ++L) {
    const float no3 = std::max(0.0f, std::min(demand, so.NO3[L] - so.NO3MIN[L]));
    const float nh4 = day % 9 == 0 ? so.NH4[L] + 0.3f : 0.1f * demand;
    so.NO3[L] -= no3;
    so.NH4[L] -= nh4;
    s.crop().NO3TAKEN += no3;
    s.crop().NH4TAKEN += nh4;
  }
}

struct DayCheck {
  int32_t day;
  double start, end, ledger;
};

// Season totals of the ledger's terms, to show that each one took part.
struct Terms {
  double fert = 0, netmin = 0, denit = 0, leach = 0, uptake = 0, rootdead = 0, nh4floor = 0,
         no3floor = 0;
  void add(const State& s) {
    const Nitrogen& n = s.nit();
    fert += n.FNDAY;
    netmin += n.NETMINDAY;
    denit += n.DENITDAY;
    leach += n.LEACH;
    uptake += s.crop().NO3TAKEN + s.crop().NH4TAKEN;
    rootdead += n.ROOTDEADN;
    nh4floor += n.NH4FLOORDAY;
    no3floor += n.NO3FLOORDAY;
  }
};

// Runs days first..last; returns the day with the largest residual.
DayCheck runDays(State& s, int32_t first, int32_t last, float demand, double& worst, Terms& terms) {
  DayCheck w{};
  for (int32_t day = first; day <= last; ++day) {
    s.run().CURDAY = day;
    const double start = soilfix::mineralN(s);
    FERTAMOUNT(s, 1);
    NTRANS(s);
    waterDay(s, day);
    uptakeDay(s, day, demand);
    const double end = soilfix::mineralN(s);
    const double ledger = ledgerChange(s);
    terms.add(s);
    const double residual = std::abs(end - start - ledger);
    if (residual >= worst) {
      worst = residual;
      w = {day, start, end, ledger};
    }
  }
  return w;
}

// Schedule fertilising with every type, placements shallow, deep and deeper than the profile,
// a pending urea day, leaching, denitrification, uptake that drives the ammonium below its
// floor: the ledger closes every day within 0.01 kg N/ha.
TEST(NitrogenLedger, ScheduleSeasonClosesEveryDay) {
  State s = ledgerProfile();
  Management& m = s.mgt;
  const struct {
    int32_t day;
    float amount, depth;
    int32_t type;
  } schedule[] = {{105, 40, 5, 1},  {112, 60, 20, 2}, {120, 30, 0, 3},   {128, 50, 200, 4},
                  {135, 25, 15, 5}, {150, 80, 15, 6}, {165, -10, 10, 2}, {190, 45, 60, 6}};
  for (const auto& f : schedule) {
    m.FERTSCHED[f.day] = f.amount;
    m.FERTDEP[f.day] = f.depth;
    m.FERTTYP[f.day] = f.type;
  }
  double worst = 0;
  Terms t;
  const DayCheck w = runDays(s, 100, 240, 0.6f, worst, t);
  EXPECT_LT(worst, 0.01) << "day " << w.day << ": " << w.start << " -> " << w.end << ", ledger "
                         << w.ledger;
  EXPECT_FLOAT_EQ(s.water().NAPPL, 40 + 60 + 30 + 50 + 25 + 80 + 45);
  EXPECT_EQ(s.run().NCOUNT, 7);
  EXPECT_EQ(s.run().UREADAY, 0);  // the conversion of day 211 has happened
  EXPECT_DOUBLE_EQ(t.fert, 330);
  EXPECT_NE(t.netmin, 0);
  EXPECT_GT(t.denit, 0);
  EXPECT_GT(t.leach, 0);
  EXPECT_GT(t.uptake, 0);
  EXPECT_GT(t.nh4floor, 0);
}

// The same in automatic mode: fertigation refills the root zone as uptake empties it.
TEST(NitrogenLedger, AutomaticSeasonClosesEveryDay) {
  State s = ledgerProfile();
  s.run().FERTMODE = 5;
  s.ik.NNRR = 5;
  s.run().ISTAGE = 1;
  s.crop().RTD = 35;
  s.mgt.FERTSCHED[120] = 100;  // not applied in automatic mode
  s.mgt.FERTTYP[120] = 2;
  double worst = 0;
  Terms t;
  const DayCheck w = runDays(s, 100, 240, 2.5f, worst, t);
  EXPECT_LT(worst, 0.01) << "day " << w.day << ": " << w.start << " -> " << w.end << ", ledger "
                         << w.ledger;
  EXPECT_GT(s.run().NCOUNT, 2);
  EXPECT_FLOAT_EQ(s.mgt.FERTAUTO[120], 0);
  EXPECT_NEAR(t.fert, s.water().NAPPL, 1e-3);
  EXPECT_GT(t.nh4floor, 0);
}

// The bundled example season run in-process with the real readers and every step of the day.
// The ledger of each day is checked at the day's end against the profile at the start of its
// soil nitrogen step; each start must also be where the day before ended.
struct SeasonLedger {
  Terms terms;
  int32_t days = 0;
  double worst = 0, worstContinuity = 0;
  int32_t worstDay = 0;
  std::string where;
  double nappl = 0, tleach = 0;  // the season's totals at the last day
};

SeasonLedger runExample(const std::string& nnrr) {
  fixture::TempDir dir("nledger");
  example::prepare(dir.path(), {{"NNRR", nnrr}});
  example::Simulation sim(dir.path());
  State* s = &sim.state();
  SeasonLedger led;
  double lastEnd = -1;
  s->dayWatch = [&](const State& st, DayPoint point) {
    if (point != DayPoint::END) return;
    const double end = soilfix::mineralN(st);
    const double ledger = ledgerChange(st);
    const double residual = std::abs(end - st.nit().MINNSTART - ledger);
    if (residual >= led.worst) {
      led.worst = residual;
      led.worstDay = st.run().SIMDAY;
      std::ostringstream w;
      w << "day " << st.run().SIMDAY << ": " << st.nit().MINNSTART << " -> " << end << ", ledger "
        << ledger;
      led.where = w.str();
    }
    if (lastEnd >= 0)
      led.worstContinuity = std::max(led.worstContinuity, std::abs(st.nit().MINNSTART - lastEnd));
    lastEnd = end;
    led.terms.add(st);
    led.days += 1;
    led.nappl = st.water().NAPPL;
    led.tleach = st.water().TLEACH;
  };
  EXPECT_EQ(sim.run(), 0) << sim.screen();
  return led;
}

TEST(NitrogenLedger, ExampleSeasonClosesEveryDay) {
  const SeasonLedger led = runExample("2");
  EXPECT_GT(led.days, 100);
  EXPECT_LT(led.worst, 0.01) << led.where;
  EXPECT_LT(led.worstContinuity, 1e-3);
  EXPECT_NEAR(led.terms.fert, 150, 1e-3);  // 100 kg at planting, 50 on day 168
  EXPECT_NEAR(led.nappl, 150, 1e-3);
  EXPECT_NEAR(led.terms.leach, led.tleach, 1e-3);
  EXPECT_GT(led.terms.netmin, 0);
  EXPECT_GT(led.terms.denit, 0);
  EXPECT_GT(led.terms.leach, 0);
  EXPECT_GT(led.terms.uptake, 0);
  EXPECT_GT(led.terms.rootdead, 0);
}

TEST(NitrogenLedger, ExampleSeasonFertigatedClosesEveryDay) {
  const SeasonLedger led = runExample("5");
  EXPECT_GT(led.days, 100);
  EXPECT_LT(led.worst, 0.01) << led.where;
  EXPECT_LT(led.worstContinuity, 1e-3);
  EXPECT_GT(led.terms.fert, 150);  // the fertigation alone, none from the schedule
  EXPECT_NEAR(led.terms.fert, led.nappl, 1e-2);
  EXPECT_NEAR(led.terms.leach, led.tleach, 1e-3);
}

}  // namespace
}  // namespace tv
