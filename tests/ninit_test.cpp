// Soil nitrogen, organic matter and soil temperature initialisation.
#include <fenv.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "model/nitrogen.h"
#include "tests/soil_fixture.h"

namespace tv {
namespace {

using soilfix::LayerData;

TEST(Ninit, AmountsHumusAndConversionFactorPerLayer) {
  // 10 cm at 1.3 g/cm3 holds 1.3 kg/ha per mg/kg; a bulk density of 0 reads as 1.2.
  State s = soilfix::initialised({{.thk = 10, .bd = 1.3f, .oc = 1, .no3ppm = 10, .nh4ppm = 2},
                                  {.thk = 20, .bd = 0, .oc = 0.5f, .no3ppm = 5}});
  const Soil& so = s.soil();
  struct Row {
    int32_t L;
    float mass, no3, nh4, humus, humusn, laymid;
  };
  const Row rows[] = {
      {1, 1.3f, 13.0f, 2.6f, 32500.0f, 1300.0f - 15.6f, 50.0f},
      {2, 2.4f, 12.0f, 0.0f, 30000.0f, 1200.0f - 12.0f, 200.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.L);
    EXPECT_FLOAT_EQ(so.NO3MIN[r.L], r.mass);
    EXPECT_FLOAT_EQ(so.PPMFAC[r.L], 1.0f / r.mass);
    EXPECT_NEAR(so.NO3[r.L], r.no3, 1e-4);
    EXPECT_NEAR(so.NH4[r.L], r.nh4, 1e-5);
    EXPECT_FLOAT_EQ(so.HUMUS[r.L], r.humus);
    EXPECT_NEAR(so.HUMUSN[r.L], r.humusn, 1e-3);
    EXPECT_FLOAT_EQ(so.LAYMID[r.L], r.laymid);
    EXPECT_EQ(so.UREA[r.L], 0.0f);
  }
  EXPECT_FLOAT_EQ(so.BULKDEN[2], 1.2f);
}

TEST(Ninit, MissingPhAndMineralisationFactorTakeTheirDefaults) {
  State s = soilfix::profile({{.ph = 0}});
  s.soil().MINFAC = 0;
  s.run().UREADAY = 77;
  NINIT(s);
  EXPECT_EQ(s.soil().PH[1], 7.0f);
  EXPECT_EQ(s.soil().MINFAC, 1.0f);
  EXPECT_FLOAT_EQ(s.soil().HUMRATE, 0.000083f);
  EXPECT_EQ(s.run().UREADAY, 0);

  State t = soilfix::profile({{}});
  t.soil().MINFAC = 2;
  NINIT(t);
  EXPECT_FLOAT_EQ(t.soil().HUMRATE, 0.000166f);
}

// Crop residue over layers of 10, 10 and 20 cm, spread evenly down to the incorporation depth.
TEST(Ninit, CropResidueSpreadOverTheIncorporationDepth) {
  struct Row {
    float resdepth;
    std::array<float, 3> om;  // kg/ha per layer
  };
  const Row
      rows[] =
          {
              {0, {1000, 0, 0}},     {5, {1000, 0, 0}},     {10, {1000, 0, 0}},
              {20, {500, 500, 0}},   {25, {400, 400, 200}}, {40, {250, 250, 500}},
              {80, {250, 250, 500}},  // deeper than the profile: the whole profile, nothing lost
          };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.resdepth);
    State s = soilfix::profile({{.thk = 10}, {.thk = 10}, {.thk = 20}});
    s.mgt.RESIDUE = 1000;
    s.mgt.RESDEPTH = r.resdepth;
    s.mgt.RESCN = 40;
    NINIT(s);
    for (int32_t L = 1; L <= 3; ++L) {
      const float om = r.om[L - 1];
      EXPECT_NEAR(s.soil().FRESHOM[L], om, 1e-3) << L;
      EXPECT_NEAR(s.soil().FRESHN[L], om * 0.4f / 40.0f, 1e-4) << L;
      EXPECT_NEAR(s.soil().FRESHPOOL[L][1], 0.2f * om, 1e-3) << L;
      EXPECT_NEAR(s.soil().FRESHPOOL[L][2], 0.7f * om, 1e-3) << L;
      EXPECT_NEAR(s.soil().FRESHPOOL[L][3], 0.1f * om, 1e-3) << L;
    }
  }
}

