// WEATHER.P and replacement weather files into the day-of-year weather tables, and the
// calendar step that advances the current day.
#include <fstream>
#include <string>

#include "common/fixed.h"
#include "common/stop.h"
#include "common/textfile.h"
#include "input/readers.h"

namespace tv {

namespace {

constexpr size_t kRecordLength = 70;  // weather lines are read as 70 characters

bool nextRecord(std::istream& in, std::string& record) {
  if (!getRecord(in, record)) return false;
  if (record.size() > kRecordLength) record.resize(kRecordLength);
  return true;
}

[[noreturn]] void readError(int32_t line) {
  fail({fx::Line().A(" Problems reading weather file").I(line, 3).str()});
}

[[noreturn]] void badDate(int32_t day, int32_t line) {
  fail({fx::Line()
            .A(" Bad Julian date: ")
            .I(day, 3)
            .A(" in weather file On line# ")
            .I(line, 3)
            .str()});
}

// Day of year of a weather record, columns 9-11 (8X,I3).
int32_t recordDay(const std::string& record, int32_t line) {
  fx::FieldReader f(record);
  f.X(8);
  const int32_t day = f.I(3);
  if (!f.ok()) readError(line);
  return day;
}

// The rest of the record into the tables at its day:
// (8X,I3,1X,F5.2,1X,F5.1,1X,F5.1,1X,F5.1,8X,F6.2,1X,F6.2,1X,F6.2).
void decodeRecord(Weather& w, const std::string& record, int32_t day, int32_t line) {
  fx::FieldReader f(record);
  f.T(13);
  const float solar = f.F(5, 2);
  f.X(1);
  const float tmax = f.F(5, 1);
  f.X(1);
  const float tmin = f.F(5, 1);
  f.X(1);
  const float rain = f.F(5, 1);
  f.X(8);
  const float wind = f.F(6, 2);
  f.X(1);
  const float rhum = f.F(6, 2);
  f.X(1);
  const float eto = f.F(6, 2);
  if (!f.ok()) readError(line);
  w.JDAY[day] = day;
  w.SOLAR[day] = solar;
  w.TEMPX[day] = tmax;
  w.TEMPN[day] = tmin;
  w.RAINDAY[day] = rain;
  w.WIND[day] = wind;
  w.RHUM[day] = rhum;
  w.ETO[day] = eto;
}

// Snow: precipitation on a day whose maximum stays at or below 1 C is stored as snow; on a
// warmer day the store melts by the maximum temperature plus 0.4 of the day's
// precipitation, and the melt water is added to the day's rainfall.
void snowRule(Weather& w, int32_t day, float& store) {
  const float t = w.TEMPX[day];
  const float r = w.RAINDAY[day];
  if (t <= 1.0f) {
    w.SNOW[day] = store + r;
    w.RAINDAY[day] = 0.0f;
  } else if (store > 0.0f) {
    float melt = t + 0.4f * r;
    if (melt > store) melt = store;
    w.SNOW[day] = store - melt;
    w.RAINDAY[day] = r + melt;
  } else {
    w.SNOW[day] = 0.0f;
  }
  store = w.SNOW[day];
}

// The spray-loss formulas of the sprinkler model hold only within these weather limits.
void sprayLimits(const Weather& w, int32_t day) {
  if (w.WIND[day] > 6.7f)
    stop(3450, {"WIND SPEED EXCEEDS SUGGESTED LIMIT FOR CALCULATION OF SPRAY LOSSES"});
  if (w.ETO[day] > 15.0f)
    stop(3451, {"ETo EXCEEDS SUGGESTED LIMIT FOR CALCULATION OF SPRAY LOSSES"});
  if (w.RHUM[day] > 100.0f) stop(3452, {"RELATIVE HUMIDITY EXCEEDS 100%"});
}

// Loads a whole weather file into the tables. The records follow one another day by day;
// after day 365 or 366 a new year may begin with any day.
void loadWeather(State& s, const std::string& name) {
  Weather& w = s.wth();
  const bool spray = s.ik.IRR_EFF_TYPE == 2;
  int32_t line = 2;
  for (int32_t d = 1; d <= NDAYS; ++d) {
    w.JDAY[d] = 0;
    w.SOLAR[d] = w.TEMPX[d] = w.TEMPN[d] = w.RAINDAY[d] = w.SNOW[d] = 0.0f;
  }
  std::ifstream in(s.DIR / name);
  if (!in.is_open()) fail({" Problems opening weather file"});
  std::string record;
  // A fault of the header line names line 1 (mended: the line counter already stands at 2,
  // the first day line, when the header is read, and would name a line that is not at fault).
  if (!nextRecord(in, record)) readError(1);
  {
    // (5X,F6.2): the latitude.
    fx::FieldReader f(record);
    f.X(5);
    const float lat = f.F(6, 2);
    if (!f.ok()) readError(1);
    w.LATITUDE = lat;
  }

  float store = 0.0f;  // snow carried from one record to the next, mm of water
  bool first = true;
  int32_t last = 0;
  while (nextRecord(in, record)) {
    const int32_t day = recordDay(record, line);
    if (day < 1 || day > NDAYS) badDate(day, line);
    if (!first && day != last + 1 && last < 365) badDate(day, line);
    decodeRecord(w, record, day, line);
    if (!first && w.TEMPX[day] < w.TEMPN[day])
      fail({fx::Line().A(" Bad temperature reading in weather file On line# ").I(line, 3).str()});
    snowRule(w, day, store);
    if (spray) sprayLimits(w, day);
    first = false;
    last = day;
    w.LASTWDAY = day;
    line += 1;
  }
  if (in.bad()) readError(line);
  w.LOADS += 1;
}

}  // namespace

void RDWTHR(State& s) { loadWeather(s, "WEATHER.P"); }

void RDFCWTH(State& s, const std::string& name) {
  {
    // Only a file that begins with day 1 replaces the loaded year; any other is ignored.
    std::ifstream in(s.DIR / name);
    if (!in.is_open()) fail({" Problems opening weather file"});
    std::string record;
    if (!nextRecord(in, record)) readError(1);
    if (!nextRecord(in, record)) return;  // no day at all: nothing to replace the year with
    if (recordDay(record, 2) != 1) return;
  }
  loadWeather(s, name);
}

void NEXTDAY(State& s) {
  int32_t& day = s.run().CURDAY;
  if (day >= 1 && day <= 364)
    day += 1;
  else if (day == 365)
    day = s.wth().JDAY[366] != 0 ? 366 : 1;  // a loaded day 366 makes the year a leap year
  else if (day == 366)
    day = 1;
  else
    stop(65, {fx::Line().A(" DAY= ").I(day, 0).str()});
}

}  // namespace tv
