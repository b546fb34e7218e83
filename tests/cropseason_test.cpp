// Whole seasons of the crop steps alone on the test field, in weathers and soils that
// stress the crop: every day every organ stays finite and non-negative, and the crop passes
// its stages in order.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "crop_fixture.h"
#include "model/crop.h"

namespace tv {
namespace {

using fixture::CropField;

struct Season {
  std::vector<int32_t> stages;  // stage after each stage change
  std::vector<int32_t> days;    // day of each stage change
  int32_t days_run = 0;
};

// Runs the crop day by day until the season ends; the roots of the emerged crop fill the
// top three layers (the root growth step is not part of this test).
Season runSeason(CropField& f, const std::function<void(CropField&)>& eachDay = {}) {
  Season out;
  State& s = f.s;
  for (int i = 0; i < 400 && s.run().SEASONEND == 0; ++i) {
    if (eachDay) eachDay(f);
    const int32_t day = s.run().CURDAY;
    DEVELOP(s);
    if (s.run().STAGECHG == 1) {
      STAGEINIT(s);
      out.stages.push_back(s.run().ISTAGE);
      out.days.push_back(day);
    }
    if (s.crop().DROOTWT > 0)
      for (int L = 1; L <= 3; ++L) s.soil().RLV[L] = std::max(s.soil().RLV[L], 0.5f);
    GROWCROP(s);
    s.run().STAGECHG = 0;
    s.run().CURDAY = s.run().CURDAY >= 365 ? 1 : s.run().CURDAY + 1;
    ++out.days_run;

    const Crop& c = s.crop();
    const std::pair<const char*, float> values[] = {
        {"LEAFWT", c.LEAFWT},     {"STEMWT", c.STEMWT},     {"ROOTWT", c.ROOTWT},
        {"TUBRWT", c.TUBRWT},     {"LEAFAREA", c.LEAFAREA}, {"DEADAREA", c.DEADAREA},
        {"LAI", c.LAI},           {"LEAFN", c.LEAFN},       {"STEMN", c.STEMN},
        {"ROOTN", c.ROOTN},       {"TUBERN", c.TUBERN},     {"SEED", s.crop().SEED_WEIGHT},
        {"BIOMSS", c.BIOMSS},     {"SENESCED", c.SENESCED}, {"TRNU", c.TRNU},
        {"NO3TAKEN", c.NO3TAKEN}, {"NH4TAKEN", c.NH4TAKEN},
    };
    for (const auto& [name, v] : values) {
      EXPECT_TRUE(std::isfinite(v)) << name << " on day " << day;
      EXPECT_GE(v, 0) << name << " on day " << day;
    }
    EXPECT_TRUE(std::isfinite(c.TINDSUM + c.DEVINDEX + c.CARBO + c.NDEMAND + c.NSUPPLY));
    for (int L = 1; L <= 5; ++L) {
      EXPECT_GE(s.soil().NO3[L], 0) << "NO3 " << L << " on day " << day;
      EXPECT_GE(s.soil().NH4[L], 0) << "NH4 " << L << " on day " << day;
    }
  }
  return out;
}

TEST(CropSeason, AWellFedCropPassesEveryStage) {
  CropField f;
  const Season r = runSeason(f);
  EXPECT_EQ(r.stages, (std::vector<int32_t>{6, 7, 1, 2, 3, 4}));
  EXPECT_EQ(r.days.front(), 120);  // planted on the sowing day
  EXPECT_EQ(r.days.back(), 250);   // matured on the observed maturity day
  EXPECT_EQ(f.s.run().SEASONEND, 1);
  EXPECT_GT(f.s.crop().MAXLAI, 2);
  EXPECT_GT(f.s.crop().TUBRWT, 100);
  EXPECT_EQ(f.s.crop().TUBINITDAY, r.days[3]);
}

struct Scenario {
  const char* what;
  std::function<void(CropField&)> setup;
  std::function<void(CropField&)> eachDay;
};

TEST(CropSeason, StressedCropsStayPhysical) {
  const Scenario scenarios[] = {
      {"soil without mineral nitrogen",
       [](CropField& f) {
         for (int L = 1; L <= 5; ++L) {
           f.s.soil().NO3[L] = f.s.soil().NO3MIN[L];
           f.s.soil().NH4[L] = 0;
         }
       },
       {}},
      {"dry season",
       {},
       [](CropField& f) {
         f.s.crop().WDF1 = 0.3f;
         f.s.crop().WDF2 = 0.1f;
       }},
      {"late frosts",
       [](CropField& f) {
         for (int d = 140; d <= 200; d += 7) f.weather(d, 15, 8, -4);
       },
       {}},
      {"hot summer",
       [](CropField& f) {
         for (int d = 1; d <= 365; ++d) f.weather(d, 28, 38, 22);
       },
       {}},
      {"cold summer",
       [](CropField& f) {
         for (int d = 1; d <= 365; ++d) f.weather(d, 12, 13, 3);
       },
       {}},
      {"sprouted seed, forced emergence, small seed",
       [](CropField& f) {
         f.s.crop().SPROUT_LENGTH = 15;
         f.s.trt.EMERGENCE_DAY = 128;
         f.s.crop().SEED_WEIGHT = 3;
       },
       {}},
      {"deep seed in the last layer, late maturity",
       [](CropField& f) {
         f.s.trt.SEED_DEPTH = 85;
         f.s.mgt.OBSMAT = 900;
       },
       {}},
      {"dense stand, no tuber demand",
       [](CropField& f) {
         f.s.trt.PLANTS = 12;
         f.s.gen.TUBER_DEMAND = 0;
         SEASINIT(f.s);
       },
       {}},
  };
  for (const Scenario& sc : scenarios) {
    SCOPED_TRACE(sc.what);
    CropField f;
    if (sc.setup) sc.setup(f);
    const Season r = runSeason(f, sc.eachDay);
    EXPECT_EQ(f.s.run().SEASONEND, 1);
    ASSERT_GE(r.stages.size(), 3u);
    // Stages in order: planting to 6 (or 7 for a sprouted seed), then 7, 1, 2, 3 and 4; an
    // end in stage 2 goes straight to 4, an end in stage 1 clears the crop (5).
    const std::set<std::pair<int32_t, int32_t>> next = {{5, 6}, {5, 7}, {6, 7}, {7, 1}, {1, 2},
                                                        {1, 5}, {2, 3}, {2, 4}, {3, 4}};
    int32_t from = 5;
    for (int32_t st : r.stages) {
      EXPECT_TRUE(next.count({from, st})) << from << " to " << st;
      from = st;
    }
    EXPECT_TRUE(from == 4 || from == 5) << from;
  }
}

TEST(CropSeason, ASeasonAcrossTheNewYear) {
  // A southern crop planted in late October, observed to mature on day 60 of the new year
  // (given as 365 + 60).
  CropField f;
  f.s.wth().LATITUDE = -35;
  f.s.trt.INIT_DAY = 290;
  f.s.trt.SOWING_DAY = 300;
  f.s.mgt.OBSMAT = 425;
  SEASINIT(f.s);
  DAYLIGHTS(f.s);
  f.s.run().CURDAY = 290;
  const Season r = runSeason(f);
  EXPECT_EQ(r.stages, (std::vector<int32_t>{6, 7, 1, 2, 3, 4}));
  EXPECT_EQ(r.days.back(), 60);
}

}  // namespace
}  // namespace tv
