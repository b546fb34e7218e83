// Golden runs: the real program on whole seasons made from the example, every file it writes
// compared byte for byte with the reviewed copy under tests/golden/<case>/.
//
// TALVERINE_UPDATE_GOLDEN=1 writes the copies instead of comparing (tests/golden/update.sh);
// see tests/golden/README.md.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/example_inputs.h"
#include "tests/run_fixture.h"

namespace {

namespace fs = std::filesystem;
using tv::example::readFile;
using tv::fixture::TempDir;

const fs::path kGolden = fs::path(TALVERINE_SOURCE_DIR) / "tests" / "golden";
constexpr const char* kConsole = "console.txt";  // what the program printed

struct GoldenCase {
  const char* name;
  std::map<std::string, std::string> keywords;  // changes to the example's IPARM.P
  const char* input;                            // console input
  const char* example = "season";               // the bundled example it starts from
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

// The cases; files in tests/golden/<case>/input/ replace the example's.
const GoldenCase kCases[] = {
    // The example season with every report on and the tables on the screen of an
    // interactive run: pauses after the soil profile, the stress table and the run.
    {"example", {{"REP_DAILY", "31"}, {"KAVRIL", "7"}, {"SCROUT", "1"}, {"BATCH", "0"}}, "\n\n\n"},
    // Automatic irrigation and fertigation (refill below 0.10 cm/cm of available water and
    // below 100 kg N/ha per metre of roots); daily headers every 30 lines, 10-day periods.
    {"autoirr",
     {{"IIRR", "5"},
      {"NNRR", "5"},
      {"IMML", "0.10"},
      {"NMML", "100."},
      {"REP_DAILY", "31"},
      {"REP_FREQ", "31"},
      {"KAVRIL", "10"}},
     ""},
    // No irrigation on a shallow sandy soil: water stress. Water and drainage reports only,
    // a line every 5 days, headers every 10 lines; the run summary in OUT1.
    {"rainfed",
     {{"REP_DAILY", "10"}, {"OUTPUT_FREQUENCY", "5"}, {"REP_FREQ", "11"}, {"KAVRIL", "0"}},
     ""},
    // The example experiment's batch: every treatment of both trials, one after another,
    // each with its run header in OUT1-OUT4 and its run title in OUT5; 28-day periods.
    {"batch", {{"KAVRIL", "28"}}, "", "experiment"},
    // Interactive selection: a letter and an out-of-range answer redraw the menus, 0 is the
    // first treatment; two runs (trial 2's first treatment, trial 1's third), then 99.
    {"interactive", {{"BATCH", "0"}, {"KAVRIL", "28"}}, "x\n2\n7\n0\n1\n03\n99\n", "experiment"},
};

bool updating() {
  const char* v = std::getenv("TALVERINE_UPDATE_GOLDEN");
  return v != nullptr && std::string(v) == "1";
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Empty when equal; otherwise where the texts first differ.
std::string firstDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  const auto e = linesOf(expected), a = linesOf(actual);
  size_t i = 0;
  while (i < e.size() && i < a.size() && e[i] == a[i]) ++i;
  std::ostringstream msg;
  msg << "first difference at line " << i + 1 << "\n  expected: ";
  msg << (i < e.size() ? "\"" + e[i] + "\"" : "(end of file)") << "\n  actual:   ";
  msg << (i < a.size() ? "\"" + a[i] + "\"" : "(end of file)");
  if (i >= e.size() && i >= a.size()) msg << " (the line ends differ)";
  return msg.str();
}

// A prepared working directory of a case: the names of its input files.
std::set<std::string> prepare(const TempDir& dir, const GoldenCase& c,
                              std::map<std::string, std::string> keywords) {
  tv::example::prepare(dir.path(), keywords, c.example);
  const fs::path own = kGolden / c.name / "input";
  if (fs::is_directory(own)) dir.copyFrom(own);
  std::set<std::string> inputs;
  for (const auto& e : fs::directory_iterator(dir.path())) inputs.insert(e.path().filename());
  return inputs;
}

// What the run wrote: its output files and the console. Not kept: the keyword echo POT.LIS
// and a selection run's WEATHER.P (the weather source cut to 63 columns; the extraction
// tests cover it).
std::map<std::string, std::string> outputs(const TempDir& dir, const std::set<std::string>& in,
                                           const std::string& console) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    const std::string name = e.path().filename();
    if (!in.count(name) && name != "POT.LIS" && name != "WEATHER.P") files[name] = dir.read(name);
  }
  files[kConsole] = console;
  return files;
}

std::map<std::string, std::string> goldenFiles(const GoldenCase& c) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(kGolden / c.name))
    if (e.is_regular_file() && e.path().filename() != "README.md")
      files[e.path().filename()] = readFile(e.path());
  return files;
}

void writeGolden(const GoldenCase& c, const std::map<std::string, std::string>& files) {
  const fs::path dir = kGolden / c.name;
  fs::create_directories(dir);
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) fs::remove(e.path());
  for (const auto& [name, text] : files) tv::example::writeFile(dir / name, text);
}

void expectGolden(const GoldenCase& c, const std::map<std::string, std::string>& actual,
                  const std::map<std::string, std::string>& expected) {
  std::set<std::string> names;
  for (const auto& [name, text] : expected) names.insert(name);
  for (const auto& [name, text] : actual) names.insert(name);
  for (const std::string& name : names) {
    const auto e = expected.find(name), a = actual.find(name);
    if (e == expected.end()) {
      ADD_FAILURE() << c.name << ": the run wrote " << name << ", which has no golden copy";
    } else if (a == actual.end()) {
      ADD_FAILURE() << c.name << ": the run did not write " << name;
    } else if (const std::string diff = firstDifference(e->second, a->second); !diff.empty()) {
      ADD_FAILURE() << c.name << ": " << name << " differs from tests/golden/" << c.name << "/"
                    << name << ", " << diff
                    << "\n(a wanted change: regenerate with tests/golden/update.sh)";
    }
  }
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, EveryOutputFileAsReviewed) {
  const GoldenCase& c = GetParam();
  TempDir dir("golden");
  const auto inputs = prepare(dir, c, c.keywords);
  const auto run = tv::fixture::runTalverine(dir, c.input);
  ASSERT_EQ(run.status, 0) << run.output;
  const auto files = outputs(dir, inputs, run.output);
  if (updating()) {
    writeGolden(c, files);
    GTEST_SKIP() << "golden copies of " << c.name << " written";
  }
  expectGolden(c, files, goldenFiles(c));
}

INSTANTIATE_TEST_SUITE_P(Cases, Golden, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// APPEND_OUT = 1: a second run adds its records after those of the first.
TEST(GoldenAppend, SecondRunAppendsToEveryFile) {
  if (updating()) GTEST_SKIP();
  const GoldenCase& c = kCases[1];
  TempDir dir("golden_append");
  auto keywords = c.keywords;
  keywords["APPEND_OUT"] = "1";
  const auto inputs = prepare(dir, c, keywords);
  ASSERT_EQ(tv::fixture::runTalverine(dir, c.input).status, 0);
  const auto second = tv::fixture::runTalverine(dir, c.input);
  ASSERT_EQ(second.status, 0);
  auto expected = goldenFiles(c);
  for (auto& [name, text] : expected)
    if (name != kConsole) text += text;
  expectGolden(c, outputs(dir, inputs, second.output), expected);
}

// APPEND_OUT = 0: files left by an earlier run are replaced.
TEST(GoldenAppend, ReplaceModeStartsEveryFileAfresh) {
  if (updating()) GTEST_SKIP();
  const GoldenCase& c = kCases[1];
  TempDir dir("golden_replace");
  const auto inputs = prepare(dir, c, c.keywords);
  for (const auto& [name, text] : goldenFiles(c))
    if (name != kConsole) dir.write(name, "an older run\n");
  const auto run = tv::fixture::runTalverine(dir, c.input);
  ASSERT_EQ(run.status, 0);
  expectGolden(c, outputs(dir, inputs, run.output), goldenFiles(c));
}

}  // namespace
