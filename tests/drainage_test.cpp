#include <gtest/gtest.h>

#include "model/water.h"
#include "water_fixture.h"

namespace {

// SWCON 0.5; layers 10, 20, 30 cm; DUL 0.30, 0.32, 0.34; SAT 0.45.
struct CascadeRow {
  const char* what;
  float sw1;  // layers 2 and 3 at DUL
  float watin, infilt;
  int32_t drainsw;
  float sw[4];  // after
  float drain;  // mm
  int32_t drainswAfter;
};

TEST(Drainage, CascadeThroughTheLayers) {
  const float d1 = 0.30f;
  const CascadeRow rows[] = {
      {"dry day, switch off", 0.35f, 0, 0, 0, {0, 0.35f, 0.32f, 0.34f}, 0, 0},
      {"at DUL with the switch on", d1, 0, 0, 1, {0, d1, 0.32f, 0.34f}, 0, 0},
      // Within 0.003 of DUL: holds its water.
      {"just inside the margin", d1 + 0.0029f, 0, 0, 1, {0, d1 + 0.0029f, 0.32f, 0.34f}, 0, 0},
      // At the margin: drains half of 0.003 x 10 cm; layer 2 takes it below its own margin.
      {"at the margin", d1 + 0.003f, 0, 0, 1, {0, d1 + 0.0015f, 0.32075f, 0.34f}, 0, 1},
      // 10 mm in: each layer fills and drains half its surplus to the next.
      {"10 mm infiltrated", d1, 10, 10, 0, {0, 0.35f, 0.3325f, 0.3441667f}, 1.25f, 1},
      // 20 mm on a layer with 5 mm of pore space: it overflows, stands at SAT less a day's
      // drainage of (SAT - DUL) x SWCON, and passes the surplus down the same day.
      {"overflow", 0.40f, 20, 20, 0, {0, 0.375f, 0.37625f, 0.35875f}, 5.625f, 1},
      // All of it ran off: the cascade still runs (the switch goes on) but nothing enters.
      {"input all run off", d1, 5, 0, 0, {0, d1, 0.32f, 0.34f}, 0, 0},
  };
  for (const auto& r : rows) {
    tv::State s = wfix::loam();
    s.soil().SW[1] = r.sw1;
    s.water().WATIN = r.watin;
    s.water().INFILT = r.infilt;
    s.run().DRAINSW = r.drainsw;
    const double before = wfix::profileMM(s);
    tv::DRAINAGE(s);
    for (int L = 1; L <= 3; ++L) EXPECT_NEAR(s.soil().SW[L], r.sw[L], 1e-6) << r.what << " " << L;
    EXPECT_NEAR(s.water().DRAIN, r.drain, 1e-4) << r.what;
    EXPECT_EQ(s.run().DRAINSW, r.drainswAfter) << r.what;
    EXPECT_EQ(s.water().INFILREP, r.watin != 0 ? r.infilt : 0.0f) << r.what;
    EXPECT_NEAR(wfix::profileMM(s) - before, r.infilt - s.water().DRAIN, 1e-3) << r.what;
  }
}

// Drainage goes on over the following dry days while a layer still drained the day before,
// and stops on the day no layer holds water 0.003 above DUL.
TEST(Drainage, SwitchCarriesOverUntilNothingDrains) {
  tv::State s = wfix::loam();
  s.soil().SW[3] = 0.36f;
  s.run().DRAINSW = 1;
  s.soil().DRAINFLUX[1] = 0.7f;  // yesterday's, not water of today
  int days = 0;
  float total = 0;
  while (s.run().DRAINSW == 1 && days < 50) {
    tv::DRAINAGE(s);
    total += s.water().DRAIN;
    ++days;
  }
  // Layer 3 halves its surplus each day: 0.02, 0.01, 0.005, 0.0025 (below the margin).
  EXPECT_EQ(days, 4);
  EXPECT_NEAR(s.soil().SW[3], 0.3425f, 1e-6);
  EXPECT_NEAR(total, (0.36f - 0.3425f) * 300, 1e-3);
  EXPECT_EQ(s.soil().SW[1], 0.30f);
}

}  // namespace
