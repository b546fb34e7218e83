// A season dumped on marked days and resumed by a new invocation of the real program: from
// the dump day on, every report it writes is byte for byte that of the uninterrupted season.
// The resuming directory holds only IPARM.P, STOP.P, DUMP.POT and PRE.P (the season summary
// reads PRE.P at maturity): no schedule, weather, soil or crop file is read again.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "capacity.h"
#include "tests/example_inputs.h"
#include "tests/run_fixture.h"

namespace tv {
namespace {

using fixture::runTalverine;
using fixture::TempDir;

const char* const kFiles[] = {"REPORT1.POT", "REPORT2.POT", "REPORT3.POT", "REPORT4.POT",
                              "REPORT5.POT", "OUT1",        "OUT2",        "OUT3",
                              "OUT4",        "OUT5"};

struct ResumeCase {
  const char* name;
  std::map<std::string, std::string> keywords;  // changes to the example's IPARM.P
  std::vector<int> marked;                      // the days of STOP.P
  int loadDay;
  int fields = 1;                // sub-fields (each on the example's profile)
  std::string input = "";        // console input of the dumping run
  std::string resumeInput = "";  // and of the resuming run
};

void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

const ResumeCase kCases[] = {
    // Scheduled irrigation and fertiliser: water on days 167 to 237 and nitrogen on day 168
    // come after the dump day, so the resumed run must have the schedules from the dump.
    {"scheduled", {}, {140, 165}, 165},
    {"scheduledFirstDay", {}, {140, 165}, 140},
    // Automatic irrigation and fertigation: the amounts the season decided before the dump.
    {"automatic",
     {{"IIRR", "5"}, {"NNRR", "5"}, {"IMML", "0.10"}, {"NMML", "100."}},
     {150, 201},
     201},
    // The menu on both marked days: automatic irrigation chosen on day 140 is the option of the
    // dump of day 165 (every dump holds the options as they stand), and the resumed run
    // shows the menu of day 165 again.
    {"menu", {{"STOP", "1"}}, {140, 165}, 165, 1, "1\n5\n99\n99\n", "99\n"},
    // Forecasting from day 180 (automatic irrigation and fertigation from then on): a season
    // resumed after that day carries on forecasting, and is not asked the question again.
    {"forecast", {{"FORECAST", "180"}}, {150, 200}, 200, 1, "\n", ""},
    // Two sub-fields one after the other, dumped in the second one's season: the first is
    // restored finished (its results as they were), the second carries on.
    {"twoSubFields", {}, {150, 190}, 190, 2},
};

class Resume : public ::testing::TestWithParam<ResumeCase> {
 protected:
  static std::string fixed(int day) {
    std::string s = std::to_string(day);
    return std::string(4 - s.size(), ' ') + s;
  }
  static std::string stopFile(const std::vector<int>& days) {
    std::string text = "Marked days\n";
    for (int d : days) text += fixed(d) + "\n";
    return text + "  -1\n";
  }
  static std::map<std::string, std::string> keywords(const ResumeCase& c) {
    auto k = c.keywords;
    k["DUMPFILE"] = "1";
    k["REP_DAILY"] = "31";
    k["KAVRIL"] = "7";
    return k;
  }
};

TEST_P(Resume, ReportsFromTheDumpDayOnAreThoseOfTheUninterruptedSeason) {
  const ResumeCase& c = GetParam();
  if (c.fields > NF) GTEST_SKIP() << "needs NF >= " << c.fields;
  TempDir whole("resume_whole");
  auto k0 = keywords(c);
  k0["NUM_FIELDS"] = std::to_string(c.fields);
  example::prepare(whole.path(), k0);
  std::string profiles;
  for (int f = 1; f <= c.fields; ++f) profiles += whole.read("SPROFILE.P");
  whole.write("SPROFILE.P", profiles);
  whole.write("STOP.P", stopFile(c.marked));
  const auto first = runTalverine(whole, c.input);
  ASSERT_EQ(first.status, 0) << first.output;
  ASSERT_TRUE(whole.exists("DUMP.POT"));

  TempDir again("resume_again");
  auto k = k0;
  k["USELOAD"] = "1";
  k["LOADDAY"] = std::to_string(c.loadDay);
  again.write("IPARM.P", example::setKeywords(whole.read("IPARM.P"), k));
  for (const char* name : {"STOP.P", "DUMP.POT", "PRE.P"}) again.write(name, whole.read(name));
  const auto resumed = runTalverine(again, c.resumeInput);
  ASSERT_EQ(resumed.status, 0) << resumed.output;

  for (const char* name : kFiles) {
    SCOPED_TRACE(name);
    std::string all = whole.read(name), tail = again.read(name);
    // OUT5's two-line column header is written by every invocation as it opens the file.
    if (std::string(name) == "OUT5") {
      const auto header = [](const std::string& text) {
        return text.substr(0, text.find('\n', text.find('\n') + 1) + 1);
      };
      ASSERT_EQ(header(tail), header(all));
      tail.erase(0, header(tail).size());
      all.erase(0, header(all).size());
    }
    ASSERT_FALSE(tail.empty());
    ASSERT_LE(tail.size(), all.size());
    const std::string before = all.substr(0, all.size() - tail.size());
    EXPECT_EQ(all.substr(before.size()), tail) << "not the end of the uninterrupted file";
    // The daily files take up exactly at the dump day's line.
    if (std::string(name).rfind("REPORT", 0) == 0) {
      EXPECT_EQ(tail.substr(0, 4), " " + std::to_string(c.loadDay)) << tail.substr(0, 80);
    }
  }
  EXPECT_NE(resumed.output.find("Stop - Program terminated."), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Seasons, Resume, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv
