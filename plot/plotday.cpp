// The in-season plot: one point per chosen variable and simulated day, drawn into the frame
// of a screen-information file, with the observed values of PERIOD.P as letters on their days.
// Each y variable fills the box height over its own plotting range, whatever the y-axis
// numbers say; batch multi-season plotting adds each season's curves to the first season's
// picture in colours (and letters) moved on by one set per season.
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/console.h"
#include "common/units.h"
#include "graphics/drawgrph.h"
#include "graphics/hpgl.h"
#include "graphics/line.h"
#include "model/state.h"
#include "output/openout.h"
#include "plot/plot.h"
#include "plot/variables.h"

namespace tv {

namespace {

constexpr int kDayOfYear = 31;

// Truncation toward zero, kept within 32 bits for a value far off the scale.
int32_t truncated(float v) {
  if (!(v > -1.0e9f)) return -1000000000;
  if (!(v < 1.0e9f)) return 1000000000;
  return static_cast<int32_t>(v);
}

int16_t within(int32_t v, int32_t lo, int32_t hi) {
  return static_cast<int16_t>(std::clamp(v, lo, hi));
}

// The 16-colour modes draw each curve in a colour of its own; the others in colour 1.
bool colourMode(int16_t mode) { return mode == 13 || mode == 14 || mode == 16 || mode == 18; }

// A curve's colour in a 16-colour mode. Past colour 15 (later seasons of a multi-season
// picture) the colours start again from 1: the adapter would take colour 16 as black, which
// hides the curve on the black screen, and from 128 on it would combine the curve with the
// picture by exclusive or.
int16_t curveColour(int32_t c) { return static_cast<int16_t>(c > 15 ? (c - 1) % 15 + 1 : c); }

void plotter(PlotState& p, const std::string& command) {
  if (p.plotter) p.plotter->write(unit::HPGL, command);
}

void startSeason(State& s, const std::array<float, kListSize + 1>& values) {
  PlotState& p = s.plot;
  Console& con = *s.con;
  const std::filesystem::path period = s.DIR / "PERIOD.P";
  std::error_code ec;
  p.OBSUSED = false;
  p.obs = ObservedData{};
  if (std::filesystem::exists(period, ec)) p.OBSUSED = OBSDATA(con, period, s.crop().PLANTS, p.obs);
  p.OBSPTR = 1;
  p.STARTED = 1;
  if (p.MULTI < 2) {
    con.line(" Select line mode(default) or dot mode (L/D)");
    const std::string answer = con.answer("the line or dot mode question");
    p.DOTMODE = !answer.empty() && (answer[0] == 'D' || answer[0] == 'd');
    FrameOutput out{PLOTSCREEN(s), con, s.ik.HPGL == 1 ? p.plotter : nullptr, FrameRules{}};
    DRAWGRPH(out, p.PREVFILE, s.DIR, p.RANGE, p.frame);
    p.DRAWN = true;
    for (size_t k = 2; k <= static_cast<size_t>(p.NVAR); ++k) {
      const float upper = p.RANGE[k], lower = p.RANGE[kListSize + k];
      p.YS[k] = static_cast<float>(p.frame.GY2 - p.frame.GY1) / (upper - lower);
      p.YO[k] = static_cast<float>(p.frame.GY1) - lower * p.YS[k];
    }
  }
  if (p.MULTI != 0) {
    p.MULTI += 1;
    p.OFF = (p.MULTI - 2) * (p.NVAR - 1);
  } else {
    p.OFF = 0;
  }
  for (size_t k = 2; k <= static_cast<size_t>(p.NVAR); ++k) {
    p.LASTX[k] = truncated(p.frame.XSCALE * values[1] + p.frame.XOFF);
    p.LASTY[k] = truncated(p.YS[k] * values[k] + p.YO[k]);
  }
}

// The letter of an observed value of y variable j: A for the first variable of the first
// season, on through the alphabet for later variables and seasons.
void observedLetter(State& s, int j, size_t k, int16_t colour, int16_t px) {
  PlotState& p = s.plot;
  const int code = 64 + j + p.OFF;
  if (code > '~') return;  // past the last character of the font: left out
  const int32_t y =
      truncated(p.YS[k] * p.obs.TODAY[static_cast<size_t>(p.LIST[k])] + p.YO[k] + 4.0f);
  const int16_t y16 =
      within(y, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
  LETTER(*p.screen, colour, 1, 1, 1, static_cast<int16_t>(code), static_cast<int16_t>(px - 4), y16,
         p.frame.YMAX);
  if (!p.plotter || s.ik.HPGL != 1) return;
  if (colourMode(p.frame.MODE))
    plotter(p, hpgl::SP(j < 8 ? j + p.OFF + 1 : j + p.OFF - 7));
  else
    plotter(p, "SP1;");
  plotter(p, hpgl::LB(px - 5, y - 7, static_cast<char>(code)));
}

}  // namespace

Screen& PLOTSCREEN(State& s) {
  if (!s.plot.screen) {
    ScreenOptions options = programScreen();
    options.pictureDir = s.DIR;
    s.plot.screen = std::make_shared<Screen>(*s.con, options);
  }
  return *s.plot.screen;
}

void PLOTPT(State& s, const std::array<float, kListSize + 1>& values, int32_t day) {
  PlotState& p = s.plot;
  if (s.ik.HPGL == 1 && !p.plotter) {
    OPENOUT(*s.units, 0, s.DIR, std::string(unit::fileName(unit::HPGL)), unit::HPGL);
    p.plotter = s.units;
  }
  if (p.STARTED != 1) startSeason(s, values);
  const GraphFrame& f = p.frame;
  Screen& screen = PLOTSCREEN(s);
  const int16_t px = within(truncated(f.XSCALE * values[1] + f.XOFF), 0, f.XMAX);
  const bool observedToday = p.OBSUSED && p.obs.DAY[static_cast<size_t>(p.OBSPTR)] == day;
  if (observedToday) OBSDATA(p.obs, day);
  const bool hpglOn = s.ik.HPGL == 1 && p.plotter;
  for (int j = 1; j <= p.NVAR - 1; ++j) {
    const size_t k = static_cast<size_t>(j + 1);
    const int16_t py = within(truncated(p.YS[k] * values[k] + p.YO[k]), 0, f.YMAX - 1);
    const int16_t colour = colourMode(f.MODE) ? curveColour(j + p.OFF + 1) : int16_t{1};
    const int16_t x0 = within(p.LASTX[k], std::numeric_limits<int16_t>::min(),
                              std::numeric_limits<int16_t>::max());
    const int16_t y0 = within(p.LASTY[k], std::numeric_limits<int16_t>::min(),
                              std::numeric_limits<int16_t>::max());
    if (p.DOTMODE)
      LINE(screen, colour, px, px, py, py, f.YMAX);
    else
      LINE(screen, colour, x0, px, y0, py, f.YMAX);
    if (hpglOn) {
      if (colourMode(f.MODE)) plotter(p, hpgl::SP(j < 9 ? j + p.OFF + 1 : j + p.OFF - 7));
      plotter(p, p.DOTMODE ? hpgl::MD(px, py, px, py) : hpgl::MD(x0, y0, px, py));
      if (colourMode(f.MODE)) plotter(p, hpgl::kPenReset);
    }
    p.LASTX[k] = px;
    p.LASTY[k] = py;
    if (observedToday && p.obs.HAS[static_cast<size_t>(p.LIST[k])])
      observedLetter(s, j, k, colour, px);
  }
  if (observedToday && p.OBSPTR < kMaxObs) ++p.OBSPTR;
}

void PLOTDAY(State& s) {
  PlotState& p = s.plot;
  // The day of the year goes on past the year's end (366, 367, ...) when the season does;
  // continued once a day, so that the item listed twice shows one value.
  bool dayListed = false;
  for (size_t k = 1; k <= static_cast<size_t>(p.NVAR); ++k) dayListed |= p.LIST[k] == kDayOfYear;
  if (dayListed) {
    const float d = plotValue(s, kDayOfYear);
    p.LASTDOY = p.LASTDOY - d == 364.0f || p.LASTDOY - d == 365.0f ? p.LASTDOY + 1.0f : d;
  }
  std::array<float, kListSize + 1> values{};
  for (size_t k = 1; k <= static_cast<size_t>(p.NVAR); ++k)
    values[k] = p.LIST[k] == kDayOfYear ? p.LASTDOY : plotValue(s, p.LIST[k]);
  PLOTPT(s, values, s.run().CURDAY);
}

void PLOTRUNSTART(State& s) {
  if (s.ik.PLOT != 1 || s.plot.MENUSHOWN) return;
  s.plot.frame.MODE = 3;
  VARMENU(*s.con, s.plot, s.ik.PLTPER);
  if (s.ik.BATCH == 1 && s.ik.PLTPER > 1) {
    s.plot.MENUSHOWN = true;
    if (s.plot.MULTI == 0) s.plot.MULTI = 1;
  }
}

namespace {

// The sub-field whose days are plotted. One after the other, each sub-field's season is a
// season of its own on a fresh picture; in step (runoff redistribution) their days alternate,
// and the curves are those of the first sub-field (plotting them all on the same curves would
// join each day's point of one sub-field to the next one's).
bool plotted(const State& s) { return s.ik.PLOT == 1 && (s.ik.REDIST_RUNOFF == 0 || s.FIELD == 1); }

}  // namespace

void PLOTSEASONSTART(State& s) {
  if (plotted(s)) s.plot.STARTED = 0;
}

void PLOTUPDATE(State& s) {
  if (!plotted(s)) return;
  if (s.run().ISTAGE < 5 || s.ik.PLTPER == 1 || s.ik.PLTPER == 3) PLOTDAY(s);
}

bool PLOTWHOLEYEAR(const State& s) { return plotted(s) && (s.ik.PLTPER == 1 || s.ik.PLTPER == 3); }

namespace {

// The picture is finished: the plotter's pen put away, a key awaited, the text screen back.
void endPicture(State& s) {
  PlotState& p = s.plot;
  if (s.ik.HPGL == 1) plotter(p, hpgl::kEnd);
  if (!p.DRAWN || !p.screen) return;
  int16_t ch = 0, scan = 0;
  GETKEY(*p.screen, ch, scan);
  SETMODE(*p.screen, 3);
  p.DRAWN = false;
}

}  // namespace

void PLOTSEASONEND(State& s) {
  if (plotted(s) && (s.ik.PLTPER == 0 || s.ik.PLTPER == 1)) endPicture(s);
}

void PLOTRUNEND(State& s) {
  if (s.ik.PLOT == 1 && (s.ik.PLTPER == 2 || s.ik.PLTPER == 3)) endPicture(s);
  if (s.plot.screen) s.plot.screen->finish();
}

}  // namespace tv
