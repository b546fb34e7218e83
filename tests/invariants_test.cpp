// Whole seasons of the complete model, in-process, in weathers and managements far from the
// example's: on every simulated day every soil, water and crop value stays finite and within
// its physical range, and every season ends.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/fixed.h"
#include "tests/example_inputs.h"
#include "tests/run_fixture.h"

namespace tv {
namespace {

// Weather records changed column by column: solar (13-17, F5.2), maximum and minimum
// temperature (19-23 and 25-29, F5.1) and precipitation (31-35, F5.1).
struct WeatherChange {
  float solarFactor = 1, tempShift = 0, rainFactor = 1;
};

std::string changedWeather(const std::string& text, const WeatherChange& w) {
  std::istringstream in(text);
  std::string line, out;
  std::getline(in, line);
  out = line + "\n";  // the header with the latitude
  while (std::getline(in, line)) {
    fx::FieldReader rd(line);
    rd.X(12);
    const float solar = rd.F(5, 2);
    rd.X(1);
    const float tmax = rd.F(5, 1);
    rd.X(1);
    const float tmin = rd.F(5, 1);
    rd.X(1);
    const float rain = rd.F(5, 1);
    EXPECT_TRUE(rd.ok()) << line;
    line.replace(12, 5, fx::F(solar * w.solarFactor, 5, 2));
    line.replace(18, 5, fx::F(tmax + w.tempShift, 5, 1));
    line.replace(24, 5, fx::F(tmin + w.tempShift, 5, 1));
    line.replace(30, 5, fx::F(std::min(rain * w.rainFactor, 999.9f), 5, 1));
    out += line + "\n";
  }
  return out;
}

struct Variant {
  const char* name;
  WeatherChange weather;
  std::map<std::string, std::string> keywords;
  int32_t observedMaturity = 0;  // replaces the PRE.P maturity day (columns 65-67) when set
};

void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

class Invariants : public ::testing::TestWithParam<Variant> {};

// A value that the rules compute as a difference may round to a hair below 0.
constexpr float kRound = -1e-4f;

// Reports the first day a value leaves its range, naming the value, layer and day.
struct Watch {
  std::vector<std::string> faults;
  void check(const char* name, float v, float lo, float hi, int32_t day, int layer = 0) {
    if (!faults.empty()) return;
    if (std::isfinite(v) && v >= lo && v <= hi) return;
    std::ostringstream m;
    m << name;
    if (layer) m << "(" << layer << ")";
    m << " = " << v << " on day " << day;
    faults.push_back(m.str());
  }
};

TEST_P(Invariants, EveryDayStaysPhysicalAndTheSeasonEnds) {
  const Variant& v = GetParam();
  fixture::TempDir dir("invariants");
  example::prepare(dir.path(), v.keywords);
  example::writeFile(dir / "WEATHER.P",
                     changedWeather(example::readFile(dir / "WEATHER.P"), v.weather));
  if (v.observedMaturity) {
    std::string pre = example::readFile(dir / "PRE.P");
    pre.replace(64, 3, fx::I(v.observedMaturity, 3));
    example::writeFile(dir / "PRE.P", pre);
  }
  example::Simulation sim(dir.path());
  Watch w;
  int32_t days = 0;
  constexpr float kBig = 1e7f;
  sim.state().dayWatch = [&](const State& s, DayPoint point) {
    if (point != DayPoint::END) return;
    ++days;
    const int32_t day = s.run().SIMDAY;
    const Soil& so = s.soil();
    for (int L = 1; L <= so.NLAYERS; ++L) {
      w.check("SW", so.SW[L], kRound, so.SAT[L] + 1e-4f, day, L);
      w.check("NO3", so.NO3[L], kRound, kBig, day, L);
      w.check("NH4", so.NH4[L], kRound, kBig, day, L);
      w.check("UREA", so.UREA[L], kRound, kBig, day, L);
      w.check("RLV", so.RLV[L], kRound, 5, day, L);
      w.check("SOILT", so.SOILT[L], -60, 80, day, L);
      w.check("HUMUS", so.HUMUS[L], -kBig, kBig, day, L);
    }
    const Water& wa = s.water();
    w.check("EP", wa.EP, kRound, 100, day);
    w.check("SOILEVAP", wa.SOILEVAP, kRound, 100, day);
    w.check("ET", wa.ET, -100, 100, day);
    w.check("DRAIN", wa.DRAIN, kRound, 2000, day);
    w.check("RUNOFF", wa.RUNOFF, kRound, 2000, day);
    const Crop& c = s.crop();
    const std::pair<const char*, float> organs[] = {
        {"LEAFWT", c.LEAFWT}, {"STEMWT", c.STEMWT}, {"ROOTWT", c.ROOTWT}, {"TUBRWT", c.TUBRWT},
        {"LAI", c.LAI},       {"LEAFN", c.LEAFN},   {"STEMN", c.STEMN},   {"ROOTN", c.ROOTN},
        {"TUBERN", c.TUBERN}, {"RTD", c.RTD},       {"BIOMSS", c.BIOMSS}};
    for (const auto& [name, value] : organs) w.check(name, value, kRound, kBig, day);
    w.check("WDF1", c.WDF1, kRound, 1, day);
    w.check("WDF2", c.WDF2, kRound, 1, day);
    w.check("NDF1", c.NDF1, kRound, 1, day);
  };
  const int status = sim.run();
  EXPECT_EQ(status, 0) << sim.screen();
  EXPECT_TRUE(w.faults.empty()) << w.faults.front();
  EXPECT_GT(days, 0);
  EXPECT_LE(days, 366);
  EXPECT_TRUE(std::isfinite(sim.state().res.YIELD));
}

INSTANTIATE_TEST_SUITE_P(
    Seasons, Invariants,
    ::testing::Values(Variant{"example", {}, {}}, Variant{"hot", {1, 8, 1}, {}},
                      Variant{"cold", {1, -7, 1}, {}},
                      Variant{"dry_unirrigated", {1.1f, 2, 0}, {{"IIRR", "0"}}},
                      Variant{"wet", {0.8f, 0, 4}, {}}, Variant{"dull", {0.35f, 0, 1}, {}},
                      Variant{"automatic", {1, 3, 0.3f}, {{"IIRR", "5"}, {"NNRR", "5"}}},
                      Variant{"unfertilised", {}, {{"NNRR", "0"}}},
                      // No observed maturity within reach: development alone ends the crop.
                      Variant{"unobserved_maturity", {}, {}, 999}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv
