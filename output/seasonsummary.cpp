/*
 * Builds one account per sub-field and season out of readings of the model state, then turns the
 * accounts into text. While the model runs, WATCHDAY is the way in: START opens an account when a
 * season begins, WATER adds the day's water flows, and END adds the remaining flows and refreshes
 * the closing values. START has to come first on a season's first day, or that day's figures would
 * land in the sub-field's previous account. The model state is only read; everything gathered
 * lives in the SummaryLog, which SUMMARYTEXT later formats.
 */
#include "output/seasonsummary.h"

#include <algorithm>
#include <sstream>

#include "common/fixed.h"

namespace tv {

namespace {

// Water in the profile, mm.
float profileWater(const Soil& so) {
  float w = 0;
  // Layers count from 1. A water content of 0.25 in a layer 20 cm thick gives 0.25 * 20 * 10 = 50
  // mm.
  for (int32_t L = 1; L <= so.NLAYERS; ++L) w += so.SW[L] * so.LAYTHK[L] * 10.0f;
  return w;
}

// Mineral nitrogen in the profile, kg N/ha.
float profileN(const Soil& so) {
  float n = 0;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) n += so.NO3[L] + so.NH4[L] + so.UREA[L];
  return n;
}

// Indexed by ISTAGE, so entry 0 is only a filler. The numbers don't follow the crop's life: 5 to 7
// come before 1, which is why printing goes through kStageOrder.
const char* const kStageName[8] = {
    "",         "emergence",   "tuber initiation", "rapid tuber growth", "end of growth",
    "planting", "germination", "sprout elongation"};

// The order the crop passes its stages.
constexpr int32_t kStageOrder[] = {6, 7, 1, 2, 3, 4};

void startSeason(SummaryLog& log, const State& s) {
  SeasonAccount a;
  a.FIELD = s.FIELD;
  a.FIRSTDAY = s.run().CURDAY;
  // The stage the season opens in counts as already seen, so it gets no day of its own in
  // STAGEDAY.
  a.LASTSTAGE = s.run().ISTAGE;
  a.WATERSTART = profileWater(s.soil());
  a.NSTART = profileN(s.soil());
  // The size before push_back is the index of the new account. An index stays valid when the
  // vector grows, where a pointer or reference might not.
  log.current[static_cast<size_t>(s.FIELD)] = static_cast<int32_t>(log.seasons.size());
  log.seasons.push_back(a);
}

void endOfDay(SeasonAccount& a, const State& s) {
  const RunControl& r = s.run();
  const Crop& c = s.crop();
  const Water& w = s.water();
  const Nitrogen& n = s.nit();
  a.LASTDAY = r.SIMDAY;
  a.DAYS += 1;
  // The range test keeps the index inside STAGEDAY's 8 entries. Only the first day of a stage is
  // kept, with 0 meaning not reached: going from 5 to 6 on day 120 sets STAGEDAY[6] to 120.
  if (r.ISTAGE != a.LASTSTAGE && r.ISTAGE >= 1 && r.ISTAGE <= 7) {
    if (a.STAGEDAY[static_cast<size_t>(r.ISTAGE)] == 0)
      a.STAGEDAY[static_cast<size_t>(r.ISTAGE)] = r.SIMDAY;
    a.LASTSTAGE = r.ISTAGE;
  }
  if (c.GERMFAILDAY != 0) a.GERMFAILDAY = c.GERMFAILDAY;
  a.MAXLAI = std::max(a.MAXLAI, c.LAI);
  // The crop as it stands; a matured crop keeps the weights of its last day of growth.
  if (c.TUBRWT > 0 || c.BIOMSS > 0) {
    // Grams per plant times plants per square metre, times 10, gives kg/ha: 150 g on 4 plants is
    // 6000 kg/ha dry, or 30000 fresh at 20 % dry matter. BIOMSS is converted without PLANTS.
    a.DRYYIELD = c.TUBRWT * c.PLANTS * 10.0f;
    a.FRESHYIELD = a.DRYYIELD / 0.2f;
    a.BIOMASS = c.BIOMSS * 10.0f;
    a.CROPN = (c.LEAFN + c.STEMN + c.ROOTN + c.TUBERN) * c.PLANTS * 10.0f;
  }
  a.RAIN += s.wth().RAINDAY[static_cast<size_t>(r.SIMDAY)];
  // Overwritten each day, unlike the sums around it, so the account ends with the last value of
  // IRRTOT.
  a.IRRGROSS = w.IRRTOT;
  a.FERT += n.FNDAY;
  a.NETMIN += n.NETMINDAY;
  a.DENIT += n.DENITDAY;
  a.LEACH += n.LEACH;
  a.UPTAKE += c.NO3TAKEN + c.NH4TAKEN;
  a.ROOTDEAD += n.ROOTDEADN;
  a.FLOORS += n.NH4FLOORDAY + n.NO3FLOORDAY;
  a.WATEREND = profileWater(s.soil());
  a.NEND = profileN(s.soil());
}

// After the day's water steps: the day's water flows.
void afterWater(SeasonAccount& a, const State& s) {
  const Water& w = s.water();
  const float rain = s.wth().RAINDAY[static_cast<size_t>(s.run().CURDAY)];
  // With 25 mm in WATIN and 10 mm of rain, 15 mm counts as irrigation; when WATIN is below the
  // rain, nothing is added.
  a.IRRNET += std::max(0.0f, w.WATIN - rain);
  a.RUNOFF += w.RUNOFF;
  // What infiltrated beyond the sub-field's own water less its own runoff came back from the
  // runoff exchange between sub-fields.
  a.RUNON += w.INFILT - (w.WATIN > 0 ? w.WATIN - w.RUNOFF : 0.0f);
  a.DRAIN += w.DRAIN;
  a.SOILEVAP += w.SOILEVAP;
  if (s.run().ISTAGE < 4) a.TRANSP += w.EP;  // roots take up water only before growth ends
}

std::string num(float v, int d) { return fx::F(v, 8, d); }

// A value in as many columns as it needs.
std::string plain(float v, int d) {
  std::string t = fx::F(v, 14, d);
  return t.substr(t.find_first_not_of(' '));
}

void writeSeason(std::ostringstream& o, const SeasonAccount& a, bool several) {
  o << "Season";
  if (several) o << " of sub-field " << a.FIELD;
  o << ": days " << a.FIRSTDAY << " to " << a.LASTDAY << " (" << a.DAYS << " days simulated)\n";
  o << "  Stages:";
  bool any = false;
  for (int32_t st : kStageOrder)
    if (a.STAGEDAY[static_cast<size_t>(st)] != 0) {
      o << (any ? ", " : " ") << kStageName[st] << " day " << a.STAGEDAY[static_cast<size_t>(st)];
      any = true;
    }
  if (!any) o << " none reached";
  o << "\n  Growth ended: ";
  // Germination failure is tested first, so it wins over a recorded maturity.
  if (a.GERMFAILDAY != 0)
    o << "the seed did not germinate (day " << a.GERMFAILDAY << ")\n";
  else if (a.STAGEDAY[4] != 0)
    o << "the crop matured (end of growth on day " << a.STAGEDAY[4] << ")\n";
  else
    o << "the season ended before the crop matured (weather or a stop)\n";
  o << "  Crop at the end:\n";
  o << "    maximum LAI              " << num(a.MAXLAI, 2) << "\n";
  o << "    fresh tuber yield        " << num(a.FRESHYIELD / 1000.0f, 1)
    << " t/ha (20 % dry matter)\n";
  o << "    dry tuber yield          " << num(a.DRYYIELD, 0) << " kg/ha\n";
  o << "    biomass (tops, tubers)   " << num(a.BIOMASS, 0) << " kg/ha\n";
  o << "    crop nitrogen (w. roots) " << num(a.CROPN, 1) << " kg N/ha\n";
  // Worked out from the flows alone and printed beside the measured WATEREND, so a flow left out
  // of the account shows as a gap between the two. A new water flow must be added here too.
  const float water =
      a.WATERSTART + a.RAIN + a.IRRNET - a.RUNOFF + a.RUNON - a.SOILEVAP - a.TRANSP - a.DRAIN;
  o << "  Water, mm:\n";
  o << "    in the profile at start  " << num(a.WATERSTART, 1) << "\n";
  o << "    + rain                   " << num(a.RAIN, 1) << "\n";
  o << "    + irrigation reaching it " << num(a.IRRNET, 1) << "   (gross " << plain(a.IRRGROSS, 1)
    << ")\n";
  o << "    - runoff                 " << num(a.RUNOFF, 1) << "\n";
  // Below 0.05 mm either way the line would show as zero at one decimal, so it is dropped, though
  // the amount still counts in the balance.
  if (a.RUNON > 0.05f || a.RUNON < -0.05f)
    o << "    + runoff taken back in   " << num(a.RUNON, 1)
      << "   (micro-storage, macro-pores, ponding)\n";
  o << "    - soil evaporation       " << num(a.SOILEVAP, 1) << "\n";
  o << "    - transpiration          " << num(a.TRANSP, 1) << "\n";
  o << "    - drainage               " << num(a.DRAIN, 1) << "\n";
  o << "    = balance                " << num(water, 1) << "   (profile at end "
    << plain(a.WATEREND, 1) << ")\n";
  // UPTAKE is a loss because profileN counts soil nitrogen only; ROOTDEAD and FLOORS enter as
  // gains.
  const float n =
      a.NSTART + a.FERT + a.NETMIN + a.ROOTDEAD + a.FLOORS - a.DENIT - a.LEACH - a.UPTAKE;
  o << "  Mineral nitrogen (NO3 + NH4 + urea), kg N/ha:\n";
  o << "    in the profile at start  " << num(a.NSTART, 1) << "\n";
  o << "    + fertiliser             " << num(a.FERT, 1) << "\n";
  o << "    + net mineralisation     " << num(a.NETMIN, 1) << "\n";
  o << "    + dying roots and floors " << num(a.ROOTDEAD + a.FLOORS, 1) << "\n";
  o << "    - denitrification        " << num(a.DENIT, 1) << "\n";
  o << "    - leaching               " << num(a.LEACH, 1) << "\n";
  o << "    - crop uptake            " << num(a.UPTAKE, 1) << "\n";
  o << "    = balance                " << num(n, 1) << "   (profile at end " << plain(a.NEND, 1)
    << ")\n";
}

}  // namespace

