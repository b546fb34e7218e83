#include <gtest/gtest.h>

#include <cmath>

#include "crop_fixture.h"
#include "model/crop.h"

namespace tv {
namespace {

using fixture::CropField;

TEST(SeasInit, ThreeHourlyFactors) {
  CropField f;
  const float expected[9] = {0, 0.98f, 0.9202f, 0.7834f, 0.6014f, 0.406f, 0.229f, 0.1022f, 0.0574f};
  for (int i = 1; i <= 8; ++i) EXPECT_NEAR(f.s.wth().HOURFAC[i], expected[i], 0.00005f) << i;
}

TEST(SeasInit, ClearsTheSeasonAndStartsBeforePlanting) {
  CropField f;
  State& s = f.s;
  s.crop().LAI = 3;
  s.crop().MAXLAI = 4;
  s.crop().LEAFN = s.crop().STEMN = s.crop().ROOTN = 1;
  s.crop().CDTT = s.crop().TINDSUM = s.crop().SPRLEN = 50;
  s.crop().SEEDLAYER = 3;
  s.crop().WDF1 = s.crop().WDF2 = 0.2f;
  s.run().ISTAGE = 3;
  s.run().STAGECHG = 1;
  s.run().NCOUNT = s.run().IRRCOUNT = 4;
  s.water().WATIN = s.water().RZSW = s.water().TDRAIN = s.water().TLEACH = s.water().IRRTOT = 7;
  s.water().NAPPL = s.water().NCOST = s.water().WATCOST = 7;
  s.soil().HUMRATE = 0.01f;
  s.trt.PLANTS = 3.7f;
  SEASINIT(s);
  EXPECT_EQ(s.run().ISTAGE, 5);
  EXPECT_EQ(s.run().STAGECHG, 0);
  EXPECT_EQ(s.run().NCOUNT + s.run().IRRCOUNT, 0);
  EXPECT_EQ(s.crop().LAI + s.crop().MAXLAI + s.crop().LEAFN + s.crop().STEMN + s.crop().ROOTN, 0);
  EXPECT_EQ(s.crop().CDTT + s.crop().TINDSUM + s.crop().SPRLEN, 0);
  EXPECT_EQ(s.crop().SEEDLAYER, 0);
  EXPECT_EQ(s.crop().WDF1, 1);
  EXPECT_EQ(s.crop().WDF2, 1);
  EXPECT_EQ(
      s.water().WATIN + s.water().RZSW + s.water().TDRAIN + s.water().TLEACH + s.water().IRRTOT, 0);
  EXPECT_EQ(s.water().NAPPL + s.water().NCOST + s.water().WATCOST, 0);
  EXPECT_EQ(s.soil().HUMRATE, 0);
  EXPECT_FLOAT_EQ(s.crop().DEVINDEX, 0.1f);
  EXPECT_FLOAT_EQ(s.crop().PLANTS, 3.7f);
  EXPECT_FLOAT_EQ(s.crop().PLANTED, 3.7f);
  EXPECT_EQ(s.water().TLOW, 5);
  EXPECT_EQ(s.water().THIGH, 35);
}

TEST(SeasInit, YearLengthFromTheWeather) {
  struct Case {
    bool day366;
    float yeardays, eqday;
  } cases[] = {{false, 365, 80.75f}, {true, 366, 81.5f}};
  for (const Case& k : cases) {
    CropField f;
    if (k.day366) f.weather(366, 10, 5, 0);
    SEASINIT(f.s);
    EXPECT_EQ(f.s.wth().YEARDAYS, k.yeardays);
    EXPECT_NEAR(f.s.wth().EQDAY, k.eqday, 0.0005f);
    EXPECT_NEAR(f.s.wth().DEGDAY, 360.0f / k.yeardays, 1e-6f);
  }
}

TEST(DayLight, DayLengthAndPhotoperiod) {
  struct Case {
    float latitude;
    int day;
    float daylength, photoper;
  } cases[] = {
      // The equator: 12 h and the twilight of 7 minutes, every day.
      {0, 1, 12.1167f, 12.870f},
      {0, 172, 12.1167f, 12.873f},
      // 46 N at the solstice: 15.56 h of sun and 0.234 h of twilight; civil twilight
      // (the sun down to 6 degrees below the horizon) adds about 0.7 h at each end.
      {46, 172, 15.792f, 17.041f},
      // High summer in the far north: the photoperiod is capped at 20.06 h.
      {70, 172, 24.0f, 20.061f},
      // Polar winter: the sun never reaches 6 degrees below the horizon.
      {75, 355, 0.4292f, 0.0f},
  };
  for (const Case& k : cases) {
    CropField f;
    f.s.wth().LATITUDE = k.latitude;
    SEASINIT(f.s);
    DAYLIGHT(f.s, k.day);
    EXPECT_NEAR(f.s.wth().DAYLENGTH[k.day], k.daylength, 0.005f) << k.latitude << " " << k.day;
    EXPECT_NEAR(f.s.wth().PHOTOPER[k.day], k.photoper, 0.005f) << k.latitude << " " << k.day;
  }
}

TEST(DayLight, OnlyDaysWithWeatherAreComputed) {
  CropField f;
  f.s.wth().JDAY[200] = 0;
  f.s.wth().DAYLENGTH[200] = -1;
  f.s.wth().PHOTOPER[200] = -2;
  DAYLIGHTS(f.s);
  EXPECT_EQ(f.s.wth().DAYLENGTH[200], -1);
  EXPECT_EQ(f.s.wth().PHOTOPER[200], -2);
  EXPECT_GT(f.s.wth().DAYLENGTH[199], 14);
  EXPECT_EQ(f.s.wth().DAYLENGTH[366], 0);  // no record for day 366
}

}  // namespace
}  // namespace tv