// An incorporation depth of 0 is a legal input that leaves all residue in the top layer; it
// must not divide by the depth (a division by zero is trapped here where the build keeps it,
// and found by the sanitizer build's float-divide-by-zero check).
TEST(Ninit, ResidueLeftOnTheSurfaceIsNotDividedByItsDepth) {
  State s = soilfix::profile({{.thk = 10}, {.thk = 10}, {.thk = 20}});
  s.mgt.RESIDUE = 1000;
  s.mgt.RESDEPTH = 0;
  s.mgt.RESCN = 40;
  std::feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(FE_DIVBYZERO);
  NINIT(s);
  fedisableexcept(FE_DIVBYZERO);
  EXPECT_EQ(s.soil().FRESHOM[1], 1000.0f);
  EXPECT_EQ(s.soil().FRESHOM[2], 0.0f);
}

// Root residue weighted by exp(-3 D / profile depth) of each layer's bottom D; its nitrogen from
// the root C:N, else ROOTRES / RESCN, else none.
TEST(Ninit, RootResidueWeightedTowardsTheSurface) {
  struct Row {
    float rootrescn, rescn, rootN;
  };
  const Row rows[] = {
      {20, 40, 1000 * 0.4f / 20},  // root C:N given
      {0, 40, 1000.0f / 40},       // not given: ROOTRES / RESCN
      {0, 0, 0},                   // neither given: no nitrogen
  };
  const std::array<float, 3> share = {0.6338076f, 0.2993895f, 0.0668028f};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rootrescn + 100 * r.rescn);
    State s = soilfix::profile({{.thk = 10}, {.thk = 10}, {.thk = 20}});
    s.mgt.ROOTRES = 1000;
    s.mgt.ROOTRESCN = r.rootrescn;
    s.mgt.RESCN = r.rescn;
    NINIT(s);
    for (int32_t L = 1; L <= 3; ++L) {
      EXPECT_NEAR(s.soil().FRESHOM[L], 1000 * share[L - 1], 1e-3) << L;
      EXPECT_NEAR(s.soil().FRESHN[L], r.rootN * share[L - 1], 1e-5) << L;
    }
  }
}

// A residue C:N of 0 leaves the residue nitrogen undefined: the residue brings none, and no
// value becomes infinite or undefined.
TEST(Ninit, ResidueWithoutCarbonToNitrogenRatioBringsNoNitrogen) {
  State s = soilfix::profile({{.thk = 10}, {.thk = 30}});
  s.mgt.RESIDUE = 2000;
  s.mgt.RESDEPTH = 20;
  s.mgt.ROOTRES = 500;
  NINIT(s);
  for (int32_t L = 1; L <= 2; ++L) {
    EXPECT_EQ(s.soil().FRESHN[L], 0.0f) << L;
    EXPECT_TRUE(std::isfinite(s.soil().FRESHOM[L])) << L;
  }
  EXPECT_NEAR(s.soil().FRESHOM[1] + s.soil().FRESHOM[2], 2500.0f, 1e-2);
}

TEST(Ninit, NitrificationLimitFromThePh) {
  struct Row {
    float ph, phmax;
  };
  const Row rows[] = {{7.5f, 1}, {5.25f, 0.5f}, {8.5f, 0.5f},   {6, 1},
                      {8, 1},    {4.5f, 0},     {4, -1.0f / 3}, {14, -5}};
  for (const Row& r : rows) {
    State s = soilfix::initialised({{.ph = r.ph}});
    EXPECT_NEAR(s.soil().NITPHMAX[1], r.phmax, 1e-6) << r.ph;
    EXPECT_EQ(s.soil().NITCAP[1], 0.1f);
  }
}

