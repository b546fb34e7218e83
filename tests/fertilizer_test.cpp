// Today's fertiliser amount, scheduled fertiliser with placement and type, automatic
// fertigation.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "model/nitrogen.h"
#include "tests/soil_fixture.h"

namespace tv {
namespace {

// FNDAY is the fertiliser applied today: from the schedule when fertilising from it, nothing in
// automatic mode before the fertigation decides; 278 for a mode that can supply nothing.
TEST(FertAmount, TheDaysAmountInEachMode) {
  struct Row {
    int32_t field, nnrr, fertmode, fcactive;
    float sched, autoamt;
    float fnday;  // -1: stop 278
  };
  const Row rows[] = {
      {1, 2, 2, 0, 50, 0, 50},   // schedule
      {1, 2, 2, 0, -5, 0, 0},    // a negative entry applies nothing
      {1, 5, 5, 0, 50, 0, 0},    // automatic: the schedule is not applied
      {1, 5, 5, 1, 50, 0, 0},    // forecasting: automatic
      {1, 0, 0, 0, 50, 0, 0},    // no fertiliser option: nothing applied
      {2, 2, 2, 0, 40, 30, 40},  // a further sub-field on the schedule
      {2, 5, 2, 0, 40, 30, 30},  // a further sub-field follows sub-field 1's fertigation
      {2, 0, 0, 0, 40, 30, -1}, {2, 3, 3, 0, 40, 30, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.field << " " << r.nnrr << " " << r.fertmode);
    State s = soilfix::profile({{}});
    s.run().CURDAY = 150;
    s.ik.NNRR = r.nnrr;
    s.run().FERTMODE = r.fertmode;
    s.run().FCACTIVE = r.fcactive;
    s.mgt.FERTSCHED[150] = r.sched;
    s.mgt.FERTAUTO[150] = r.autoamt;
    s.nit().FNDAY = 99;
    const auto stopped = soilfix::stopOf([&] { FERTAMOUNT(s, r.field); });
    if (r.fnday < 0) {
      ASSERT_TRUE(stopped.has_value());
      EXPECT_EQ(stopped->code, 278);
      // One line of our own before the return code says what was wrong and where.
      EXPECT_EQ(stopped->lines,
                std::vector<std::string>{
                    " Fertiliser of sub-field 2 on day 150: NNRR = " + std::to_string(r.nnrr) +
                    " is neither the schedule (2) nor automatic "
                    "fertigation (5)"});
    } else {
      ASSERT_FALSE(stopped.has_value());
      EXPECT_EQ(s.nit().FNDAY, r.fnday);
    }
  }
}

// Placement over layers of 5, 10 and 15 cm: evenly per cm down to the placement depth.
TEST(FertPlacement, SharesOfTheLayersByDepth) {
  struct Row {
    float depth;
    std::array<float, 3> pf;
  };
  const Row rows[] = {
      {0, {1, 0, 0}},
      {3, {1, 0, 0}},
      {5, {1, 0, 0}},
      {10, {0.5f, 0.5f, 0}},
      {20, {0.25f, 0.5f, 0.25f}},
      {30, {1 / 6.0f, 1 / 3.0f, 0.5f}},
      {60, {1 / 6.0f, 1 / 3.0f, 0.5f}},  // deeper than the profile: the whole profile
  };
  const State s = soilfix::profile({{.thk = 5}, {.thk = 10}, {.thk = 15}});
  for (const Row& r : rows) {
    const LayerReal pf = PLACEMENT(s.soil(), r.depth);
    for (int32_t L = 1; L <= 3; ++L) EXPECT_NEAR(pf[L], r.pf[L - 1], 1e-6) << r.depth << " " << L;
  }
}

// The six fertiliser types, 100 kg N/ha at 10 cm into 5, 10, 15 cm layers.
TEST(FertApply, TypesSplitIntoUreaAmmoniumAndNitrate) {
  struct Row {
    int32_t type;
    float urea, nh4, no3;  // share of the amount
  };
  const Row rows[] = {{1, 1, 0, 0},       {2, 0, 0.5f, 0.5f}, {3, 0, 1, 0},
                      {4, 0, 0.5f, 0.5f}, {5, 0, 0, 1},       {6, 0.5f, 0.25f, 0.25f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    State s = soilfix::initialised({{.thk = 5}, {.thk = 10}, {.thk = 15}});
    soilfix::amounts(s, 1, 0, 0);
    soilfix::amounts(s, 2, 0, 0);
    soilfix::amounts(s, 3, 0, 0);
    s.run().CURDAY = 150;
    s.mgt.FERTDEP[150] = 10;
    s.mgt.FERTTYP[150] = r.type;
    s.nit().FNDAY = 100;
    APPLYFERT(s);
    for (int32_t L = 1; L <= 2; ++L) {  // half into each of the top two layers
      EXPECT_FLOAT_EQ(s.soil().UREA[L], 50 * r.urea) << L;
      EXPECT_FLOAT_EQ(s.soil().NH4[L], 50 * r.nh4) << L;
      EXPECT_FLOAT_EQ(s.soil().NO3[L], 50 * r.no3) << L;
    }
    EXPECT_EQ(soilfix::mineralN(s) - (s.soil().NO3[1] + s.soil().NH4[1] + s.soil().UREA[1]) -
                  (s.soil().NO3[2] + s.soil().NH4[2] + s.soil().UREA[2]),
              0.0);
    EXPECT_FLOAT_EQ(s.water().NCOST, 1 * 100 + 5);
    EXPECT_EQ(s.run().NCOUNT, 1);
    EXPECT_FLOAT_EQ(s.water().NAPPL, 100);
    EXPECT_EQ(s.run().UREADAY, r.type == 6 ? 171 : 0);
  }
}

// The stop names the FERT.P line of the day (when the schedule was read) and the type.
TEST(FertApply, UnknownTypeStopsWith40) {
  const struct {
    int32_t type, line;
    const char* message;
  } rows[] = {
      {0, 3, " FERT.P line 3: fertiliser type 0 of day 150 is not a type from 1 to 6"},
      {7, 12, " FERT.P line 12: fertiliser type 7 of day 150 is not a type from 1 to 6"},
      {-1, 0, " FERT.P: fertiliser type -1 of day 150 is not a type from 1 to 6"},
  };
  for (const auto& r : rows) {
    State s = soilfix::initialised({{}});
    s.run().CURDAY = 150;
    s.mgt.FERTTYP[150] = r.type;
    s.lines.FERT[150] = r.line;
    s.nit().FNDAY = 10;
    const auto stopped = soilfix::stopOf([&] { APPLYFERT(s); });
    ASSERT_TRUE(stopped.has_value()) << r.type;
    EXPECT_EQ(stopped->code, 40);
    EXPECT_EQ(stopped->lines, std::vector<std::string>{r.message});
  }
}

// The urea of type 6 turns to ammonium 21 days on, counted into the next year after its end.
TEST(FertApply, UreaConversionDayAcrossTheYearsEnd) {
  struct Row {
    int32_t day, ureaday;
  };
  const Row rows[] = {{100, 121}, {343, 364}, {344, 365}, {345, 1}, {350, 6}, {366, 22}};
  for (const Row& r : rows) {
    State s = soilfix::initialised({{}});
    s.run().CURDAY = r.day;
    s.mgt.FERTTYP[r.day] = 6;
    s.nit().FNDAY = 10;
    APPLYFERT(s);
    EXPECT_EQ(s.run().UREADAY, r.ureaday) << r.day;
  }
}

// Scheduled fertiliser is applied by the day's soil nitrogen step only when fertilising from
// the schedule.
TEST(FertApply, OnlyFromTheScheduleInScheduleMode) {
  for (const int32_t mode : {2, 5}) {
    State s = soilfix::initialised({{}});
    soilfix::noOrganicMatter(s);
    soilfix::amounts(s, 1, 0, 1);  // ammonium above its floor, too little to nitrify
    s.run().CURDAY = 150;
    s.mgt.FERTTYP[150] = 5;
    s.nit().FNDAY = 10;
    s.run().FERTMODE = mode;
    NTRANS(s);
    EXPECT_FLOAT_EQ(s.soil().NO3[1], mode == 2 ? 10.0f : 0.0f) << mode;
    EXPECT_EQ(s.run().NCOUNT, mode == 2 ? 1 : 0);
  }
}

// Automatic fertigation: the root zone's mineral nitrogen per metre of roots against NMML (60),
// refilled to NFACTOR (1.5) times NMML, as ammonium into the top layer.
TEST(AutoFert, RefillsTheRootZone) {
  struct Row {
    float rtd;
    std::array<float, 3> no3;  // layers of 10, 10, 20 cm
    float applied;
  };
  const Row rows[] = {
      {15, {4, 4, 50}, (90 - 40) * 0.15f},  // roots in the top two layers: 8 / 0.2 m
      {20, {4, 4, 50}, (90 - 40) * 0.20f},
      {30, {4, 4, 8}, (90 - 12 / 0.3f) * 0.30f},  // half of layer 3: 12 kg over 0.3 m
      {50, {4, 4, 8}, (90 - 16 / 0.5f) * 0.50f},  // roots below the profile
      {15, {6, 6, 0}, 0},                         // 60 kg/ha/m: enough
      {0, {0, 0, 0}, 0},                          // no roots: nothing to refill
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rtd);
    State s = soilfix::initialised({{.thk = 10}, {.thk = 10}, {.thk = 20}});
    for (int32_t L = 1; L <= 3; ++L) soilfix::amounts(s, L, r.no3[L - 1], 0);
    s.run().CURDAY = 180;
    s.crop().RTD = r.rtd;
    s.nit().FNDAY = 0;
    AUTOFERT(s);
    EXPECT_NEAR(s.soil().NH4[1], r.applied, 1e-4);
    EXPECT_NEAR(s.nit().FNDAY, r.applied, 1e-4);
    EXPECT_NEAR(s.mgt.FERTAUTO[180], r.applied, 1e-4);
    EXPECT_NEAR(s.water().NAPPL, r.applied, 1e-4);
    EXPECT_EQ(s.run().NCOUNT, r.applied > 0 ? 1 : 0);
    EXPECT_NEAR(s.water().NCOST, r.applied > 0 ? r.applied + 5 : 0, 1e-4);
  }
}

// The root zone counts the layers' net mineralisation with their nitrate and ammonium.
TEST(AutoFert, RootZoneCountsNetMineralisation) {
  State s = soilfix::initialised({{.thk = 10}, {.thk = 10}});
  soilfix::amounts(s, 1, 3, 1);
  soilfix::amounts(s, 2, 3, 1);
  s.soil().NETMIN[1] = 2;
  s.soil().NETMIN[2] = 2;  // 12 kg over 0.2 m: exactly NMML, nothing applied
  s.run().CURDAY = 180;
  s.crop().RTD = 10;
  AUTOFERT(s);
  EXPECT_EQ(s.run().NCOUNT, 0);
}

// The soil nitrogen step fertigates only in automatic mode and with a crop in the field.
TEST(AutoFert, OnlyInAutomaticModeWithACrop) {
  struct Row {
    int32_t mode, stage;
    bool applied;
  };
  const Row rows[] = {{5, 1, true}, {5, 4, true}, {5, 5, false}, {5, 7, false}, {2, 1, false}};
  for (const Row& r : rows) {
    State s = soilfix::initialised({{.thk = 10}, {.thk = 10}});
    s.run().CURDAY = 180;
    s.run().FERTMODE = r.mode;
    s.run().ISTAGE = r.stage;
    s.crop().RTD = 10;
    s.nit().FNDAY = 0;
    NTRANS(s);
    EXPECT_EQ(s.run().NCOUNT, r.applied ? 1 : 0) << r.mode << " " << r.stage;
    EXPECT_EQ(s.nit().FNDAY > 0, r.applied) << r.mode << " " << r.stage;
  }
}

}  // namespace
}  // namespace tv
