// Water record: evapotranspiration, profile and root-zone water, season water totals.
#pragma once
#include <cstdint>

namespace tv {

struct Water {
  float EPOT = 0, EO = 0;                  // potential ET and potential soil evaporation, mm/d
  float EP = 0, SOILEVAP = 0, ET = 0;      // transpiration, soil evaporation, ET, mm/d
  float ALBEDO = 0;                        // surface albedo
  float WATIN = 0;                         // water reaching the soil today, mm
  float PESW = 0, PROFSW = 0, PROFLL = 0;  // extractable, total, lower-limit profile water, cm
  float RZSAT = 0, RZSW = 0, RZLL = 0;     // root-zone totals, cm
  float EVAP1SUM = 0, EVAP2SUM = 0, EVAP2DAYS = 0;  // soil evaporation stage state
  float TDRAIN = 0;                                 // season drainage, mm
  float TLEACH = 0;                                 // season nitrate leaching, kg N/ha
  float WATCOST = 0, IRRTOT = 0;                    // season water cost ($) and amount (mm)
  float NCOST = 0, NAPPL = 0;                       // season nitrogen cost ($) and amount (kg/ha)
  float DRAIN = 0;                                  // drainage out of the profile today, mm
  float RUNOFF = 0;                                 // runoff today, mm
  float IRRDAY = 0;                                 // irrigation decided today, mm
  float TLOW = 5, THIGH = 35;  // temperature limits of the plain equilibrium ET rule, C
  int32_t IRRFLAG = 0;         // 1 when irrigation was applied today
  float INFILT = 0;            // infiltration today, mm
  float INFILREP = 0;          // infiltration as the soil evaporation sees it today, mm
};

}  // namespace tv
