// WEATHER.P and replacement weather files, the snow rule, the spray-loss limits and the
// day advance.
#include <gtest/gtest.h>

#include "common/fixed.h"
#include "input/readers.h"
#include "reader_fixture.h"

namespace {

namespace fx = tv::fx;
using tvtest::BadCase;
using tvtest::stopOf;

const char* kHeader = "GRVL  45.20 test station";

// The defaults describe a day that passes the checks: maximum above minimum, no precipitation, and
// wind, humidity and ETo below the spray-loss limits. A test sets the day number and just the
// values it is about.
struct Day {
  int32_t day;
  float solar = 15, tmax = 20, tmin = 10, rain = 0, wind = 2, rh = 70, eto = 3;
};

// A day record in its columns: (A8,I3,1X,F5.2,1X,F5.1,1X,F5.1,1X,F5.1,1X,6X,1X,F6.2,1X,
// F6.2,1X,F6.2); the six unread columns hold text.
std::string record(const Day& d) {
  // The day falls in columns 9-11, the maximum in 19-23, the minimum in 25-29, precipitation in
  // 31-35, and wind, humidity and ETo in 44-49, 51-56 and 58-63. The malformed records further
  // down are cut at these columns.
  return fx::Line()
      .A("GRVL2023")
      .I(d.day, 3)
      .X(1)
      .F(d.solar, 5, 2)
      .X(1)
      .F(d.tmax, 5, 1)
      .X(1)
      .F(d.tmin, 5, 1)
      .X(1)
      .F(d.rain, 5, 1)
      .A(" unread ")
      .F(d.wind, 6, 2)
      .X(1)
      .F(d.rh, 6, 2)
      .X(1)
      .F(d.eto, 6, 2)
      .str();
}

std::vector<std::string> weather(const std::vector<Day>& days) {
  std::vector<std::string> lines = {kHeader};
  for (const Day& d : days) lines.push_back(record(d));
  return lines;
}

class Weather : public tvtest::ReaderTest {};

TEST_F(Weather, FillsTheTablesFromFixedColumns) {
  file("WEATHER.P",
       {kHeader,
        //       day  SR    MAX   MIN  PREC  (unread)  wind    RH     ETo
        "GRVL2023 12 18.42  25.3  11.7   6.2 xxxxxx   3.45  81.20   4.56",
        // implied decimals: " 1842" F5.2, " 253" F5.1, "  345" F6.2; blank precipitation
        "GRVL2023 13  1842   253   117          999    345   8120    456"});
  tv::RDWTHR(*s);
  const tv::Weather& w = s->wth();
  EXPECT_EQ(w.LATITUDE, 45.2f);
  // Both records carry the same values, one with points and one with implied decimals, so one loop
  // checks both. Precipitation differs and is checked separately: the blank field reads as 0.
  for (int d : {12, 13}) {
    EXPECT_EQ(w.JDAY[d], d);
    EXPECT_EQ(w.SOLAR[d], 18.42f);
    EXPECT_EQ(w.TEMPX[d], 25.3f);
    EXPECT_EQ(w.TEMPN[d], 11.7f);
    EXPECT_EQ(w.WIND[d], 3.45f);
    EXPECT_EQ(w.RHUM[d], 81.2f);
    EXPECT_EQ(w.ETO[d], 4.56f);
    EXPECT_EQ(w.SNOW[d], 0.0f);
  }
  EXPECT_EQ(w.RAINDAY[12], 6.2f);
  EXPECT_EQ(w.RAINDAY[13], 0.0f);
  // A zero in JDAY marks a day with no record, so the neighbours of the two loaded days must still
  // be 0.
  EXPECT_EQ(w.JDAY[11], 0);
  EXPECT_EQ(w.JDAY[14], 0);
  EXPECT_EQ(w.LASTWDAY, 13);
  EXPECT_EQ(w.LOADS, 1);
}

TEST_F(Weather, TablesAreZeroedButWindHumidityAndEToKept) {
  s->wth().SOLAR[300] = 9;
  s->wth().RAINDAY[300] = 9;
  s->wth().SNOW[300] = 9;
  s->wth().JDAY[300] = 300;
  s->wth().WIND[300] = 9;
  s->wth().RHUM[300] = 9;
  s->wth().ETO[300] = 9;
  s->wth().LASTWDAY = 300;
  // Only the header: nothing loaded, the last weather day stays.
  file("WEATHER.P", {kHeader});
  tv::RDWTHR(*s);
  EXPECT_EQ(s->wth().SOLAR[300], 0.0f);
  EXPECT_EQ(s->wth().RAINDAY[300], 0.0f);
  EXPECT_EQ(s->wth().SNOW[300], 0.0f);
  EXPECT_EQ(s->wth().JDAY[300], 0);
  EXPECT_EQ(s->wth().WIND[300], 9.0f);
  EXPECT_EQ(s->wth().RHUM[300], 9.0f);
  EXPECT_EQ(s->wth().ETO[300], 9.0f);
  EXPECT_EQ(s->wth().LASTWDAY, 300);
  EXPECT_EQ(s->wth().LOADS, 1);  // the tables were replaced (by nothing): new weather
}

TEST_F(Weather, DosLineEnds) {
  // The carriage return directly follows the last ETo column and must not spoil that number.
  rawFile("WEATHER.P", std::string(kHeader) + "\r\n" + record({7}) + "\r\n" + record({8}) + "\r\n");
  tv::RDWTHR(*s);
  EXPECT_EQ(s->wth().LATITUDE, 45.2f);
  EXPECT_EQ(s->wth().ETO[8], 3.0f);
  EXPECT_EQ(s->wth().LASTWDAY, 8);
}

TEST_F(Weather, SnowStoredAndMelted) {
  // Each row: maximum, precipitation -> rainfall and snow store of the day.
  struct Row {
    float tmax, prec, rain, snow;
  };
  // A day at or below 1 C adds its precipitation to the store. A warmer day melts maximum + 0.4 x
  // precipitation, at most what is stored. The sums are left as expressions because the comparison
  // is exact: 4.0f - 3.8f is not the same float as 0.2f.
  const Row rows[] = {
      {0.5f, 4.0f, 0.0f, 4.0f},                // cold day: all precipitation stored as snow
      {3.0f, 2.0f, 2.0f + 3.8f, 4.0f - 3.8f},  // melt = min(3 + 0.4 x 2, 4) = 3.8
      {5.0f, 0.0f, 4.0f - 3.8f, 0.0f},         // melt limited to what is left
      {5.0f, 1.0f, 1.0f, 0.0f},                // no store: nothing changes
      {1.0f, 3.0f, 0.0f, 3.0f},                // exactly 1 C still snows
      {-2.0f, 2.5f, 0.0f, 5.5f},               // the store accumulates
      {2.0f, 0.0f, 2.0f, 3.5f},                // melt = maximum temperature
  };
  std::vector<Day> days;
  for (int i = 0; i < 7; ++i) {
    // The days must be consecutive, both for the date check and because the snow store passes from
    // one day to the next. Each expected row therefore depends on the rows above it.
    Day d{40 + i};
    d.tmax = rows[i].tmax;
    // The default minimum of 10 would be above these maxima and stop the load with a bad
    // temperature reading.
    d.tmin = -5;
    d.rain = rows[i].prec;
    days.push_back(d);
  }
  file("WEATHER.P", weather(days));
  tv::RDWTHR(*s);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(s->wth().RAINDAY[40 + i], rows[i].rain) << "day " << 40 + i;
    EXPECT_EQ(s->wth().SNOW[40 + i], rows[i].snow) << "day " << 40 + i;
  }
}

