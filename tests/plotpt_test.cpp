// The daily plot: the first day's frame and scales, one segment or dot per y variable and
// day, colours and letters of batch multi-season plotting, observed letters in file order,
// values beyond the range, and the day of the year past the year's end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/state.h"
#include "plot/plot.h"
#include "plot/variables.h"
#include "tests/plot_fixture.h"

namespace tv::test {
namespace {

using Strings = std::vector<std::string>;
using Values = std::array<float, kListSize + 1>;

constexpr int16_t YMAX = 479;

// A VGA frame with the GDB (100, 100)-(500, 400), axes left blank.
const Strings kFrame = {"  18", " 100 100 500 400", "   3", "   3", "   3", "   0"};

struct PlotRig {
  explicit PlotRig(const std::string& script, std::vector<int16_t> list, int32_t pltper = 0)
      : rig(script) {
    s->DIR = rig.dir.path();
    s->con = &rig.con;
    s->units = &rig.units;
    s->ik.PLOT = 1;
    s->ik.HPGL = 1;
    s->ik.PLTPER = pltper;
    s->crop().PLANTS = 4.0f;
    PlotState& p = s->plot;
    p.screen = std::shared_ptr<Screen>(&rig.screen, [](Screen*) {});  // the rig owns it
    p.plotter = &rig.units;                                           // HPGL.OUT is open in the rig
    for (size_t k = 0; k < list.size(); ++k) p.LIST[k + 1] = list[k];
    p.NVAR = static_cast<int16_t>(list.size());
    for (int k = 1; k <= p.NVAR; ++k) {
      p.RANGE[k] = plotUpper(p.LIST[k], pltper);
      p.RANGE[13 + k] = plotLower(p.LIST[k], pltper);
    }
    rig.file("G.SCR", kFrame);
  }
  // One day: x value and the y values in list order.
  void day(int32_t d, std::vector<float> ys, float x = -1) {
    Values v{};
    v[1] = x < 0 ? static_cast<float>(d) : x;
    for (size_t k = 0; k < ys.size(); ++k) v[k + 2] = ys[k];
    PLOTPT(*s, v, d);
  }
  // The pixels written while one day is plotted.
  Points traced(int32_t d, std::vector<float> ys) {
    return rig.plotted(YMAX, [&] { day(d, ys); });
  }
  int colourAt(int x, int y) const { return rig.at(x, y, YMAX); }

