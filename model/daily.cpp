#include "model/daily.h"

#include <csignal>
#include <memory>
#include <sstream>
#include <string>

#include "common/console.h"
#include "common/fixed.h"
#include "common/outfile.h"
#include "common/stop.h"
#include "common/units.h"
#include "input/readers.h"
#include "model/crop.h"
#include "model/nitrogen.h"
#include "model/water.h"
#include "output/dump.h"
#include "output/reports.h"
#include "platform/signals.h"
#include "plot/plot.h"

namespace tv {

namespace {

void toOut1AndScreen(State& s, const std::string& text) {
  s.units->write(unit::OUT1, text);
  s.con->line(text);
}

// A season never reuses weather: it ends when the day has no record, or when its record was
// already simulated in this season and no weather file has been loaded since.
bool weatherAvailable(State& s) {
  RunControl& r = s.run();
  if (r.SIMLOADS != s.wth().LOADS) {
    r.SIMULATED.fill(false);
    r.SIMLOADS = s.wth().LOADS;
  }
  const int32_t day = r.CURDAY;
  std::string why;
  if (s.wth().JDAY[day] == 0)
    why = "no weather record for day " + fx::I(day, 3) + ".";
  else if (r.SIMULATED[day])
    why = "the weather of day " + fx::I(day, 3) + " was already simulated in this season.";
  if (why.empty()) return true;
  toOut1AndScreen(s, " The season ends: " + why);
  return false;
}

// The season results of the sub-field being simulated, as the season run takes them.
void copyResults(State& s) {
  SeasonResults& r = s.sub().res;
  // The day before the current one; across the year end that is the last day simulated
  // (day 365 or 366), not day 0.
  r.LASTDAY = s.run().CURDAY - 1;
  if (r.LASTDAY < 1 && s.run().DAYCOUNT > 0) r.LASTDAY = s.run().SIMDAY;
  r.NDAYSSIM = s.run().DAYCOUNT;
  r.WATCOST = s.water().WATCOST;
  r.NCOST = s.water().NCOST;
  r.NAPPL = s.water().NAPPL;
  r.IRRTOT = s.water().IRRTOT;
  r.NCOUNT = s.run().NCOUNT;
  r.IRRCOUNT = s.run().IRRCOUNT;
  r.SEASONEND = s.run().SEASONEND;
  r.YIELD = FRESHYIELD(s.crop().TUBRWT, s.crop().PLANTS);
}

}  // namespace

void STOPIFINTERRUPTED(const State& s) {
  const int sig = interruptSignal();
  if (sig == 0) return;
  const int32_t day = s.run().CURDAY;
  if (s.con != nullptr && !s.con->atLineStart()) s.con->line("");  // after an open prompt
  const bool begun = s.units != nullptr && s.units->keeping();
  const std::string how = sig == SIGINT ? " (Ctrl-C); " : " (termination request); ";
  throw ProgramStop{{begun ? " Run interrupted on day " + std::to_string(day) + how +
                                 "the files hold what was written"
                           : " Run interrupted before the first simulated day" + how +
                                 "the previous files are kept"},
                    std::nullopt,
                    128 + sig};
}

// The day up to runoff and infiltration, steps in the order of the day.
void dayToRunoff(State& s) {
  const int32_t field = s.FIELD;
  RunControl& r = s.run();
  const IKeys& ik = s.ik;
  STOPIFINTERRUPTED(s);
  // From the first simulated day on, a stop keeps what the run wrote.
  if (s.units != nullptr) s.units->keepWritten();

  // Forecast start: automatic irrigation and fertigation from now on.
  if (ik.FORECAST > 0 && r.CURDAY == ik.FORECAST) {
    r.FCACTIVE = 1;
    r.IRRMODE = r.FERTMODE = s.ik.IIRR = s.ik.NNRR = 5;
    if (r.FCANSWER == 'Y' || r.FCANSWER == 'y') {
      std::string file = r.FCFILE;
      while (!file.empty() && file.back() == ' ') file.pop_back();
      RDFCWTH(s, file);
    }
  }
  r.SIMULATED[r.CURDAY] = true;
  if (s.dayWatch) s.dayWatch(s, DayPoint::START);

  FERTAMOUNT(s, field);  // today's nitrogen amount
  NTRANS(s);             // fertiliser, soil temperature, nitrogen transformations
  POTEVAP(s);            // potential evapotranspiration
  // Irrigation decision and application, then its record.
  IRRIGATE(s, field);
  IRRRECORD(s, field);
  RUNOFFINF(s);  // runoff and infiltration
}

// The rest of the day from drainage: water, crop, the day advance, reports and season end.
void dayFromDrainage(State& s) {
  RunControl& r = s.run();
  const IKeys& ik = s.ik;
  DRAINAGE(s);
  LEACHSTEP(s);  // nitrate leaching with the drainage
  EVAPFLOW(s);   // soil evaporation, upward flow, potential transpiration
  if ((r.ISTAGE < 4 || r.ISTAGE > 6) && s.crop().DROOTWT > 0) ROOTGROW(s);
  if (r.ISTAGE < 4) WATUPTAKE(s);
  s.water().TLEACH += s.soil().NO3DOWN[s.soil().NLAYERS > 0 ? s.soil().NLAYERS : 1];
  s.water().TDRAIN += s.water().DRAIN;
  if (s.dayWatch) s.dayWatch(s, DayPoint::WATER);

  const bool germinating = s.crop().GERMFAILDAY == 0;
  DEVELOP(s);
  if (germinating && s.crop().GERMFAILDAY != 0)
    toOut1AndScreen(s, " SEED DID NOT GERMINATE BY DAY =" + fx::I(s.crop().GERMFAILDAY, 4));
  if (r.STAGECHG == 1) {
    const Crop& c = s.crop();
    r.SNAP = {c.BIOMSS, c.LEAFWT + c.STEMWT, c.TUBRWT, c.LEAFN + c.STEMN, c.TUBERN, c.LAI};
    STAGEINIT(s);
    r.STAGECOPY = r.ISTAGE;
  }
  GROWCROP(s);
  if (r.CURDAY == ik.VIEW_DAY) SUMMARYVALUES(s);

  r.SIMDAY = r.CURDAY;
  NEXTDAY(s);
  r.DAYCOUNT += 1;
  if (r.CURDAY == 1 && r.YEARCHANGED == 0) {
    r.YEARCHANGED = 1;
    YEARCHANGE(s);
  }

  dayFromMark(s);
}

// The end of the day from the marked-day step (the day copy, the dump and the menu of a
// marked day): the day's reports, the next day's efficiency, the season summary.
void dayFromMark(State& s) {
  const int32_t field = s.FIELD;
  RunControl& r = s.run();
  MARKEDDAY(s, field);
  if (reportsToday(s, field)) REPT(s);

  r.IEFF = s.mgt.IRREFF[r.CURDAY][field];
  if (r.SEASONEND == 1) SEASUM(s, field);
  PLOTUPDATE(s);
  r.STAGECHG = 0;
  if (s.dayWatch) s.dayWatch(s, DayPoint::END);
}

void ASKFORECAST(State& s) {
  Console& con = *s.con;
  for (int i = 0; i < 3; ++i) con.line("");
  con.line(fx::Line()
               .A(" IRRIGATION & FERTIGATION FORECASTING IS SET TO START ON DAY ")
               .I(s.ik.FORECAST, 3)
               .str());
  con.line(" Use another weather file on that date? (Y,y/N,n,<RET>=N)");
  const std::string answer = con.answer("the forecast weather question");
  s.run().FCANSWER = answer.empty() ? 'N' : answer[0];
  if (s.run().FCANSWER == 'Y' || s.run().FCANSWER == 'y') {
    con.line(" ENTER NAME OF FORECAST WEATHER FILE");
    s.run().FCFILE = fx::A(con.answer("the forecast weather file name"), 12);
  }
  for (int i = 0; i < 3; ++i) con.line("");
}

void YEARCHANGE(State& s) {
  std::string& name = s.inv.WTHFILE;
  if (name.size() < 12) name = fx::A(name, 12);
  int32_t year = 0;
  if (!fx::parseInt(std::string_view(name).substr(10, 2), year)) return;  // no year in the name
  year += 1;
  if (year >= 100) return;
  name.replace(10, 2, fx::I(year, 2));
  std::string file = name;
  while (!file.empty() && file.back() == ' ') file.pop_back();
  std::error_code ec;
  if (std::filesystem::exists(s.DIR / file, ec)) RDFCWTH(s, file);
}

int32_t SEASONMODE(int32_t option, int32_t field) {
  return (field > 1 && option == 5) ? 2 : option;
}

float FRESHYIELD(float TUBRWT, float PLANTS) {
  if (TUBRWT > 0.00001f && TUBRWT < 100000.0f) return TUBRWT * PLANTS * 10.0f / 0.2f;
  return 0.0f;
}

// A marked day reports on the REPORT rule and also on the rules of an ordinary day (mended:
// a marked day without REPORT or REP_DAILY skipped the network output, losing that day from
// the stage and period sums and any stage line of the day).
bool reportsToday(const State& s, int32_t field) {
  const IKeys& ik = s.ik;
  if (ik.REDIST_RUNOFF == 1 && field != 1) return false;
  const bool marked = s.mgt.DUMPDAYS[s.run().CURDAY] != 0;
  return ik.REP_DAILY >= 1 || ik.KAVRIL > 0 || (marked && ik.REPORT >= 1);
}

void SUMMARYVALUES(State& s) {
  SeasonResults& r = s.sub().res;
  const Soil& so = s.soil();
  r.AVWATER = std::max(0.0f, (s.water().RZSW - s.water().RZLL) * 10.0f);
  r.ETVIEW = s.water().ET;
  const float top2 = so.LAYTHK[1] + so.LAYTHK[2];
  float n = 0;
  if (s.crop().RTD <= top2) {
    r.ROOTDEPTH = top2 / 100.0f;
    for (int L = 1; L <= 2; ++L) n += so.NO3[L] + so.NH4[L] + so.NETMIN[L];
  } else {
    r.ROOTDEPTH = s.crop().RTD / 100.0f;
    float top = 0;
    for (int L = 1; L <= so.NLAYERS && top < s.crop().RTD; ++L) {
      const float bottom = top + so.LAYTHK[L];
      const float frac = bottom <= s.crop().RTD ? 1.0f : (s.crop().RTD - top) / so.LAYTHK[L];
      n += (so.NO3[L] + so.NH4[L] + so.NETMIN[L]) * frac;
      top = bottom;
    }
  }
  r.SOILN = n;
}

bool startSubFieldSeason(State& s) {
  const int32_t field = s.FIELD;
  RunControl& r = s.run();
  // A season resumed from the day copy of a marked day carries on from that point of the day
  // (its entry steps were taken when it started); if that was its last day, it ends there.
  if (r.RESUMEMARK != 0) {
    r.RESUMEMARK = 0;
    dayFromMark(s);
    if (r.SEASONEND == 0) return true;
  }
  // A sub-field whose season had already ended (restored from a dump): results only, the
  // summary values kept unless the view day is its last day.
  if (r.SEASONEND != 0) {
    endSubFieldSeason(s);
    return false;
  }
  if (r.CURDAY < 1 || r.CURDAY > 366)
    stop(117, {" Something is wrong with the restart routines", " DAY=" + fx::I(r.CURDAY, 4)});
  r.STARTDAY = r.CURDAY;
  r.SEASONEND = 0;
  PLOTSEASONSTART(s);
  r.FCACTIVE = 0;
  r.FCANSWER = 'N';
  r.YEARCHANGED = 0;
  if (s.ik.BATCH != 1 && s.ik.FORECAST > 0) ASKFORECAST(s);
  // A further sub-field follows the first one's automatic irrigation and fertigation.
  r.IRRMODE = SEASONMODE(s.ik.IIRR, field);
  r.FERTMODE = SEASONMODE(s.ik.NNRR, field);
  r.IEFF = s.mgt.IRREFF[r.CURDAY][field];
  // The first sub-field decides automatic irrigation: a threshold its profile can never meet
  // is said once, before the season runs.
  if (field == 1)
    if (const std::string w = unreachableThresholdWarning(s); !w.empty()) toOut1AndScreen(s, w);
  return true;
}

bool nextDayStarts(State& s) {
  RunControl& r = s.run();
  if (r.SEASONEND != 0) return false;
  if (weatherAvailable(s)) return true;
  r.SEASONEND = 1;
  return false;
}

// A whole-year plot goes on to the last day of the weather data. The extra days are simulated
// on a copy of the state, for the plot only: the season's results, reports and files stay
// those of the season itself.
void plotToEndOfWeather(State& s) {
  if (!PLOTWHOLEYEAR(s)) return;
  auto extra = std::make_unique<State>(s);
  std::istringstream noInput;
  std::ostream noOutput(nullptr);
  Console quiet(noInput, noOutput);
  UnitTable noFiles;
  extra->con = &quiet;
  extra->units = &noFiles;
  extra->dayWatch = nullptr;
  extra->mgt.DUMPDAYS.fill(0);  // no dump, menu or marked-day report on the extra days
  extra->rst.file.reset();
  extra->run().SEASONEND = 0;
  while (extra->run().CURDAY != extra->wth().LASTWDAY && weatherAvailable(*extra)) {
    dayToRunoff(*extra);
    dayFromDrainage(*extra);
  }
  s.plot = extra->plot;
}

void endSubFieldSeason(State& s) {
  plotToEndOfWeather(s);
  PLOTSEASONEND(s);
  copyResults(s);
  if (s.ik.VIEW_DAY == s.sub().res.LASTDAY) SUMMARYVALUES(s);
  // The day copy of a finished season is its end, so that a season resumed in a later
  // sub-field finds this one finished.
  SAVEDAY(s, s.soil().NLAYERS, s.FIELD);
}

void DAILYLOOP(State& s, int32_t field) {
  s.FIELD = field;
  if (!startSubFieldSeason(s)) return;
  while (nextDayStarts(s)) {
    dayToRunoff(s);
    dayFromDrainage(s);
  }
  endSubFieldSeason(s);
}

}  // namespace tv
