// The season summary of `talverine --summary`, checked against what the run's own reports say.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "capacity.h"
#include "example_inputs.h"
#include "run_fixture.h"

namespace {

using tv::fixture::TempDir;

tv::fixture::RunResult runWith(const TempDir& dir, const std::string& args) {
  const std::string cmd =
      "cd '" + dir.path().string() + "' && '" TALVERINE_BIN "' " + args + " </dev/null 2>&1";
  tv::fixture::RunResult r;
  FILE* p = ::popen(cmd.c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  const int raw = ::pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// The number after `label` in `text` (the first match).
double after(const std::string& text, const std::string& label) {
  const auto at = text.find(label);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no \"" << label << "\" in\n" << text;
    return 0;
  }
  return std::stod(text.substr(at + label.size()));
}

TEST(Summary, AgreesWithTheReportsAndClosesBothBalances) {
  std::string first;  // the summary of the run without network output
  for (const char* kavril : {"0", "7"}) {
    TempDir dir("summary");
    tv::example::prepare(dir.path(), {{"KAVRIL", kavril}});
    const auto r = runWith(dir, "--summary");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string& t = r.output;
    const std::string out1 = dir.read("OUT1");
    SCOPED_TRACE(std::string("KAVRIL ") + kavril);
    // The example's crop, as the run summary and the predicted-against-observed table give it.
    EXPECT_NE(t.find("rapid tuber growth day 195"), std::string::npos) << t;
    EXPECT_NE(t.find("the crop matured"), std::string::npos);
    EXPECT_DOUBLE_EQ(after(t, "fresh tuber yield"), after(out1, "TUBER FRSH YLD (T/HA)"));
    EXPECT_DOUBLE_EQ(after(t, "dry tuber yield"), after(out1, "TUBER DRY YLD (KG/HA)"));
    EXPECT_DOUBLE_EQ(after(t, "maximum LAI"), after(out1, "MAX. LAI"));
    if (first.empty()) {
      // The season's gross irrigation and fertiliser are the run summary's (OUT1 has it when
      // there is no network output).
      EXPECT_DOUBLE_EQ(after(t, "(gross "), after(out1, "Water Applied    ="));
      EXPECT_DOUBLE_EQ(after(t, "+ fertiliser"), after(out1, "Nitrogen Applied ="));
      first = t;
    } else {
      // The network output changes nothing of the season.
      EXPECT_EQ(t.substr(t.find("Season summary")), first.substr(first.find("Season summary")));
    }
    // Each balance ends where the profile ends, to the printed decimal.
    const auto water = t.substr(t.find("Water, mm"));
    EXPECT_NEAR(after(water, "= balance"), after(water, "(profile at end "), 0.11);
    const auto nitrogen = t.substr(t.find("Mineral nitrogen"));
    EXPECT_NEAR(after(nitrogen, "= balance"), after(nitrogen, "(profile at end "), 0.11);
    EXPECT_NE(t.find("Predicted against observed (from OUT1)"), std::string::npos);
  }
}

// A rerun in the same directory replaces OUT1: its summary reads the new OUT1 from its start.
// (Mended: it skipped as many bytes as the old OUT1 had, losing the predicted-against-observed
// table.) With APPEND_OUT = 1 it reads what the run appended.
TEST(Summary, ARerunSummarisesItsOwnOut1) {
  for (const char* append : {"0", "1"}) {
    SCOPED_TRACE(append);
    TempDir dir("summary_rerun");
    tv::example::prepare(dir.path(), {{"APPEND_OUT", append}});
    const auto first = runWith(dir, "--summary");
    const auto second = runWith(dir, "--summary");
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(second.output, first.output);
    EXPECT_NE(second.output.find("Predicted against observed (from OUT1)"), std::string::npos);
  }
}

TEST(Summary, ChangesNoFileTheRunWrites) {
  TempDir plain("summary_plain"), with("summary_with");
  tv::example::prepare(plain.path(), {});
  tv::example::prepare(with.path(), {});
  ASSERT_EQ(runWith(plain, "").status, 0);
  ASSERT_EQ(runWith(with, "--summary").status, 0);
  for (const char* f : {"OUT1", "REPORT1.POT", "REPORT2.POT", "REPORT3.POT", "REPORT4.POT",
                        "REPORT5.POT", "POT.LIS"})
    EXPECT_EQ(plain.read(f), with.read(f)) << f;
}

// Four sub-fields in step (runoff passed between them) take turns day by day: each sub-field's
// season is still one account, and each closes its balances.
TEST(Summary, SubFieldsInStepGiveOneSeasonEach) {
  if (tv::NF < 4) GTEST_SKIP() << "needs a build with NF >= 4";
  TempDir dir("summary_subfields");
  dir.copyFrom(tv::example::exampleDir("subfields"));
  std::filesystem::remove(dir / "run.mk");
  const auto r = runWith(dir, "--summary");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string& t = r.output;
  for (int f = 1; f <= 4; ++f) {
    const std::string head = "Season of sub-field " + std::to_string(f) + ": days ";
    const auto at = t.find(head);
    ASSERT_NE(at, std::string::npos) << t.substr(0, 2000);
    EXPECT_EQ(t.find(head, at + 1), std::string::npos) << "sub-field " << f << " twice";
    const std::string block = t.substr(at, t.find("Season of", at + 1) - at);
    EXPECT_GT(after(block, "("), 100) << block;  // days simulated
    const auto water = block.substr(block.find("Water, mm"));
    EXPECT_NEAR(after(water, "= balance"), after(water, "(profile at end "), 0.11) << f;
    const auto n = block.substr(block.find("Mineral nitrogen"));
    EXPECT_NEAR(after(n, "= balance"), after(n, "(profile at end "), 0.11) << f;
  }
}

}  // namespace