  FrameRig rig;
  std::unique_ptr<State> s = std::make_unique<State>();
};

// x: day of the year 80..280 over 400 pixels from x = 100; LAI 0..10 and tuber weight 0..3000
// over 300 pixels from y = 100.
int px(float day) { return static_cast<int>(2.0f * day + 100.0f - 2.0f * 80.0f); }

TEST(PlotPoint, TheFirstDayAsksForTheModeAndDrawsTheFrame) {
  PlotRig t("L\nG.SCR\n", {31, 2, 6});
  t.day(150, {1.0f, 300.0f});
  const PlotState& p = t.s->plot;
  EXPECT_EQ(p.STARTED, 1);
  EXPECT_FALSE(p.DOTMODE);
  EXPECT_EQ(p.frame.GX1, 100);
  EXPECT_EQ(p.YS[2], 30.0f);  // 300 pixels over LAI 0..10
  EXPECT_EQ(p.YO[2], 100.0f);
  EXPECT_EQ(p.YS[3], 0.1f);
  EXPECT_EQ(p.LASTX[2], px(150));
  EXPECT_EQ(p.LASTY[2], 130);
  EXPECT_EQ(p.LASTY[3], 130);
  EXPECT_NE(t.rig.out.str().find(" Select line mode(default) or dot mode (L/D)\n"),
            std::string::npos);
  // The next day: one segment per y variable from the last point, in colours 2 and 3.
  const Points drawn = t.traced(151, {2.0f, 900.0f});
  EXPECT_GE(drawn.size(), 2u * 30u);  // two segments 30 and 60 pixels high
  int green = 0, cyan = 0;
  for (auto [x, y] : drawn) {
    EXPECT_TRUE(x >= px(150) && x <= px(151) + 1 && y >= 130 && y <= 191) << x << "," << y;
    green += t.colourAt(x, y) == 2;
    cyan += t.colourAt(x, y) == 3;
  }
  EXPECT_GT(green, 10);  // the tuber curve starts at the same point
  EXPECT_GT(cyan, 50);
  const std::string x0 = std::to_string(px(150)), x1 = std::to_string(px(151));
  EXPECT_EQ(t.rig.count("PU;PA" + x0 + ",130;PD;PA" + x1 + ",160;PU;"), 1u);
  EXPECT_EQ(t.rig.count("PU;PA" + x0 + ",130;PD;PA" + x1 + ",190;PU;"), 1u);
  EXPECT_EQ(t.rig.count("SP  2;"), 2u);  // the first day's segment is a point
  EXPECT_EQ(t.rig.count("SP  3;"), 2u);
}

TEST(PlotPoint, DotModeDrawsOnePixelPerVariableAndDay) {
  PlotRig t("d\nG.SCR\n", {31, 2, 6, 3});
  t.day(150, {1.0f, 300.0f, 600.0f});
  EXPECT_TRUE(t.s->plot.DOTMODE);
  const Points drawn = t.traced(151, {2.0f, 600.0f, 900.0f});
  EXPECT_EQ(drawn, (Points{{px(151), 160}, {px(151), 160}, {px(151), 190}}));
  const std::string x = std::to_string(px(151));
  EXPECT_EQ(t.rig.count("PU;PA" + x + ",190;PD;PA" + x + ",190;PU;"), 1u);
}

TEST(PlotPoint, ValuesBeyondTheRangeStopAtTheRasterLimits) {
  PlotRig t("L\nG.SCR\n", {31, 2, 2});
  t.day(150, {5.0f, 5.0f});
  // LAI 20 would be at y 700: drawn at the top row limit YMAX - 1; -5 at row limit 0. A day
  // past 280 is at x = XMAX.
  t.day(151, {20.0f, -5.0f});
  EXPECT_EQ(t.s->plot.LASTY[2], YMAX - 1);
  EXPECT_EQ(t.s->plot.LASTY[3], 0);
  // On the raster: the first curve reaches the top row, the second the bottom one.
  const auto lit = [&](int y, int colour) {
    int n = 0;
    for (int x = px(150); x <= px(151) + 1; ++x) n += t.colourAt(x, y) == colour;
    return n;
  };
  EXPECT_GT(lit(YMAX - 1, 2), 0);
  EXPECT_GT(lit(0, 3), 0);
  t.day(400, {5.0f, 5.0f});
  EXPECT_EQ(t.s->plot.LASTX[2], 639);
}

// PERIOD.P with LAI (code 4) and tuber weight per plant (code 7).
void period(PlotRig& t, const Strings& records) {
  std::string text = "observed\n 2 4 7\n";
  for (const auto& r : records) text += r + "\n";
  t.rig.dir.write("PERIOD.P", text);
}

TEST(PlotPoint, ObservedLettersOnTheirDays) {
  PlotRig t("L\nG.SCR\n", {31, 2, 6});
  period(t, {" 151 2.0 50.", " 153 3.0 75."});
  t.day(150, {1.0f, 100.0f});
  t.day(151, {1.5f, 150.0f});
  t.day(152, {1.6f, 160.0f});
  t.day(153, {1.7f, 170.0f});
  // A at (px - 4, 30 x 2 + 100 + 4) for LAI 2; B for 50 g x 4 plants = 200 g/m2.
  const std::string x1 = std::to_string(px(151) - 5), x3 = std::to_string(px(153) - 5);
  EXPECT_EQ(t.rig.count("SR0.7,1.3;PA" + x1 + ",157;LBA\x03"), 1u);
  EXPECT_EQ(t.rig.count("SR0.7,1.3;PA" + x1 + ",117;LBB\x03"), 1u);
  EXPECT_EQ(t.rig.count("SR0.7,1.3;PA" + x3 + ",187;LBA\x03"), 1u);
  EXPECT_EQ(t.rig.count("SR0.7,1.3;PA" + x3 + ",127;LBB\x03"), 1u);
  EXPECT_EQ(t.s->plot.OBSPTR, 3);
  // The letter's pixels are in the variable's colour, within its cell.
  int lit = 0;
  for (int x = px(151) - 4; x < px(151) + 4; ++x)
    for (int y = 160 - 8; y <= 164; ++y) lit += t.colourAt(x, y) == 2;
  EXPECT_GT(lit, 5);
}

TEST(PlotPoint, AnObservationBeforeTheFirstPlottedDayHoldsBackAllLaterOnes) {
  PlotRig t("L\nG.SCR\n", {31, 2});
  period(t, {" 150 2.0 50.", " 170 3.0 75."});
  for (int d = 160; d <= 180; ++d) t.day(d, {1.0f});
  for (const auto& l : t.rig.plotter()) EXPECT_EQ(l.find(";LB"), std::string::npos) << l;
  EXPECT_EQ(t.s->plot.OBSPTR, 1);
}

TEST(PlotPoint, BatchSeasonsAddColoursAndLettersToTheFirstPicture) {
  // Three y variables; the main program starts batch multi-season plotting with MULTI = 1.
  PlotRig t("L\nG.SCR\n", {31, 2, 6, 3});
  period(t, {" 151 2.0 50."});
  t.s->plot.MULTI = 1;
  for (int season = 0; season < 2; ++season) {
    PLOTSEASONSTART(*t.s);
    t.day(150, {1.0f, 100.0f, 300.0f});
    t.day(151, {2.0f, 200.0f, 450.0f});
  }
  // Season one: colours 2, 3, 4 and letters A, B (biomass, the third, is not observed);
  // season two (OFF = 3): 5, 6, 7 and D, E, without a new frame or question (the script holds
  // no more answers).
  EXPECT_EQ(t.s->plot.OFF, 3);
  for (const char* pen : {"SP  2;", "SP  3;", "SP  5;", "SP  6;"})
    EXPECT_EQ(t.rig.count(pen), 3u) << pen;  // two days' segments and one letter
  for (const char* pen : {"SP  4;", "SP  7;"}) EXPECT_EQ(t.rig.count(pen), 2u) << pen;
  for (char letter : std::string("ABDE")) {
    size_t n = 0;
    for (const auto& l : t.rig.plotter())
      n += l.size() > 2 && l[l.size() - 2] == letter && l.find(";LB") != std::string::npos;
    EXPECT_EQ(n, 1u) << letter;
  }
  int first = 0, second = 0;  // the first season's LAI colour and the second's
  for (int x = 0; x < 640; ++x)
    for (int y = 0; y < 480; ++y) {
      first += t.colourAt(x, y) == 2;
      second += t.colourAt(x, y) == 5;
    }
  EXPECT_GT(first, 0);
  EXPECT_GT(second, 20);
  EXPECT_EQ(t.rig.count("IN;IP;IW;SC0,639,0,479;"), 1u);
}

TEST(PlotPoint, LettersPastTheLastCharacterAreLeftOut) {
  PlotRig t("L\nG.SCR\n", {31, 2});
  period(t, {" 151 2.0 50."});
  t.s->plot.MULTI = 1;
  const auto season = [&](int32_t multi) {
    if (multi > 0) t.s->plot.MULTI = multi;
    PLOTSEASONSTART(*t.s);
    t.day(150, {1.0f});
    t.day(151, {2.0f});
  };
  season(0);   // A
  season(60);  // the season after the 60th: OFF = 59, the letter is code 124 ("|")
  season(70);  // code 134, past "~": left out
  Strings letters;
  for (const auto& l : t.rig.plotter())
    if (const size_t at = l.find(";LB"); at != std::string::npos)
      letters.push_back(l.substr(at + 3, 1));
  EXPECT_EQ(letters, (Strings{"A", "|"}));
}

TEST(PlotPoint, ColoursPastFifteenStartAgainFromOne) {
  PlotRig t("L\nG.SCR\n", {31, 2});
  t.s->plot.MULTI = 1;
  PLOTSEASONSTART(*t.s);
  t.day(150, {1.0f});
  t.s->plot.MULTI = 15;  // the next season is the 15th: OFF = 14, the curve's colour 16
  PLOTSEASONSTART(*t.s);
  const Points drawn = t.rig.plotted(YMAX, [&] { t.day(160, {5.0f}); });
  ASSERT_FALSE(drawn.empty());
  for (auto [x, y] : drawn) EXPECT_EQ(t.colourAt(x, y), 1) << x << "," << y;  // not black
  EXPECT_EQ(t.rig.count("SP 16;"), 1u);  // the plotter keeps its pen number
}

TEST(PlotDay, LayersTheProfileLacksPlotZeroAndTheDayGoesOnPastTheYear) {
  // Roots of layer 4 in a three-layer profile: 0, at the bottom edge of the box.
  PlotRig t("L\nG.SCR\n", {31, 14}, 1);
  State& s = *t.s;
  s.soil().NLAYERS = 3;
  s.soil().RLV[4] = 5.0f;
  s.run().CURDAY = 364;
  PLOTDAY(s);
  EXPECT_EQ(s.plot.LASTY[2], 100);
  int above = 0;  // nothing of the curve inside the box: it lies on the box's bottom edge
  for (int x = 101; x < 500; ++x)
    for (int y = 101; y < 400; ++y) above += t.colourAt(x, y) != 0;
  EXPECT_EQ(above, 0);
  // Day 365, then 1 of the next year: plotted as 366 (0..366 with a whole-year plot).
  s.run().CURDAY = 365;
  PLOTDAY(s);
  s.run().CURDAY = 1;
  PLOTDAY(s);
  EXPECT_EQ(s.plot.LASTDOY, 366.0f);
  EXPECT_EQ(s.plot.LASTX[2], static_cast<int>(400.0f / 366.0f * 366.0f + 100.0f));
}

TEST(PlotDay, TheDayOfTheYearTwiceInTheListGoesOnAsOneValue) {
  // Day of the year on both axes of a whole-year plot, across the year's end: both show 365,
  // 366, 367, 368 (each day's value is continued from the previous day's, once per day).
  PlotRig t("L\nG.SCR\n", {31, 31}, 1);
  State& s = *t.s;
  for (int32_t d : {365, 1, 2, 3}) {
    s.run().CURDAY = d;
    PLOTDAY(s);
  }
  EXPECT_EQ(s.plot.LASTDOY, 368.0f);
  // x of 368 on 400 pixels for 0..366 from x = 100: 100 + 400 x 368 / 366 = 502.2.
  EXPECT_EQ(s.plot.LASTX[2], 502);
}

}  // namespace
}  // namespace tv::test
