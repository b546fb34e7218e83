// A short readable account of each season a run simulated: the stages and their days, the
// crop at the end, and the water and mineral nitrogen that came in and went out, each balance
// closed against the profile's content at the start and the end. It is gathered by watching
// the simulated days, so the model and its reports are untouched.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/state.h"

namespace tv {

// One sub-field's season as seen day by day.
struct SeasonAccount {
  int32_t FIELD = 1;
  int32_t FIRSTDAY = 0, LASTDAY = 0, DAYS = 0;
  std::array<int32_t, 8> STAGEDAY{};  // day each growth stage began (index ISTAGE 1..7)
  int32_t LASTSTAGE = 5;
  int32_t GERMFAILDAY = 0;
  float MAXLAI = 0;
  float FRESHYIELD = 0, DRYYIELD = 0, BIOMASS = 0, CROPN = 0;  // kg/ha at the end
  // Water, mm: the profile at the start and the end, and the season's flows.
  float WATERSTART = 0, WATEREND = 0;
  float RAIN = 0, IRRGROSS = 0, IRRNET = 0, RUNOFF = 0, SOILEVAP = 0, TRANSP = 0, DRAIN = 0;
  // Runoff that infiltrated after all, with runoff passed between sub-fields: held in the
  // surface's micro-storage, or received through macro-pores or ponding, mm.
  float RUNON = 0;
  // Mineral nitrogen of the profile (NO3 + NH4 + urea), kg N/ha, and its flows.
  float NSTART = 0, NEND = 0;
  float FERT = 0, NETMIN = 0, DENIT = 0, LEACH = 0, UPTAKE = 0, ROOTDEAD = 0, FLOORS = 0;
};

// Every season of the invocation, in the order simulated.
struct SummaryLog {
  std::vector<SeasonAccount> seasons;
  // The season each sub-field is in (its index in `seasons`, -1 = none yet): sub-fields run in
  // step take turns day by day.
  std::array<int32_t, NF + 1> current = [] {
    std::array<int32_t, NF + 1> a{};
    a.fill(-1);
    return a;
  }();
};

// Watches one point of a simulated day (installed as the state's day watch).
void WATCHDAY(SummaryLog& log, const State& s, DayPoint point);

// The readable summary of every season watched; `out1` is the text of OUT1 written by this
// run, from which the predicted-against-observed tables are quoted.
std::string SUMMARYTEXT(const SummaryLog& log, const std::string& out1);

}  // namespace tv
