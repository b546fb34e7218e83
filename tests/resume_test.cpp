// A season dumped on marked days and resumed by a new invocation of the real program: from
// the dump day on, every report it writes is byte for byte that of the uninterrupted season.
// The resuming directory holds only IPARM.P, STOP.P, DUMP.POT and PRE.P (the season summary
// reads PRE.P at maturity): no schedule, weather, soil or crop file is read again.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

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
  TempDir whole("resume_whole");
  example::prepare(whole.path(), keywords(c));
  whole.write("STOP.P", stopFile(c.marked));
  const auto first = runTalverine(whole);
  ASSERT_EQ(first.status, 0) << first.output;
  ASSERT_TRUE(whole.exists("DUMP.POT"));

  TempDir again("resume_again");
  auto k = keywords(c);
  k["USELOAD"] = "1";
  k["LOADDAY"] = std::to_string(c.loadDay);
  again.write("IPARM.P", example::setKeywords(whole.read("IPARM.P"), k));
  for (const char* name : {"STOP.P", "DUMP.POT", "PRE.P"}) again.write(name, whole.read(name));
  const auto resumed = runTalverine(again);
  ASSERT_EQ(resumed.status, 0) << resumed.output;

  for (const char* name : kFiles) {
    SCOPED_TRACE(name);
    const std::string all = whole.read(name), tail = again.read(name);
    ASSERT_FALSE(tail.empty());
    ASSERT_LE(tail.size(), all.size());
    const std::string before = all.substr(0, all.size() - tail.size());
    EXPECT_EQ(all.substr(before.size()), tail) << "not the end of the uninterrupted file";
    // The daily files take up exactly at the dump day's line.
    if (std::string(name).rfind("REPORT", 0) == 0) {
      EXPECT_EQ(tail.substr(0, 4), " " + std::to_string(c.loadDay)) << tail.substr(0, 80);
    }
  }
  // What the resumed run shows of the season's end is that of the uninterrupted run.
  EXPECT_NE(resumed.output.find("Stop - Program terminated."), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Seasons, Resume, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv
