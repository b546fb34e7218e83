#include <gtest/gtest.h>

#include "common/stop.h"
#include "model/water.h"
#include "water_fixture.h"

namespace {

// A crop in the field on day 150: efficiency 0.8, price 0.5 per mm, 3 per application,
// automatic threshold IMML 0.125 refilled to 1.5 x IMML, 4 mm of rain.
tv::State field() {
  tv::State s = wfix::loam();
  s.run().ISTAGE = 1;
  s.run().IEFF = 0.8f;
  s.rk.EFFIRR = 0.8f;
  s.rk.IPLABOR = 3;
  s.rk.IMML = 0.125f;
  s.rk.IFACTOR = 1.5f;
  s.rk.MAXIRR = 100;
  s.mgt.WPRICE[150] = 0.5f;
  s.wth().RAINDAY[150] = 4;
  s.water().ET = 3;  // yesterday's
  return s;
}

struct IrrRow {
  const char* what;
  int32_t mode, stage;
  float sched;   // IRRSCHED(150)
  float rtd;     // rooting depth, cm (top two layers: 30 cm)
  float avail;   // RZSW - RZLL, cm
  float maxirr;  // MAXIRR
  float gross, watin, cost;
  int32_t count, flag;
};

TEST(Irrigate, ScheduleAndAutomaticAmountsCostsAndCounts) {
  const IrrRow rows[] = {
      {"scheduled 25 mm", 2, 1, 25, 40, 0, 100, 25, 24, 15.5f, 1, 1},
      {"no schedule today", 2, 1, 0, 40, 0, 100, 0, 4, 0, 0, 0},
      {"schedule before emergence", 2, 5, 25, 40, 0, 100, 25, 24, 15.5f, 1, 1},
      // AVW = 2.5/40 = 0.0625: ((0.1875 - 0.0625) x 40 x 10 + ET 3) / 0.8 = 66.25 mm
      {"automatic, roots below two layers", 5, 1, 25, 40, 2.5f, 100, 66.25f, 57, 36.125f, 1, 1},
      {"automatic, cut to MAXIRR", 5, 1, 0, 40, 2.5f, 30, 30, 28, 18, 1, 1},
      // AVW = 1.875/30 = 0.0625 over the top two layers: (0.125 x 30 x 10) / 0.8, no ET term
      {"automatic, shallow roots", 5, 1, 0, 20, 1.875f, 100, 46.875f, 41.5f, 26.4375f, 1, 1},
      {"automatic, AVW = IMML", 5, 1, 0, 40, 5, 100, 0, 4, 0, 0, 0},
      {"automatic before emergence", 5, 7, 0, 40, 0, 100, 0, 4, 0, 0, 0},
      {"no irrigation mode", 0, 1, 25, 40, 0, 100, 0, 4, 0, 0, 0},
  };
  for (const auto& r : rows) {
    tv::State s = field();
    s.run().IRRMODE = r.mode;
    s.run().ISTAGE = r.stage;
    s.mgt.IRRSCHED[150] = r.sched;
    s.mgt.IRRAUTO[150] = 99;  // a stale value: automatic mode overwrites it
    s.crop().RTD = r.rtd;
    s.water().RZLL = 4;
    s.water().RZSW = 4 + r.avail;
    s.rk.MAXIRR = r.maxirr;
    s.water().IRRTOT = 10;
    s.water().WATCOST = 1;
    s.run().IRRCOUNT = 2;
    tv::IRRIGATE(s, 1);
    EXPECT_NEAR(s.water().IRRTOT, 10 + r.gross, 1e-4) << r.what;
    EXPECT_NEAR(s.water().WATIN, r.watin, 1e-4) << r.what;
    EXPECT_NEAR(s.water().WATCOST, 1 + r.cost, 1e-4) << r.what;
    EXPECT_EQ(s.run().IRRCOUNT, 2 + r.count) << r.what;
    EXPECT_EQ(s.water().IRRFLAG, r.flag) << r.what;
    if (r.mode == 5 && r.stage < 5) {
      EXPECT_NEAR(s.mgt.IRRAUTO[150], r.gross, 1e-4) << r.what;
    }
  }
}

struct RecordRow {
  int32_t mode, field;
  float irrday;
};

// The record shows what today's decision used: the schedule or the automatic amount.
TEST(IrrRecord, ShowsTheIrrigationDecidedToday) {
  const RecordRow rows[] = {
      {2, 1, 25}, {5, 1, 40},             // automatic mode: the automatic amount, not the schedule
      {2, 2, 25}, {5, 2, 40}, {0, 1, 0},  // no irrigation mode: nothing decided
  };
  for (const auto& r : rows) {
    tv::State s = field();
    s.run().IRRMODE = r.mode;
    s.mgt.IRRSCHED[150] = 25;
    s.mgt.IRRAUTO[150] = 40;
    tv::IRRRECORD(s, r.field);
    EXPECT_EQ(s.water().IRRDAY, r.irrday) << r.mode << " " << r.field;
  }
}

TEST(IrrRecord, LaterSubFieldWithoutAnIrrigationModeStops277) {
  tv::State s = field();
  s.run().IRRMODE = 3;
  try {
    tv::IRRRECORD(s, 2);
    FAIL() << "no stop";
  } catch (const tv::ProgramStop& e) {
    EXPECT_EQ(e.code, 277);
    EXPECT_EQ(e.lines, std::vector<std::string>{" Irrigation of sub-field 2 on day 150: the "
                                                "irrigation mode 3 is neither the schedule (2) "
                                                "nor automatic irrigation (5)"});
    EXPECT_EQ(e.status, 277 % 256);
  }
}

// A day of automatic irrigation then rain: the automatic amount is in the record the same day.
TEST(IrrRecord, AutomaticDayRecordsTheAutomaticAmount) {
  tv::State s = field();
  s.run().IRRMODE = 5;
  s.crop().RTD = 40;
  s.water().RZLL = 4;
  s.water().RZSW = 6.5f;
  tv::IRRIGATE(s, 1);
  tv::IRRRECORD(s, 1);
  EXPECT_NEAR(s.water().IRRDAY, 66.25f, 1e-4);
}

}  // namespace

namespace {

// The fixture loam holds 0.20 cm/cm of available water in each layer; the second layer is
// made the wettest, 0.35 - 0.12 = 0.23 cm/cm.
struct ThresholdRow {
  const char* what;
  int32_t iirr, forecast;
  float imml;
  bool warns;
};

TEST(AutoIrrigation, WarnsWhenTheThresholdIsAboveEveryLayersAvailableWater) {
  const ThresholdRow rows[] = {
      {"automatic, 0.5 above 0.23", 5, 0, 0.5f, true},
      {"automatic, 0.08 below", 5, 0, 0.08f, false},
      {"automatic, 0.22 just below", 5, 0, 0.22f, false},
      {"schedule, 0.5 never warns", 2, 0, 0.5f, false},
      {"automatic from a forecast day, 0.5", 2, 200, 0.5f, true},
  };
  for (const auto& r : rows) {
    tv::State s = wfix::loam();
    s.soil().DUL[2] = 0.35f;
    s.ik.IIRR = r.iirr;
    s.ik.FORECAST = r.forecast;
    s.rk.IMML = r.imml;
    s.rk.MAXIRR = 40;
    const std::string w = tv::unreachableThresholdWarning(s);
    if (r.warns)
      EXPECT_EQ(w,
                " Warning: IMML = 0.500 cm/cm is above the largest available water (DUL - LL) of "
                "any layer, 0.230 cm/cm: the threshold can never be met and every day will be "
                "irrigated with MAXIRR =  40.0 mm.")
          << r.what;
    else
      EXPECT_EQ(w, "") << r.what;
  }
}

}  // namespace
