// Irrigation system performance: the sprinkler system of EFFIRR.P, the runoff redistribution
// settings of RUNOFF.P, the sprinkler generator's first-call flag, and the season's logs of
// the irrigation report (REPORT9.POT) and the runoff redistribution report (REPORT8.POT).
// Tables by day of year 1..366 and sub-field 1..NF; element 0 unused.
#pragma once
#include <array>
#include <cstdint>

#include "capacity.h"

namespace tv {

inline constexpr int32_t MAXNOZ = 10;  // nozzle sizes a sprinkler system may have

// The sprinkler system (EFFIRR.P), kept for the invocation.
struct IrrSystem {
  int32_t NNOZ = 0;   // number of nozzle sizes, 1..MAXNOZ
  int32_t DSTYP = 0;  // distribution of the application: 1 uniform, 2 normal, 3 lognormal,
                      // 4 gamma
  int32_t SPARE = 0;  // third integer of the file, read and not used
  float SPARE1 = 0;   // two reals of the file, read and not used
  float SPARE2 = 0;   //
  float C2 = 0, C1 = 0, C0 = 0;       // uniformity CU = C0 + C1 W + C2 W2 at wind speed W, m/s
  std::array<float, MAXNOZ + 1> P{};  // operating pressure of each nozzle size, kPa
  std::array<float, MAXNOZ + 1> D{};  // nozzle diameter, cm
  std::array<float, MAXNOZ + 1> S{};  // share of the application made by that size
};

// Runoff redistribution between sub-fields (RUNOFF.P), read once per run.
struct RunoffSettings {
  float POFF = 0;    // share of the excess runoff that leaves the field
  float PMACRO = 0;  // share that enters macro-pores and is spread over every sub-field
  float PPOND = 0;   // share of the sub-fields on which the rest ponds
  std::array<int32_t, NF + 1> ORDER{};  // ORDER(k): the sub-field that is k-th to pond
  std::array<float, NF + 1> MICRO{};    // surface micro-storage of sub-field k, mm
};

using DayField = std::array<std::array<float, NF + 1>, NDAYS + 1>;  // [day][sub-field]

// What the sprinkler model and the irrigations of a season leave for REPORT9.POT.
struct IrrLog {
  std::array<int32_t, NDAYS + 1> FIRST{};     // lowest sub-field that irrigated that day; 0 none
  std::array<float, NDAYS + 1> GROSS{};       // gross amount of sub-field FIRST, mm
  DayField NET{};                             // water that reached each sub-field, mm
  std::array<int32_t, NDAYS + 1> MODELRUN{};  // 1 once the sprinkler model ran for the day
};

// What the runoff exchange of a season leaves for REPORT8.POT.
struct RunoffLog {
  std::array<int32_t, NDAYS + 1> SEEN{};  // 1 when some sub-field simulated the day's first half
  DayField RUNF{};                        // runoff forecast before redistribution, mm
  DayField INF0{};                        // infiltration before redistribution, mm
  DayField DINF{};                        // change of infiltration by redistribution, mm
};

struct IrrState {
  IrrSystem sys;
  RunoffSettings roff;
  int32_t RNDFIRST = 1;  // 1 until the sprinkler generator's first call of the program run
  IrrLog irrlog;
  RunoffLog runlog;
};

}  // namespace tv
