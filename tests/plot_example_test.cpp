// The plotted example season (examples/plot/) through the real program: the plotter file
// against its golden copy and through hp2xx, the picture's pixels, and the reports, which
// must be those of the same season without the plot.
// TALVERINE_UPDATE_GOLDEN=1 rewrites tests/golden/plot/HPGL.OUT (tests/golden/update.sh).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "capacity.h"
#include "platform/picture.h"
#include "tests/run_fixture.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

const fs::path kExample = fs::path(TALVERINE_SOURCE_DIR) / "examples" / "plot";
const fs::path kGolden = fs::path(TALVERINE_SOURCE_DIR) / "tests" / "golden" / "plot";
const char* kReports[] = {"OUT1",        "REPORT1.POT", "REPORT2.POT",
                          "REPORT3.POT", "REPORT4.POT", "REPORT5.POT"};

constexpr uint32_t kGreen = 0x00AA00, kCyan = 0x00AAAA;  // colours 2 and 3 of the VGA palette

// Runs the program in dir on the example's console answers, without a window.
int run(const fixture::TempDir& dir) {
  const std::string cmd = "cd '" + dir.path().string() +
                          "' && env -u DISPLAY '" TALVERINE_BIN "' < '" +
                          (kExample / "console.in").string() + "' > console.out 2>&1";
  const int raw = std::system(cmd.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

void setKeyword(const fixture::TempDir& dir, const std::string& key, const std::string& value) {
  std::string text = dir.read("IPARM.P");
  const size_t at = text.find("\n" + key + " = ");
  ASSERT_NE(at, std::string::npos) << key;
  const size_t end = text.find('\n', at + 1);
  text.replace(at + 1, end - at - 1, key + " = " + value);
  dir.write("IPARM.P", text);
}

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> px;
  explicit Picture(const fs::path& p) { px = readPng(p, width, height); }
  // Colour of graphics point (x, y): the lines' row reference is ymax = 479.
  uint32_t at(int x, int y) const { return px[static_cast<size_t>((478 - y) * width + x)]; }
};

TEST(PlotExample, TheHpglFileIsTheGoldenAndThePictureShowsThePlot) {
  fixture::TempDir dir("plotexample");
  dir.copyFrom(kExample);
  ASSERT_EQ(run(dir), 0) << dir.read("console.out");
  const char* update = std::getenv("TALVERINE_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    fs::create_directories(kGolden);
    fs::copy_file(dir / "HPGL.OUT", kGolden / "HPGL.OUT", fs::copy_options::overwrite_existing);
  }
  const std::string hpgl = dir.read("HPGL.OUT");
  fixture::TempDir expected("plotgolden");
  expected.copyFrom(kGolden);
  EXPECT_TRUE(hpgl == expected.read("HPGL.OUT")) << "HPGL.OUT differs from tests/golden/plot";
  EXPECT_EQ(hpgl.rfind("SP0;AF;\n"), hpgl.size() - 8);

  ASSERT_TRUE(dir.exists("SCREEN01.PNG"));
  EXPECT_FALSE(dir.exists("SCREEN02.PNG"));  // one picture: the finished plot
  const Picture pic(dir / "SCREEN01.PNG");
  ASSERT_EQ(pic.width, 640);
  ASSERT_EQ(pic.height, 480);
  // The box (80, 60)-(560, 440) in the frame colour.
  for (auto [x, y] : {std::pair{80, 60}, {560, 60}, {560, 440}, {80, 440}, {320, 60}, {80, 250}})
    EXPECT_EQ(pic.at(x, y), kGreen) << x << "," << y;
  // Inside the box: the LAI curve in colour 2 and the tuber curve in colour 3.
  int green = 0, cyan = 0;
  for (int x = 82; x < 559; ++x)
    for (int y = 62; y < 439; ++y) {
      green += pic.at(x, y) == kGreen;
      cyan += pic.at(x, y) == kCyan;
    }
  EXPECT_GT(green, 200);
  EXPECT_GT(cyan, 150);
}

TEST(PlotExample, ObservedLettersStandWherePeriodPPutsThem) {
  fixture::TempDir with("plotletters"), without("plotnoobs");
  with.copyFrom(kExample);
  without.copyFrom(kExample);
  fs::remove(without / "PERIOD.P");
  ASSERT_EQ(run(with), 0);
  ASSERT_EQ(run(without), 0);
  const Picture a(with / "SCREEN01.PNG"), b(without / "SCREEN01.PNG");
  ASSERT_EQ(a.px.size(), b.px.size());
  // The observations of PERIOD.P: day, LAI, tuber dry weight per plant; 4.5 plants per m2.
  const struct {
    int day;
    float lai, tuber;
  } obs[] = {{178, 1.7f, 5.0f},   {192, 3.1f, 26.0f},  {206, 3.4f, 72.0f}, {220, 3.7f, 98.0f},
             {234, 4.9f, 156.0f}, {248, 4.3f, 181.0f}, {256, 3.5f, 222.0f}};
  // Letter cells: 8 x 8 from (px - 4) across and up to 8 rows below y, where px is the day's
  // pixel and y = scale x value + 60 + 4.
  struct Cell {
    int x, y;
    uint32_t colour;
    int hits = 0;
  };
  std::vector<Cell> cells;
  const float xs = 480.0f / 200.0f, xo = 80.0f - xs * 80.0f;   // x: days 80 to 280
  const float lai = 380.0f / 10.0f, tuber = 380.0f / 3000.0f;  // y from 60
  for (const auto& o : obs) {
    const int px = static_cast<int>(xs * static_cast<float>(o.day) + xo);
    cells.push_back({px - 4, static_cast<int>(lai * o.lai + 60.0f + 4.0f), kGreen});
    cells.push_back({px - 4, static_cast<int>(tuber * (o.tuber * 4.5f) + 60.0f + 4.0f), kCyan});
  }
  int stray = 0;
  for (int x = 0; x < 640; ++x)
    for (int y = 0; y < 479; ++y) {
      if (a.at(x, y) == b.at(x, y)) continue;
      bool inCell = false;
      for (Cell& c : cells)
        if (x >= c.x - 1 && x <= c.x + 8 && y >= c.y - 9 && y <= c.y + 1 &&
            a.at(x, y) == c.colour) {
          ++c.hits;
          inCell = true;
        }
      stray += !inCell;
    }
  EXPECT_EQ(stray, 0);  // the observations change nothing but their letters
  for (const Cell& c : cells) EXPECT_GE(c.hits, 5) << "letter at " << c.x << "," << c.y;
}

TEST(PlotExample, TheReportsAreThoseOfTheSeasonWithoutThePlot) {
  for (const char* pltper : {"0", "1"}) {
    SCOPED_TRACE(std::string("PLTPER = ") + pltper);
    fixture::TempDir plotted("plotted"), plain("plain");
    plotted.copyFrom(kExample);
    plain.copyFrom(kExample);
    setKeyword(plotted, "PLTPER", pltper);
    setKeyword(plain, "PLOT", "0");
    ASSERT_EQ(run(plotted), 0) << plotted.read("console.out");
    ASSERT_EQ(run(plain), 0);
    for (const char* f : kReports) EXPECT_TRUE(plotted.read(f) == plain.read(f)) << f;
    EXPECT_FALSE(plain.exists("HPGL.OUT"));
    EXPECT_FALSE(plain.exists("SCREEN01.PNG"));
  }
}

TEST(PlotExample, AWholeYearPlotRunsToTheEndOfTheWeather) {
  fixture::TempDir dir("plotyear");
  dir.copyFrom(kExample);
  setKeyword(dir, "PLTPER", "1");
  ASSERT_EQ(run(dir), 0);
  // x from 0 to 366 over 480 pixels: the last segment ends at day 365, the last of the
  // weather (x = 80 + 480 x 365 / 366 = 558); the season itself ended on day 259.
  const std::string hpgl = dir.read("HPGL.OUT");
  EXPECT_NE(hpgl.find(";PD;PA558,"), std::string::npos);
  EXPECT_EQ(hpgl.find(";PD;PA559,"), std::string::npos);
  const Picture pic(dir / "SCREEN01.PNG");
  EXPECT_EQ(pic.at(557, 60), kCyan);  // no tubers after the season: on the box's bottom edge
}

TEST(PlotExample, SubFieldsInStepPlotTheFirstSubFieldsCurves) {
  if (NF < 4) GTEST_SKIP() << "needs a build with NF >= 4";
  fixture::TempDir dir("plotinstep");
  dir.copyFrom(kExample);
  const fs::path subfields = fs::path(TALVERINE_SOURCE_DIR) / "examples" / "subfields";
  for (const char* f : {"RUNOFF.P", "SPROFILE.P"})
    fs::copy_file(subfields / f, dir / f, fs::copy_options::overwrite_existing);
  setKeyword(dir, "NUM_FIELDS", "4");
  setKeyword(dir, "REDIST_RUNOFF", "2");
  ASSERT_EQ(run(dir), 0) << dir.read("console.out");
  // One LAI segment a day, from the day before's point: each segment ends further right than
  // the one before (the four sub-fields' points joined in turn would stand on the same day).
  const std::string hpgl = dir.read("HPGL.OUT");
  std::istringstream text(hpgl.substr(hpgl.rfind(" SR.7,1.3;")));  // the curves, after the frame
  std::vector<int> ends;
  bool pen2 = false;
  for (std::string l; std::getline(text, l);) {
    if (l.rfind("SP", 0) == 0) pen2 = l == "SP  2;";
    if (pen2 && l.rfind("PU;PA", 0) == 0) ends.push_back(std::stoi(l.substr(l.find(";PD;PA") + 6)));
  }
  ASSERT_GT(ends.size(), 100u);
  int back = 0;
  for (size_t i = 1; i < ends.size(); ++i) back += ends[i] <= ends[i - 1];
  EXPECT_EQ(back, 0);
}

TEST(PlotExample, HpglOutConvertsWithHp2xx) {
  if (std::system("command -v hp2xx > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "hp2xx is not installed (.ci/run installs it)";
  fixture::TempDir dir("hp2xx");
  fs::copy_file(kGolden / "HPGL.OUT", dir / "HPGL.OUT");
  const std::string cmd = "cd '" + dir.path().string() +
                          "' && hp2xx -m png -a 1.89 -d 100 -f plot.png HPGL.OUT > log.txt 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << dir.read("log.txt");
  const std::string log = dir.read("log.txt");
  EXPECT_NE(log.find("HPGL command(s) ignored: 0"), std::string::npos) << log;
  EXPECT_NE(log.find("Unexpected event(s):  0"), std::string::npos) << log;
  int w = 0, h = 0;
  const std::vector<uint32_t> px = readPng(dir / "plot.png", w, h);
  ASSERT_FALSE(px.empty());
  EXPECT_GT(w, 500);
  int ink = 0;
  for (uint32_t p : px) ink += p != px[0];
  EXPECT_GT(ink, 2000);  // box, numbers, texts, two curves and the letters
}

TEST(PlotExample, CommittedFilesAreTheGeneratorsOutput) {
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  fixture::TempDir dir("plotgen");
  const fs::path script = fs::path(TALVERINE_SOURCE_DIR) / "examples" / "generate_plot.py";
  const std::string cmd =
      "python3 '" + script.string() + "' '" + dir.path().string() + "' > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  fixture::TempDir committed("plotcommitted");
  committed.copyFrom(kExample);
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(dir.read(name) == committed.read(name)) << name;
    ++compared;
  }
  EXPECT_EQ(compared, 12);  // the nine season files, GRAPH.SCR, PERIOD.P, console.in
}

}  // namespace
}  // namespace tv
