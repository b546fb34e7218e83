// The season run and the daily loop end cleanly and write the run summary.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/iparm_fixture.h"
#include "tests/run_fixture.h"

namespace tv {
namespace {

using fixture::runTalverine;
using fixture::TempDir;

const std::string kExample = std::string(TALVERINE_SOURCE_DIR) + "/examples/season";

// Keeps the header and the weather records of days first..last only.
std::string weatherDays(const std::string& text, int first, int last) {
  std::istringstream in(text);
  std::string line, out;
  std::getline(in, line);
  out = line + "\n";
  while (std::getline(in, line)) {
    const int day = std::stoi(line.substr(8, 3));
    if (day >= first && day <= last) out += line + "\n";
  }
  return out;
}

TEST(Season, EndsWhereTheWeatherEnds) {
  TempDir dir("weatherend");
  dir.copyFrom(kExample);
  // The treatment starts on day 115; weather only to day 120.
  dir.write("WEATHER.P", weatherDays(dir.read("WEATHER.P"), 1, 120));
  fixture::writeIparm(dir.path(), {{"VIEW_DAY", "120"}});
  const auto r = runTalverine(dir);
  EXPECT_EQ(r.status, 0) << r.output;
  const std::string message = " The season ends: no weather record for day 121.";
  EXPECT_NE(r.output.find(message + "\n"), std::string::npos) << r.output;
  const std::string out1 = dir.read("OUT1");
  EXPECT_NE(out1.find(message + "\n"), std::string::npos) << out1;
  EXPECT_NE(out1.find(" View Day = 120 Number of Days in Simulation =    6 Last Day = 120\n"),
            std::string::npos)
      << out1;
  EXPECT_NE(r.output.find("Stop - Program terminated.\n"), std::string::npos);
}

}  // namespace
}  // namespace tv