void WATCHDAY(SummaryLog& log, const State& s, DayPoint point) {
  if (s.FIELD < 1 || s.FIELD > NF) return;
  const int32_t at = log.current[static_cast<size_t>(s.FIELD)];
  // A sub-field's new season: its first day, or a day counter back at 0 after a season.
  const bool newSeason =
      at < 0 || (s.run().DAYCOUNT == 0 && log.seasons[static_cast<size_t>(at)].DAYS > 0);
  // The DAYS > 0 test above means a repeated START before the first END doesn't open a second
  // account.
  if (point == DayPoint::START && newSeason) startSeason(log, s);
  // Read again because startSeason may just have changed it; it is still -1 if WATER or END
  // arrives before any START.
  const int32_t now = log.current[static_cast<size_t>(s.FIELD)];
  if (now < 0) return;
  SeasonAccount& a = log.seasons[static_cast<size_t>(now)];
  if (point == DayPoint::WATER) afterWater(a, s);
  if (point == DayPoint::END) endOfDay(a, s);
}

std::string SUMMARYTEXT(const SummaryLog& log, const std::string& out1) {
  std::ostringstream o;
  o << "\nSeason summary\n";
  if (log.seasons.empty()) o << "  No day was simulated.\n";
  bool several = false;
  // Seasons are labelled by sub-field as soon as one belongs to a field other than 1; several
  // seasons of field 1 alone stay unlabelled.
  for (const SeasonAccount& a : log.seasons) several = several || a.FIELD != 1;
  for (const SeasonAccount& a : log.seasons) writeSeason(o, a, several);
  // The predicted-against-observed tables as the run wrote them in OUT1.
  std::istringstream in(out1);
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) lines.push_back(line);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("PREDICTED") == std::string::npos ||
        lines[i].find("OBSERVED") == std::string::npos)
      continue;
    o << "\nPredicted against observed (from OUT1)\n";
    // Fourteen lines are the heading plus the 13 rows SEASUM writes; an empty line or the end of
    // the text stops the copy sooner. Each heading found starts its own table.
    for (size_t j = i; j < lines.size() && j < i + 14 && !lines[j].empty(); ++j)
      o << lines[j] << "\n";
  }
  return o.str();
}

}  // namespace tv