TEST(Ninit, PreviousNitrificationFactorsFromWaterAndTemperature) {
  struct Row {
    float sw, temp, wfprev, tfprev;
  };
  const Row rows[] = {
      {0.35f, 20, 0.5f, 400 * 0.0009766f},        // wetter than DUL: 1 - (SW-DUL)/(SAT-DUL)
      {0.3f, 10, 0.2f / 0.3f, 100 * 0.0009766f},  // (SW - LL) / DUL
      {0.1f, 5, 0, 25 * 0.0009766f},
      {0.2f, 4.9f, 0.1f / 0.3f, 0},  // below 5 C
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.sw);
    State s = soilfix::initialised({{.ll = 0.1f, .dul = 0.3f, .sat = 0.4f, .sw = r.sw}}, r.temp);
    EXPECT_NEAR(s.soil().NITWFPREV[1], r.wfprev, 1e-6);
    EXPECT_NEAR(s.soil().NITTFPREV[1], r.tfprev, 1e-5);
  }
}

TEST(Ninit, WarmestDayAndDampingOfTheTemperatureWave) {
  struct Row {
    float latitude, bd;
    int32_t hotday;
    float dampmax, dampb;
  };
  const Row rows[] = {
      {45, 1.3f, 200, 2852.1708f, -1.7412276f},
      {-30, 1.3f, 20, 2852.1708f, -1.7412276f},
      {0, 0, 200, 2501.1871f, -1.6099126f},  // bulk density 0 reads as 1.2
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.latitude);
    State s = soilfix::profile({{.bd = r.bd}, {.bd = r.bd}});
    s.wth().LATITUDE = r.latitude;
    NINIT(s);
    EXPECT_EQ(s.soil().HOTDAY, r.hotday);
    EXPECT_NEAR(s.soil().DAMPMAX, r.dampmax, 2e-3);
    EXPECT_NEAR(s.soil().DAMPB, r.dampb, 1e-6);
  }
}

// The surface memory starts from the first day's weather, then the daily soil temperature
// step runs once for that day.
TEST(Ninit, StartingSoilTemperatureProfile) {
  State s = soilfix::profile({{.thk = 10}, {.thk = 10}, {.thk = 20}});
  s.soil().SOILALB = 0.1f;
  s.soil().TAIRAV = -9;  // taken from the first day
  s.soil().TAIRAMP = 12;
  s.trt.INIT_DAY = 120;
  s.wth().TEMPX[120] = 30;
  s.wth().TEMPN[120] = 10;
  s.wth().SOLAR[120] = 33.5f;
  NINIT(s);
  const Soil& so = s.soil();
  EXPECT_EQ(s.water().ALBEDO, 0.1f);
  EXPECT_EQ(so.TAIRAV, 20.0f);
  // Start 27 C = ((30 - 20) * 1 + 20) * 0.9 in all five days; the day's step puts 29.7 first.
  const std::array<float, 6> hist = {0, 29.7f, 27, 27, 27, 27};
  for (int k = 1; k <= 5; ++k) EXPECT_NEAR(so.TSURFHIST[k], hist[k], 1e-5) << k;
  EXPECT_NEAR(so.TSURFSUM, 137.7f, 1e-4);
  // A dry profile damps over 500 mm: 20 + 7.54 exp(-LAYMID / 500).
  const std::array<float, 4> soilt = {0, 26.822474f, 25.585769f, 24.138040f};
  for (int32_t L = 1; L <= 3; ++L) EXPECT_NEAR(so.SOILT[L], soilt[L], 1e-4) << L;
}

}  // namespace
}  // namespace tv