TEST_F(Weather, YearBoundaryAndDay366) {
  file("WEATHER.P", weather({{364}, {365}, {366}, {1}, {2}}));
  tv::RDWTHR(*s);
  for (int d : {364, 365, 366, 1, 2}) EXPECT_EQ(s->wth().JDAY[d], d);
  // LASTWDAY is the day of the last record, not the highest day number, so after the turn of the
  // year it is 2.
  EXPECT_EQ(s->wth().LASTWDAY, 2);

  // After day 365 (no leap day) any valid day may follow.
  file("WEATHER.P", weather({{365}, {1}}));
  tv::RDWTHR(*s);
  // Day 366 was loaded by the first file; the second load has to clear it, or the year would still
  // count as a leap year.
  EXPECT_EQ(s->wth().JDAY[366], 0);
  EXPECT_EQ(s->wth().LASTWDAY, 1);
}

TEST_F(Weather, FirstRecordIsNotCheckedForMaximumBelowMinimum) {
  // A maximum of 5 below a minimum of 8 passes here only because the record is the first. A later
  // record like this stops the load, as the "maximum below minimum" case below shows.
  Day first{100};
  first.tmax = 5;
  first.tmin = 8;
  file("WEATHER.P", weather({first, {101}}));
  tv::RDWTHR(*s);
  EXPECT_EQ(s->wth().TEMPX[100], 5.0f);
}

