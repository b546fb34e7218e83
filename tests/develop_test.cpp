#include <gtest/gtest.h>

#include <cmath>

#include "common/program.h"
#include "crop_fixture.h"
#include "model/crop.h"
#include "model/daily.h"

namespace tv {
namespace {

using fixture::CropField;

TEST(Develop, RateAtTheCardinalTemperatures) {
  struct Case {
    float T, rate;
  } cases[] = {{-3, 0},
               {5, 0},
               {10, 0.46296f},
               {14, 0.83333f},
               {15.5f, 0.91667f},
               {17, 1},
               {18.5f, 0.91667f},
               {20, 0.83333f},
               {27.5f, 0.41667f},
               {35, 0},
               {40, 0}};
  for (const Case& k : cases) EXPECT_NEAR(devRate(k.T), k.rate, 0.00001f) << k.T;
}

TEST(Develop, MaximumTemperatureFactor) {
  struct Case {
    float TEMPX, factor;
  } cases[] = {{20, 1}, {33, 1}, {40, 0.58824f}, {49, 0.05882f}, {50, 0}, {55, 0}};
  for (const Case& k : cases) EXPECT_NEAR(maxTempFactor(k.TEMPX), k.factor, 0.00001f) << k.TEMPX;
}

TEST(Develop, DiurnalRangeFactor) {
  struct Case {
    float R, factor;
  } cases[] = {{0, 1}, {10, 1}, {15, 1.168f}, {20, 1.334f}, {25, 1.5f}, {30, 1.5f}};
  for (const Case& k : cases) EXPECT_NEAR(rangeFactor(k.R), k.factor, 0.00001f) << k.R;
}

TEST(Develop, ThermalTimeOfTheDay) {
  // An even day gives the rate of its one temperature; a wide range multiplies the day's
  // thermal time, a hot maximum lowers it.
  struct Case {
    float tx, tn, dtt, tmean;
  } cases[] = {
      {17, 17, 1, 17},
      {10, 10, 0.46296f, 10},
      {20, 10, 0.77580f, 15.0995f},  // range 10: factor 1
      {30, 0, 0.58889f, 15.2985f},   // range 30: 1.5 x 0.39259
      {40, 26, 0.11800f, 33.1393f},  // maximum 40: 0.588, range 14: 1.1348
      {52, 20, 0, 36.3184f},         // maximum at or above 50: no development
  };
  for (const Case& k : cases) {
    CropField f;
    f.emergedCrop(1);
    f.weather(180, 20, k.tx, k.tn);
    const float cumdtt = f.s.crop().CUMDTT, cdtt = f.s.crop().CDTT;
    DEVELOP(f.s);
    EXPECT_NEAR(f.s.crop().DTT, k.dtt, 0.0001f) << k.tx << " " << k.tn;
    EXPECT_NEAR(f.s.crop().TMEAN, k.tmean, 0.001f) << k.tx << " " << k.tn;
    EXPECT_FLOAT_EQ(f.s.crop().CUMDTT, cumdtt + f.s.crop().DTT);
    EXPECT_FLOAT_EQ(f.s.crop().CDTT, cdtt + f.s.crop().DTT);
  }
}

TEST(Develop, SoilThermalIndexBeforeEmergence) {
  struct Case {
    int32_t stage;
    float soilt, daystt;
  } cases[] = {{5, 22, 1}, {6, 13.5f, 0.50000f}, {7, 30.5f, 0.50000f}, {7, 5, 0}, {6, 40, 0}};
  for (const Case& k : cases) {
    CropField f;
    f.s.run().ISTAGE = k.stage;
    f.s.run().CURDAY = 150;
    f.s.soil().SOILT[1] = k.soilt;
    f.s.crop().CUMSTT = 2;
    DEVELOP(f.s);
    EXPECT_NEAR(f.s.crop().DAYSTT, k.daystt, 0.0001f) << k.soilt;
    EXPECT_NEAR(f.s.crop().CUMSTT, 2 + k.daystt, 0.0001f);
    EXPECT_EQ(f.s.crop().DTT, 0);
    EXPECT_EQ(f.s.crop().TMEAN, 0);
  }
}

// A day whose tuber induction is exactly A1: mean temperature 15 C, no canopy, no
// radiation, a range of 10 C with A5 = 0, a photoperiod above 18 h and leaf nitrogen at its
// optimum.
void evenInduction(CropField& f, float I) {
  f.emergedCrop(1);
  f.s.gen.A1 = I;
  f.s.gen.A5 = 0;
  f.weather(180, 0, 20, 10);
  f.s.wth().PHOTOPER[180] = 19;
  f.s.crop().LAI = 0;
  f.s.crop().LEAFNC = f.s.crop().OptLfN;
}

TEST(Develop, TuberInductionSum) {
  struct Case {
    float before, I, after, tubind;
  } cases[] = {
      {0, 30, 30, 0},               // a fresh sum
      {100, 30, 115, 0},            // 0.85 of yesterday's sum plus today's induction
      {220, 100, 235, 0.13333f},    // from below 225 never past 235 in one day
      {240, 60, 242.8f, 0.23733f},  // above 225: 0.97 of the sum plus a sixth of the induction
      {230, 60, 235, 0.13333f},     // decayed below 225 (223.1): the whole induction, capped
      {299.9f, 60, 300.903f, 1},    // the last update
      {300, 60, 300, 0.5f},         // at 300 the sum is no longer updated: TUBIND stays
  };
  for (const Case& k : cases) {
    CropField f;
    evenInduction(f, k.I);
    f.s.crop().TINDSUM = k.before;
    f.s.crop().TUBIND = 0.5f;
    DEVELOP(f.s);
    EXPECT_NEAR(f.s.crop().TINDSUM, k.after, 0.001f) << k.before;
    EXPECT_NEAR(f.s.crop().TUBIND, k.tubind, 0.0001f) << k.before;
  }
}

TEST(Develop, TuberInductionFactors) {
  // From an empty sum the day's induction is the new sum. A1 = 20, A2 = 1.
  struct Case {
    const char* what;
    float tx, tn, solar, lai, photoper, leafnc, induction;
  } cases[] = {
      {"mean 15 C gives A1", 20, 10, 0, 0, 19, 0.08f, 20},
      {"mean 10 C", 15, 5, 0, 0, 19, 0.08f, 15},
      {"mean 0 C", 5, -5, 0, 0, 19, 0.08f, 0},
      {"mean 40 C", 45, 35, 0, 0, 19, 0.08f, 0},
      {"mean 36 C: below zero", 41, 31, 0, 0, 19, 0.08f, -1},
      {"range 20 C, A5 0.5", 25, 5, 0, 0, 19, 0.08f, 20 * 1.4f},
      {"range 30 C, A6 1.5", 30, 0, 0, 0, 19, 0.08f, 20 * 1.5f},
      {"radiation: SOLAR/DAYLENGTH 1, A4 2", 20, 10, 16, 0, 19, 0.08f, 20 * 1.5f},
      {"canopy: 7500 cm2/plant, A3 10", 20, 10, 0, 3, 19, 0.08f, 20 * 5},
      {"small canopy: at least 1", 20, 10, 0, 0.001f, 19, 0.08f, 20},
      {"photoperiod 12 h: A8 1.5", 20, 10, 0, 0, 12, 0.08f, 30},
      {"photoperiod 15 h: A7 0.5", 20, 10, 0, 0, 15, 0.08f, 20 * 1.25f},
      {"leaf N at the minimum: A10 1.2", 20, 10, 0, 0, 19, 0.07f, 24},
      {"leaf N half-way down", 20, 10, 0, 0, 19, 0.075f, 22},
      {"leaf N half-way up", 20, 10, 0, 0, 19, 0.085f, 18},
      {"leaf N at 2 O - M: A9 0.8", 20, 10, 0, 0, 19, 0.09f, 16},
  };
  for (const Case& k : cases) {
    CropField f;
    f.emergedCrop(1);
    f.s.gen.A5 = 0.5f;
    f.weather(180, k.solar, k.tx, k.tn);
    if (std::string(k.what).find("range") == std::string::npos) f.s.gen.A5 = 0;
    f.s.wth().PHOTOPER[180] = k.photoper;
    f.s.wth().DAYLENGTH[180] = 16;
    f.s.crop().LAI = k.lai;
    f.s.crop().LEAFNC = k.leafnc;
    f.s.crop().TINDSUM = 0;
    DEVELOP(f.s);
    EXPECT_NEAR(f.s.crop().TINDSUM, k.induction, 0.002f) << k.what;
  }
}

TEST(Develop, TuberInductionOnADayWithoutADayLength) {
  // At the equator the day length is 12 h + 7/60 h; a radiation of 4 x 12.1167 MJ gives
  // FP = 1 + sqrt(4) / A4 = 2, so the induction is 2 x A1 = 40 (A7 = 0: FD = 1 at 12.87 h). A
  // day whose weather came after the season start has no day length yet: it is computed
  // then, not divided by. A day length already in the table is used as it stands.
  struct Case {
    float inTable, induction, dayLength;
  } cases[] = {{0, 40, 12.11667f}, {12.11667f, 40, 12.11667f}, {3.029167f, 60, 3.029167f}};
  for (const Case& k : cases) {
    CropField f;
    f.s.wth().LATITUDE = 0;
    SEASINIT(f.s);
    f.emergedCrop(1);
    f.s.gen.A5 = f.s.gen.A7 = 0;
    f.weather(180, 48.46667f, 20, 10);
    f.s.wth().DAYLENGTH[180] = k.inTable;
    f.s.wth().PHOTOPER[180] = 0;
    if (k.inTable > 0) f.s.wth().PHOTOPER[180] = 12.872f;
    f.s.crop().LAI = 0;
    f.s.crop().LEAFNC = f.s.crop().OptLfN;
    f.s.crop().TINDSUM = 0;
    DEVELOP(f.s);
    EXPECT_NEAR(f.s.crop().TINDSUM, k.induction, 0.001f) << k.inTable;
    EXPECT_NEAR(f.s.wth().DAYLENGTH[180], k.dayLength, 0.0001f) << k.inTable;
    EXPECT_NEAR(f.s.wth().PHOTOPER[180], 12.872f, 0.001f) << k.inTable;
  }
}

TEST(Develop, PlantingFindsTheSeedLayer) {
  struct Case {
    float depth;
    int32_t layer;
  } cases[] = {{0, 1}, {10, 1}, {19.9f, 1}, {20, 2}, {65, 4}, {99, 5}, {100, 6}, {150, 6}};
  for (const Case& k : cases) {
    CropField f;
    f.s.trt.SEED_DEPTH = k.depth;
    f.s.crop().PLANTS = 0;
    f.s.crop().TINDSUM = f.s.crop().SPRLEN = 9;
    f.s.run().CURDAY = 119;
    DEVELOP(f.s);
    EXPECT_EQ(f.s.run().STAGECHG, 0);  // not yet the planting day
    f.s.run().CURDAY = 120;
    DEVELOP(f.s);
    EXPECT_EQ(f.s.run().STAGECHG, 1);
    EXPECT_EQ(f.s.crop().SEEDLAYER, k.layer) << k.depth;
    EXPECT_FLOAT_EQ(f.s.crop().PLANTS, 4);  // the planted population
    EXPECT_EQ(f.s.crop().TINDSUM + f.s.crop().SPRLEN + f.s.crop().DEVINDEX, 0);
    EXPECT_EQ(f.s.crop().DRYDAYS, 0);
  }
}

TEST(Develop, Germination) {
  struct Case {
    const char* what;
    float sw1, sw2, cumstt, sprout;
    int32_t seedlayer, change, drydays;
  } cases[] = {
      {"moist seed layer, soil warm long enough", 0.2f, 0.2f, 7.35f, 0, 1, 1, 0},
      {"moist seed layer, not yet", 0.2f, 0.2f, 6, 0, 1, 0, 0},
      {"moist seed layer, a sprouted seed", 0.2f, 0.2f, 0, 1, 1, 1, 0},
      {"dry seed layer, moist layer below", 0.1f, 0.2f, 8, 0, 1, 1, 1},
      {"dry seed layer and too dry below", 0.1f, 0.15f, 8, 0, 1, 0, 1},
      {"seed in the deepest layer, dry", 0.1f, 0.1f, 8, 0, 5, 0, 1},
      {"seed below the profile, dry", 0.1f, 0.1f, 8, 0, 6, 0, 1},
  };
  for (const Case& k : cases) {
    CropField f;
    f.s.run().ISTAGE = 6;
    f.s.run().CURDAY = 125;
    const int32_t L = std::min(k.seedlayer, 5);
    for (int j = 1; j <= 5; ++j) f.s.soil().SW[j] = 0.1f;  // the lower limit everywhere
    f.s.soil().SW[L] = k.sw1;
    if (L < 5) f.s.soil().SW[L + 1] = k.sw2;
    f.s.crop().SEEDLAYER = k.seedlayer;
    f.s.crop().CUMSTT = k.cumstt;
    f.s.soil().SOILT[1] = 0;  // today's thermal index 0
    f.s.crop().SPROUT_LENGTH = k.sprout;
    DEVELOP(f.s);
    EXPECT_EQ(f.s.run().STAGECHG, k.change) << k.what;
    EXPECT_EQ(f.s.crop().DRYDAYS, k.drydays) << k.what;
  }
}

TEST(Develop, ThirtyDryDaysEndTheSeasonWithoutACrop) {
  CropField f;
  f.s.run().ISTAGE = 6;
  f.s.run().CURDAY = 121;
  f.s.crop().SEEDLAYER = 1;
  f.s.crop().PLANTS = 4;
  for (int j = 1; j <= 5; ++j) f.s.soil().SW[j] = 0.1f;
  for (int i = 0; i < 29; ++i) {
    DEVELOP(f.s);
    ++f.s.run().CURDAY;
  }
  EXPECT_EQ(f.s.run().SEASONEND, 0);
  EXPECT_EQ(f.screen.str(), "");
  DEVELOP(f.s);  // day 150, the thirtieth dry day
  // The failure is recorded; the run control writes it (below), crop development writes nothing.
  EXPECT_EQ(f.s.crop().GERMFAILDAY, 150);
  EXPECT_EQ(f.screen.str(), "");
  EXPECT_EQ(f.out1(), "");
  EXPECT_EQ(f.s.crop().PLANTS, 0);
  EXPECT_EQ(f.s.run().SEASONEND, 1);
  EXPECT_EQ(f.s.run().STAGECHG, 0);
  EXPECT_EQ(f.s.run().ISTAGE, 6);
  // A later day (the daily loop does not run one, but a plot to the end of the weather
  // would) neither repeats the message nor revives the season.
  f.s.run().SEASONEND = 0;
  ++f.s.run().CURDAY;
  DEVELOP(f.s);
  EXPECT_EQ(f.s.crop().GERMFAILDAY, 150);
  EXPECT_EQ(f.s.run().SEASONEND, 1);
}

TEST(Develop, TheDailyLoopWritesTheGerminationFailureOnce) {
  // Planted on day 120 into a dry profile without rain or irrigation: the thirtieth dry day
  // after planting is day 150, on the console and in OUT1, once.
  CropField f;
  for (int L = 1; L <= 5; ++L) f.s.soil().SW[L] = f.s.soil().LL[L];
  f.s.soil().DAMPMAX = 2000;  // the soil temperature wave's damping (as NINIT sets it)
  f.s.soil().DAMPB = std::log(500.0f / 2000.0f);
  f.s.ik.NUM_FIELDS = 1;
  DAILYLOOP(f.s, 1);
  const std::string message = " SEED DID NOT GERMINATE BY DAY = 150\n";
  EXPECT_EQ(f.screen.str(), message);
  EXPECT_EQ(f.out1(), message);
  EXPECT_EQ(f.s.run().SEASONEND, 1);
  EXPECT_EQ(f.s.sub().res.YIELD, 0);
}

TEST(Develop, SproutElongationAndEmergence) {
  struct Case {
    const char* what;
    float sprout, sprlen, seeddepth;
    int32_t emergenceDay, day, change;
    float growth;
  } cases[] = {
      // 17 mm a day at a thermal index of 1; the sprout must reach the seed depth (cm).
      {"unsprouted, not yet", 0, 70, 10, 0, 150, 0, 17},
      {"unsprouted, reaches 10 cm", 0, 83, 10, 0, 150, 1, 17},
      {"sprouted seed grows faster", 20, 0, 10, 0, 150, 0, 10.7061f},
      {"forced emergence day, short sprout", 0, 0, 10, 150, 150, 1, 17},
      {"forced emergence day not yet, long sprout", 0, 500, 10, 151, 150, 0, 17},
  };
  for (const Case& k : cases) {
    CropField f;
    f.s.run().ISTAGE = 7;
    f.s.run().CURDAY = k.day;
    f.s.soil().SOILT[1] = 22;  // thermal index 1
    f.s.crop().SPRLEN = k.sprlen;
    f.s.crop().SPROUT_LENGTH = k.sprout;
    f.s.trt.SEED_DEPTH = k.seeddepth;
    f.s.trt.EMERGENCE_DAY = k.emergenceDay;
    f.s.crop().ROOTWT = 1;
    DEVELOP(f.s);
    EXPECT_NEAR(f.s.crop().SPRLEN, k.sprlen + k.growth, 0.001f) << k.what;
    const float W = k.growth * 0.0272f;
    EXPECT_NEAR(f.s.crop().DROOTWT, W, 0.00001f) << k.what;
    EXPECT_NEAR(f.s.crop().ROOTWT, 1 + W, 0.00001f) << k.what;
    EXPECT_NEAR(f.s.crop().SEED_WEIGHT, 50 - 2 * W, 0.0001f) << k.what;
    EXPECT_EQ(f.s.run().STAGECHG, k.change) << k.what;
    if (k.change) {
      EXPECT_EQ(f.s.crop().DEVINDEX, 1);
      EXPECT_EQ(f.s.crop().TMEAN, 6);
    }
  }
}

TEST(Develop, SproutGrowthNeverOverdrawsTheSeed) {
  struct Case {
    float seed, drawn;
  } cases[] = {{50, 0.9248f}, {0.5f, 0.5f}, {0, 0}, {-1, 0}};
  for (const Case& k : cases) {
    CropField f;
    f.s.run().ISTAGE = 7;
    f.s.soil().SOILT[1] = 22;
    f.s.crop().SEED_WEIGHT = k.seed;
    DEVELOP(f.s);
    EXPECT_NEAR(k.seed - f.s.crop().SEED_WEIGHT, k.drawn, 0.0001f) << k.seed;
    EXPECT_NEAR(f.s.crop().ROOTWT, k.drawn / 2, 0.0001f) << k.seed;
    EXPECT_NEAR(f.s.crop().SPRLEN, 17, 0.0001f);  // the sprout still elongates
  }
}

TEST(Develop, EndOfGrowth) {
  struct Case {
    const char* what;
    int32_t day, sowing, obsmat;
    float lai;
    bool ends;
  } cases[] = {
      {"before the observed maturity", 200, 120, 250, 1, false},
      {"on the observed maturity day", 250, 120, 250, 1, true},
      {"no observed maturity (0)", 150, 120, 0, 1, true},
      {"no green leaf left", 200, 120, 250, 0.0000001f, true},
      {"a little green leaf", 200, 120, 250, 0.000001f, false},
      {"new-year season, still the old year", 350, 300, 385, 1, false},
      {"new-year season, new year before maturity", 10, 300, 385, 1, false},
      {"new-year season, maturity day 20 of the new year", 20, 300, 385, 1, true},
      {"maturity above 731 never ends the crop", 364, 1, 800, 1, false},
      {"maturity above 731, new year", 300, 320, 800, 1, false},
  };
  for (const Case& k : cases) {
    CropField f;
    f.emergedCrop(3);
    f.s.run().CURDAY = k.day;
    f.s.trt.SOWING_DAY = k.sowing;
    f.s.mgt.OBSMAT = k.obsmat;
    f.s.crop().LAI = k.lai;
    DEVELOP(f.s);
    EXPECT_EQ(f.s.run().SEASONEND == 1, k.ends) << k.what;
    EXPECT_EQ(f.s.run().STAGECHG == 1, k.ends) << k.what;
  }
}

TEST(Develop, StageRules) {
  struct Case {
    const char* what;
    int32_t stage;
    float tindsum, lai;
    int32_t change, seasonend, stageAfter;
    float devindex;
    int32_t tubinit;
  } cases[] = {
      {"stage 1 growing", 1, 100, 1, 0, 0, 1, 1.3778f, 0},
      {"stage 1 tuber initiation", 1, 240, 1, 1, 0, 1, 2.03467f, 180},
      {"stage 1: decayed below 225", 1, 230, 1, 0, 0, 1, 1.99156f, 0},
      {"stage 1 end: cleared through 4", 1, 100, 0, 1, 1, 4, 1.3778f, 0},
      {"stage 2 growing", 2, 250, 1, 0, 0, 2, 2.23333f, 0},
      {"stage 2 reaches 300", 2, 300, 1, 1, 0, 2, 3.0f, 0},
      {"stage 2 end: matures through 3", 2, 250, 0, 1, 1, 3, 2.23333f, 0},
      {"stage 3 growing", 3, 310, 1, 0, 0, 3, 3.2f + 0.77580f / 9, 0},
      {"stage 3 end", 3, 310, 0, 1, 1, 3, 3.2f + 0.77580f / 9, 0},
      {"stage 4 every day", 4, 310, 1, 1, 1, 4, 4.2f, 0},
  };
  for (const Case& k : cases) {
    CropField f;
    f.emergedCrop(k.stage);
    f.weather(180, 0, 20, 10);
    f.s.gen.A1 = 0;  // no induction today: only the decay
    f.s.crop().TINDSUM = k.tindsum;
    f.s.crop().LAI = k.lai;
    DEVELOP(f.s);
    EXPECT_EQ(f.s.run().STAGECHG, k.change) << k.what;
    EXPECT_EQ(f.s.run().SEASONEND, k.seasonend) << k.what;
    EXPECT_EQ(f.s.run().ISTAGE, k.stageAfter) << k.what;
    EXPECT_NEAR(f.s.crop().DEVINDEX, k.devindex, 0.0002f) << k.what;
    EXPECT_EQ(f.s.crop().TUBINITDAY, k.tubinit) << k.what;
  }
}

TEST(Develop, InvalidStageStops888) {
  CropField f;
  f.s.run().ISTAGE = 9;
  std::ostringstream out;
  std::istringstream in;
  Console con(in, out);
  const int status = runProgram(con, [&] { DEVELOP(f.s); });
  EXPECT_EQ(status, 888 % 256);
  EXPECT_EQ(out.str(), " ISTAGE= 9\nReturn code 888\n");
}

}  // namespace
}  // namespace tv
