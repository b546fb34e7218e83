// Damaged copies of the example experiment's directory and source files (fixed seed): each
// selection either writes every working file whole, or stops with a message and a failure
// status and leaves the earlier run's working files exactly as they were.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "config/selection.h"
#include "tests/example_inputs.h"
#include "tests/reader_fixture.h"

namespace {

namespace fs = std::filesystem;

const char* kWorking[] = {"PARM.P", "WEATHER.P", "SPROFILE.P", "STRAW.P",
                          "IRR.P",  "FERT.P",    "GENETICS.P", "PRE.P"};
const char* kSources[] = {"PTEXP.DIR",  "WTH.DIR",    "GRVL23.TRT", "BLAR24.TRT", "TALV.SOL",
                          "TALV.CUL",   "GRVL23.RES", "GRVL23.IRR", "GRVL23.FER", "GRVL23.PRE",
                          "BLAR24.RES", "BLAR24.IRR", "BLAR24.FER", "BLAR24.PRE"};

class SelectFuzz : public tvtest::ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    for (const auto& e : fs::directory_iterator(tv::example::exampleDir("experiment")))
      pristine[e.path().filename()] = tv::example::readFile(e.path());
    restore();
    s->ik.SELECT = 1;
    s->ik.BATCH = 1;
    s->ik.KAVRIL = 14;
  }
  void restore() {
    for (const auto& [name, text] : pristine) tv::example::writeFile(dir / name, text);
  }
  std::map<std::string, std::string> working() const {
    std::map<std::string, std::string> files;
    for (const char* n : kWorking) files[n] = tv::example::readFile(dir / n);
    return files;
  }
  std::map<std::string, std::string> pristine;
};

// One damage: a line dropped, doubled or blanked, the file cut at a byte, or a byte replaced
// by a letter, a digit, a blank, a minus sign or a star.
std::string damaged(const std::string& text, std::mt19937& rng) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end == std::string::npos ? end : end - at + 1));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  if (lines.empty()) return text;
  const size_t line = rng() % lines.size();
  const char replacements[] = "Xx7 -*.";
  switch (rng() % 5) {
    case 0:
      lines.erase(lines.begin() + static_cast<long>(line));
      break;
    case 1:
      lines.insert(lines.begin() + static_cast<long>(line), lines[line]);
      break;
    case 2:
      lines[line] = "\n";
      break;
    case 3: {
      std::string whole;
      for (const auto& l : lines) whole += l;
      return whole.substr(0, rng() % whole.size());
    }
    default: {
      std::string& l = lines[line];
      if (l.size() > 1) l[rng() % (l.size() - 1)] = replacements[rng() % 7];
    }
  }
  std::string whole;
  for (const auto& l : lines) whole += l;
  return whole;
}

// A working file is whole: its layout's number of lines, or its closing -1 line.
void expectWhole(const std::map<std::string, std::string>& files, const std::string& what) {
  const auto lines = [&](const char* n) {
    std::vector<std::string> v;
    std::istringstream in(files.at(n));
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  };
  EXPECT_EQ(lines("PARM.P").size(), 2u) << what;
  EXPECT_EQ(lines("STRAW.P").size(), 1u) << what;
  EXPECT_EQ(lines("GENETICS.P").size(), 1u) << what;
  EXPECT_EQ(lines("PRE.P").size(), 2u) << what;
  EXPECT_FALSE(lines("WEATHER.P").empty()) << what;
  for (const char* n : {"IRR.P", "FERT.P"}) {
    const auto v = lines(n);
    ASSERT_GE(v.size(), 2u) << n << " " << what;
    EXPECT_EQ(v.back().substr(0, 4), "  -1") << n << " " << what;
  }
  const auto soil = lines("SPROFILE.P");
  ASSERT_GE(soil.size(), 3u) << what;
  EXPECT_EQ(soil.back().substr(0, 6), "   -1.") << what;
}

TEST_F(SelectFuzz, DamagedSourcesStopCleanlyOrGiveWholeFiles) {
  std::mt19937 rng(12021);
  const int runs[][2] = {{1, 1}, {1, 2}, {1, 5}, {2, 1}, {2, 3}, {2, 4}};
  tv::Selection sel;
  tv::SELECTRUN(*s, sel, 1, 3);  // the earlier run's working files
  int stops = 0, whole = 0;
  for (const char* source : kSources) {
    for (int k = 0; k < 8; ++k) {
      tv::example::writeFile(dir / source, damaged(pristine.at(source), rng));
      const auto before = working();
      const auto& run = runs[rng() % 6];
      const std::string what = std::string(source) + " copy " + std::to_string(k) + ", run " +
                               std::to_string(run[0]) + "/" + std::to_string(run[1]);
      in.clear();
      in.str("");
      try {
        tv::SELECTRUN(*s, sel, run[0], run[1]);
        expectWhole(working(), what);
        ++whole;
      } catch (const tv::ProgramStop& stop) {
        ++stops;
        EXPECT_EQ(stop.status, 1) << what;
        ASSERT_FALSE(stop.lines.empty()) << what;
        EXPECT_FALSE(stop.lines[0].empty()) << what;
        EXPECT_EQ(working(), before) << what << ": " << stop.lines[0];
      }
      for (const auto& e : fs::directory_iterator(dir))
        EXPECT_NE(e.path().extension(), ".tmp") << what;
    }
    tv::example::writeFile(dir / source, pristine.at(source));
  }
  // Both outcomes occur: the damage is neither always harmless nor always fatal.
  EXPECT_GT(stops, 10);
  EXPECT_GT(whole, 10);
}

}  // namespace