TEST_F(Weather, SprayLossLimitsOnlyForTheSprayModel) {
  // All three values sit exactly on their limits and must pass. Most cases below put this day
  // ahead of the faulty one, so a stop at the limit itself would show as a wrong message.
  Day limit{10};
  limit.wind = 6.7f;
  limit.eto = 15.0f;
  limit.rh = 100.0f;
  Day windy{11};
  windy.wind = 6.71f;
  file("WEATHER.P", weather({limit, windy}));
  s->ik.IRR_EFF_TYPE = 0;
  tv::RDWTHR(*s);  // no limits without the spray-loss model
  EXPECT_EQ(s->wth().WIND[11], 6.71f);

  s->ik.IRR_EFF_TYPE = 2;
  Day wet{11};
  wet.rh = 100.01f;
  Day hot{11};
  hot.eto = 15.01f;
  hot.rh = 100.5f;
  // Wind and ETo are both too high, and the wind message wins. This day is used as the first
  // record, so the spray-loss limits apply there too, unlike the temperature check.
  Day both{11};
  both.wind = 7;
  both.eto = 16;
  Day bright{11};  // a solar radiation no sky gives, on a day too windy for the model
  bright.solar = 60;
  bright.wind = 7;
  const BadCase cases[] = {
      {"wind above 6.7 m/s",
       weather({limit, windy}),
       {"WIND SPEED EXCEEDS SUGGESTED LIMIT FOR CALCULATION OF SPRAY LOSSES"},
       3450},
      {"ETo above 15 mm, checked before humidity",
       weather({limit, hot}),
       {"ETo EXCEEDS SUGGESTED LIMIT FOR CALCULATION OF SPRAY LOSSES"},
       3451},
      {"humidity above 100 %", weather({limit, wet}), {"RELATIVE HUMIDITY EXCEEDS 100%"}, 3452},
      {"wind checked first",
       weather({both}),
       {"WIND SPEED EXCEEDS SUGGESTED LIMIT FOR CALCULATION OF SPRAY LOSSES"},
       3450},
      {"the wind limit before the bounds of the same record",
       weather({limit, bright}),
       {"WIND SPEED EXCEEDS SUGGESTED LIMIT FOR CALCULATION OF SPRAY LOSSES"},
       3450},
  };
  for (const BadCase& c : cases) {
    file("WEATHER.P", c.lines);
    tvtest::expectStop(stopOf([&] { tv::RDWTHR(*s); }), c);
  }
}

TEST_F(Weather, MalformedFilesStopNamingTheLine) {
  Day cold{3};
  cold.tmax = 4;
  cold.tmin = 4.1f;
  // Columns 1-18 are kept, the next six characters put text in the maximum and fill the gap after
  // it, and the rest of the record goes on from column 25.
  const std::string bad = record({2}).substr(0, 18) + "  2x.0" + record({2}).substr(24);
  const BadCase cases[] = {
      {"missing file", {}, {" Problems opening weather file"}, {}, true},
      {"empty file", {}, {" Problems reading weather file  1"}},
      {"text in the latitude", {"GRVL  4x.20"}, {" Problems reading weather file  1"}},
      {"day 0 first", weather({{0}}), {" Bad Julian date:   0 in weather file On line#   2"}},
      {"day 367",
       weather({{1}, {2}, {367}}),
       {" Bad Julian date: 367 in weather file On line#   4"}},
      {"blank day",
       {kHeader, "GRVL2023    15.00"},
       {" Bad Julian date:   0 in weather file On line#   2"}},
      {"a day skipped",
       weather({{1}, {3}}),
       {" Bad Julian date:   3 in weather file On line#   3"}},
      {"a day repeated",
       weather({{1}, {2}, {2}}),
       {" Bad Julian date:   2 in weather file On line#   4"}},
      {"a new year after day 364",
       weather({{364}, {1}}),
       {" Bad Julian date:   1 in weather file On line#   3"}},
      {"maximum below minimum",
       weather({{1}, {2}, cold}),
       {" Bad temperature reading in weather file On line#   4"}},
      {"text in a temperature", {kHeader, record({1}), bad}, {" Problems reading weather file  3"}},
      {"text in the day", {kHeader, "GRVL20231x"}, {" Problems reading weather file  2"}},
      {"decimal point in the day", {kHeader, "GRVL2023 1."}, {" Problems reading weather file  2"}},
      {"text in the last column",
       {kHeader, record({1}).substr(0, 57) + " 4.5x"},
       {" Problems reading weather file  2"}},
  };
  for (const BadCase& c : cases) {
    std::filesystem::remove(dir / "WEATHER.P");
    if (!c.missing) file("WEATHER.P", c.lines);
    // The count is taken before the call, so the check below compares against whatever it was and
    // does not assume a fresh state.
    const int32_t loads = s->wth().LOADS;
    tvtest::expectStop(stopOf([&] { tv::RDWTHR(*s); }), c);
    EXPECT_EQ(s->wth().LOADS, loads) << c.what << ": a failed load is not a load";
  }
}

TEST_F(Weather, ReplacementYearMustStartOnDay1) {
  file("WEATHER.P", weather({{31}, {32}, {33}}));
  tv::RDWTHR(*s);
  ASSERT_EQ(s->wth().LOADS, 1);

  // A file that starts on day 32 is ignored: the loaded weather stays.
  Day warm{32};
  // 30 differs from the default maximum of 20, so the TEMPX check below would reveal a file that
  // was wrongly taken over.
  warm.tmax = 30;
  file("FC.P", weather({warm, {33}}));
  tv::RDFCWTH(*s, "FC.P");
  EXPECT_EQ(s->wth().LOADS, 1);
  EXPECT_EQ(s->wth().JDAY[31], 31);
  EXPECT_EQ(s->wth().TEMPX[32], 20.0f);
  // So is one with no day at all.
  file("FC.P", {kHeader});
  tv::RDFCWTH(*s, "FC.P");
  EXPECT_EQ(s->wth().LOADS, 1);

  // A file from day 1 replaces the whole year, latitude included.
  Day jan{1};
  jan.tmax = 2;
  jan.rain = 3;
  file("FC.P", {"FCST  52.10", record(jan), record({2})});
  tv::RDFCWTH(*s, "FC.P");
  EXPECT_EQ(s->wth().LOADS, 2);
  EXPECT_EQ(s->wth().LATITUDE, 52.1f);
  EXPECT_EQ(s->wth().JDAY[1], 1);
  EXPECT_EQ(s->wth().SNOW[1], 0.0f);  // the snow rule applies: 2 C is above the limit
  EXPECT_EQ(s->wth().JDAY[31], 0);
  EXPECT_EQ(s->wth().LASTWDAY, 2);
}

TEST_F(Weather, ReplacementFileFailures) {
  const BadCase cases[] = {
      {"missing file", {}, {" Problems opening weather file"}, {}, true},
      {"empty file", {}, {" Problems reading weather file  1"}},
      {"text in the first day", {kHeader, "GRVL2023 x1"}, {" Problems reading weather file  2"}},
      {"day 1 then a gap",
       weather({{1}, {5}}),
       {" Bad Julian date:   5 in weather file On line#   3"}},
  };
  for (const BadCase& c : cases) {
    std::filesystem::remove(dir / "FC.P");
    if (!c.missing) file("FC.P", c.lines);
    tvtest::expectStop(stopOf([&] { tv::RDFCWTH(*s, "FC.P"); }), c);
  }
}

TEST_F(Weather, NextDay) {
  struct Row {
    int32_t day;
    bool leap;  // day 366 loaded
    int32_t next;
  };
  const Row rows[] = {{1, false, 2},    {200, false, 201}, {364, false, 365}, {365, false, 1},
                      {365, true, 366}, {366, true, 1},    {366, false, 1}};
  for (const Row& r : rows) {
    // NEXTDAY tells a leap year by whether day 366 was loaded: 365 is followed by 366 if JDAY[366]
    // is set and by 1 otherwise. From 366 it goes to 1 in both cases.
    s->wth().JDAY[366] = r.leap ? 366 : 0;
    s->run().CURDAY = r.day;
    tv::NEXTDAY(*s);
    EXPECT_EQ(s->run().CURDAY, r.next) << r.day << (r.leap ? " leap" : "");
  }
  // 0 and 367 lie just outside the valid range of 1 to 366. The width 0 in the message means no
  // padding, so the texts are " DAY= 0", " DAY= 367" and " DAY= -5".
  for (int32_t day : {0, 367, -5}) {
    s->run().CURDAY = day;
    const BadCase c = {"day out of range", {}, {" DAY= " + fx::I(day, 0)}, 65};
    tvtest::expectStop(stopOf([&] { tv::NEXTDAY(*s); }), c);
  }
}

}  // namespace
