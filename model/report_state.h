// What the report writer keeps from day to day for one sub-field: the day and line counters, the
// stage-period sums of the phenology and stress tables, and the period sums of the outside-network
// files OUT2 to OUT4.
#pragma once
#include <array>
#include <cstdint>

namespace tv {

// Stress factor sums of a stage period, and the four factors' means once it has ended.
struct StressSums {
  float WDF1 = 0, WDF2 = 0, NDF1 = 0, NDF2 = 0;
};

struct ReportState {
  int32_t DAYCOUNT = 0;   // days reported since the last start of a simulation or sub-field
  int32_t LINECOUNT = 0;  // report lines since the column headers were last written

  // Stage period: the days since the last stage change and their sums (OUT1 tables).
  int32_t STGDAYS = 0;
  StressSums STGSUM;
  float STGET = 0;    // evapotranspiration, mm
  float STGRAIN = 0;  // rain, mm
  // Mean stress factors of the periods EMER-TI, TI-RAPID and RAPID-MAT (index 1..3).
  std::array<StressSums, 4> STRESS{};
  int32_t RAPIDDAY = 0;  // CURDAY on the day rapid tuber growth began

  // Period sums of the outside-network files, cleared after each periodic line.
  int32_t PDAYS = 0;                // days summed in the period
  float PEP = 0, PET = 0, PEO = 0;  // transpiration, ET, potential evaporation, mm
  float PSOLAR = 0;                 // solar radiation, MJ/m2
  float PTEMPX = 0, PTEMPN = 0;     // maximum and minimum temperature, C
  float PRAIN = 0;                  // rain, mm
  float PNDF = 0;                   // report nitrogen factor NDFRPT
  float PLEACH = 0;                 // nitrate leached from the bottom layer, kg N/ha
  float PNETMIN = 0, PDENIT = 0;    // net mineralisation, denitrification, kg N/ha
};

}  // namespace tv
