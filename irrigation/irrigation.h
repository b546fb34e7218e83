// Irrigation system performance: sprinkler spray losses and the spread of the application
// over the sub-fields (IRR_EFF_TYPE 2), runoff redistribution between sub-fields, and their
// input files and reports.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "irrigation/irr_state.h"
#include "model/state.h"

namespace tv {

// ---- spray losses (Frost and Schwalen nomograph) ------------------------------------------

// The nomograph's scales: each reading is a piecewise-linear curve through the points read off
// the chart; outside its points a reading holds the scale's end value.
namespace nomograph {
float F1(float vpd);  // from the vapour pressure deficit, psi (0 from 1 psi up)
float F2(float d);    // from the nozzle diameter, 64ths of an inch (0 up to 8/64)
float F3(float p);    // from the nozzle pressure, psi (0 from 80 psi up)
float F4(float w);    // from the wind speed, mph (0 above 15 mph)
// Combined reading Z of the four scales.
float Z(float f1, float f2, float f3, float f4);
// Percent loss at combined reading Z (40 % up to Z = 6, 0.5 % from Z = 59 up).
float loss(float z);
}  // namespace nomograph

struct SprayLoss {
  float L = 0;  // percent of the water sprayed that is lost
  float V = 0;  // percent of that loss caused by wind (drift that lands on the field again)
};
// Loss of one nozzle size at wind W (m/s), pressure P (kPa), diameter D (cm), mean air
// temperature T (C) and relative humidity RH (%).
SprayLoss SPRAYLOSS(float W, float P, float D, float T, float RH);

// ---- spread of the application --------------------------------------------------------------

struct DistParm {
  float M = 0;      // target mean net amount, mm
  float R = 0;      // wind drift returned to the field, mm
  float CU = 0;     // uniformity coefficient of the day (limited to 0.3..1)
  float P1 = 0;     // first parameter of the distribution
  float P2 = 0;     // second parameter
  float SHAPE = 1;  // gamma shape
};
// Distribution of the net amounts for gross amount G (mm), weighted loss L and wind share V
// (percent), wind W (m/s), distribution DSTYP and the uniformity coefficients.
DistParm UNIFPARM(float G, float L, float V, float W, int32_t DSTYP, float C0, float C1, float C2);

// Uniform number in [0, 1) from a linear congruential generator; the seed is advanced. The
// first call of the program run (first = 1) replaces the seed s by 10 s + 1 and clears first.
float RNDUNI(int32_t& seed, int32_t& first);

// Variate capacity: one variate per sub-field.
inline constexpr int32_t MAXVAR = NF;

struct Variates {
  std::array<float, MAXVAR + 1> x{};  // index 1..N
  float mean = 0;                     // sample mean
  float sd = 0;                       // sample standard deviation (0 for one variate)
};
// N variates of distribution DSTYP (1 uniform between P1 and P2; 2 normal, mean P1, sd P2;
// 3 lognormal exp(z P2 + P1); 4 gamma of shape SHAPE, g P1 + P2). No variate is negative.
Variates RNDVAR(int32_t N, float P1, float P2, int32_t DSTYP, float SHAPE, int32_t& seed,
                int32_t& first);

// The sprinkler model of irrigation day `day` with gross amount G (mm): fills IRREFF(day, k)
// for every sub-field from the day's weather of the sub-field being simulated.
void SPRINKDAY(State& s, int32_t day, float G);

// ---- runoff redistribution ------------------------------------------------------------------

// How the day's runoff was passed on (for the water balance and the report).
struct RedistParts {
  float MICRO = 0;           // held in micro-storage where it fell, mm (summed over sub-fields)
  float EXCESS = 0;          // total excess T, mm
  float OFF = 0;             // left the field
  float MACRO = 0;           // spread over every sub-field through macro-pores
  float POND = 0;            // ponded on the first sub-fields of the ponding order
  int32_t NPOND = 0;         // number of sub-fields ponded
  std::vector<float> SHARE;  // ponded water received at each position 1..NPOND of the order
};
// Number of sub-fields on which the rest ponds: NUM_FIELDS x PPOND to the nearest whole
// number (a half rounds up), at least 1.
int32_t PONDCOUNT(int32_t nFields, float PPOND);
// The day's redistribution over sub-fields 1..nFields (element 0 of each table unused): each
// infiltration grows by what it receives; the runoff forecasts are left as they were.
RedistParts REDIST(int32_t nFields, float POFF, float PMACRO, float PPOND,
                   std::span<const int32_t> ORDER, std::span<const float> MICRO,
                   std::span<const float> runoff, std::span<float> infilt);
inline RedistParts REDIST(int32_t nFields, const RunoffSettings& set, std::span<const float> runoff,
                          std::span<float> infilt) {
  return REDIST(nFields, set.POFF, set.PMACRO, set.PPOND, set.ORDER, set.MICRO, runoff, infilt);
}

// ---- input files and reports ----------------------------------------------------------------

// EFFIRR.P: the sprinkler system (IRR_EFF_TYPE 2).
void RDEFFIRR(State& s);
// RUNOFF.P: the runoff redistribution settings (REDIST_RUNOFF not 0).
void RDRUNOFF(State& s);
// REPORT9.POT: gross and net water of each day on which some sub-field irrigated.
void IRRREPT(State& s);
// REPORT8.POT: the redistribution settings and the season's daily tables.
void RUNREPT(State& s);
// Records an irrigation of sub-field `field` on `day` for REPORT9.POT.
void LOGIRRIGATION(State& s, int32_t field, int32_t day, float gross, float net);

}  // namespace tv
