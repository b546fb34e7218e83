// Automatic irrigation with a threshold the example's loam can never meet, through the program.
#include <gtest/gtest.h>

#include <string>

#include "example_inputs.h"
#include "run_fixture.h"

namespace {

using tv::fixture::TempDir;

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(AutoIrrigation, AnUnreachableThresholdIsSaidOnceOnTheConsoleAndInOut1) {
  const std::string warning = " Warning: IMML = 0.500 cm/cm is above the largest available water";
  for (const char* imml : {"0.5", "0.08"}) {
    TempDir dir("autoirr_warning");
    tv::example::prepare(dir.path(), {{"IIRR", "5"}, {"IMML", imml}});
    const auto r = tv::fixture::runTalverine(dir);
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string out1 = dir.read("OUT1");
    const int expected = std::string(imml) == "0.5" ? 1 : 0;
    EXPECT_EQ(count(r.output, warning), expected) << imml;
    EXPECT_EQ(count(out1, warning), expected) << imml;
    // The season still runs as the rules say: with 0.5 the 40 mm cap is applied almost every
    // day from emergence (day 145) to maturity (day 258); with 0.08, a few times.
    const auto at = out1.find(" Water Applied    =");
    ASSERT_NE(at, std::string::npos);
    const int applications = std::stoi(out1.substr(out1.find(" mm in ", at) + 7));
    if (expected)
      EXPECT_GT(applications, 100);
    else
      EXPECT_LT(applications, 10);
  }
}

}  // namespace
