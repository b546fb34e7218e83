// WEATHER.P and replacement weather files into the day-of-year weather tables, and the
// calendar step that advances the current day.
#include <fstream>
#include <string>
#include <vector>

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

// Line 1: the station, then the latitude.
constexpr fx::Layout kHeader{
    "(5X,F6.2)",
    {{"LATITUDE",
      fx::between(-90, 90, "degrees", "no field lies at a pole, where a day lasts a season")}}};

// A day line: station and year, the day of year, then the day's weather; columns 36-43 are
// not read.
// Wind, humidity and reference ET drive only the spray-loss model, which has limits of its
// own; legacy files may hold missing-value codes there, so they have no bounds.
constexpr fx::Bounds kAirTemperature =
    fx::within(-60, 60, "C", "beyond any air temperature measured");
constexpr fx::Layout kDay{
    "(8X,I3,1X,F5.2,3(1X,F5.1),8X,F6.2,2(1X,F6.2))",
    {"JDAY",
     {"SOLAR", fx::within(0, 50, "MJ/m2/day", "above the top of the atmosphere")},
     {"TEMPX", kAirTemperature},
     {"TEMPN", kAirTemperature},
     {"RAIN", fx::within(0, 2000, "mm/day", "more than the greatest daily rainfall recorded")},
     "WIND",
     "RHUM",
     "ETO"}};
constexpr int kJday = 0, kTempx = 2, kTempn = 3;

// A day record as decoded, before it is put in the tables.
struct DayRecord {
  int32_t day = 0;
  float solar = 0, tmax = 0, tmin = 0, rain = 0, wind = 0, rhum = 0, eto = 0;
};

[[noreturn]] void readError(int32_t line, const fx::Decoded* r = nullptr) {
  std::vector<std::string> lines{fx::Line().A(" Problems reading weather file").I(line, 3).str()};
  if (r != nullptr && !r->ok()) lines.push_back(r->error());
  fail(std::move(lines));
}

[[noreturn]] void badDate(const fx::Decoded& r, int32_t day, int32_t line, const std::string& why) {
  fail({fx::Line()
            .A(" Bad Julian date: ")
            .I(day, 3)
            .A(" in weather file On line# ")
            .I(line, 3)
            .str(),
        r.describe(kJday) + why});
}

fx::Decoded decodeDay(const std::string& record, const std::string& name, int32_t line,
                      DayRecord& d) {
  return fx::read<kDay>(record, {name, line}, d.day, d.solar, d.tmax, d.tmin, d.rain, d.wind,
                        d.rhum, d.eto);
}

// The record into the tables at its day.
void putDay(Weather& w, const DayRecord& d) {
  w.JDAY[d.day] = d.day;
  w.SOLAR[d.day] = d.solar;
  w.TEMPX[d.day] = d.tmax;
  w.TEMPN[d.day] = d.tmin;
  w.RAINDAY[d.day] = d.rain;
  w.WIND[d.day] = d.wind;
  w.RHUM[d.day] = d.rhum;
  w.ETO[d.day] = d.eto;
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
    float lat = 0;
    const fx::Decoded r = fx::read<kHeader>(record, {name, 1}, lat);
    if (!r.ok()) readError(1, &r);
    r.requireBounds();
    w.LATITUDE = lat;
  }

  float store = 0.0f;  // snow carried from one record to the next, mm of water
  bool first = true;
  int32_t last = 0;
  while (nextRecord(in, record)) {
    DayRecord d;
    const fx::Decoded r = decodeDay(record, name, line, d);
    if (!r.ok() && r.badField() == kJday) readError(line, &r);
    if (d.day < 1 || d.day > NDAYS) badDate(r, d.day, line, " is not a day of the year (1 to 366)");
    if (!first && d.day != last + 1 && last < 365)
      badDate(r, d.day, line, " does not follow day " + std::to_string(last));
    if (!r.ok()) readError(line, &r);
    putDay(w, d);
    if (!first && w.TEMPX[d.day] < w.TEMPN[d.day])
      fail({fx::Line().A(" Bad temperature reading in weather file On line# ").I(line, 3).str(),
            r.describe(kTempx) + " is below TEMPN, " + r.columns(kTempn)});
    snowRule(w, d.day, store);
    if (spray) sprayLimits(w, d.day);
    r.requireBounds();  // after the file's own checks of the record, whose messages come first
    first = false;
    last = d.day;
    w.LASTWDAY = d.day;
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
    DayRecord d;
    const fx::Decoded r = decodeDay(record, name, 2, d);
    if (!r.ok() && r.badField() == kJday) readError(2, &r);
    if (d.day != 1) return;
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
