// Crop record: organ weights, leaf area, thermal time, organ nitrogen, stress and roots.
#pragma once
#include <cstdint>

namespace tv {

struct Crop {
  float LEAFWT = 0, STEMWT = 0, ROOTWT = 0, TUBRWT = 0;  // organ dry weights, g/plant
  float DROOTWT = 0;                                     // root growth of the day, g/plant/d
  float DAYSTT = 0;                                      // soil thermal time of the day
  float LAI = 0;                                         // leaf area index
  float PLANTS = 0;                                   // plants per m2 (copied from the treatment)
  float CUMDTT = 0, CUMSTT = 0, DTT = 0, CDTT = 0;    // thermal time sums and today's, C d
  float LEAFN = 0, STEMN = 0, ROOTN = 0, TUBERN = 0;  // organ nitrogen, g/plant
  float ROOTNC = 0;                                   // root nitrogen concentration, g/g
  float WDF1 = 1, WDF2 = 1;                           // water stress factors (1 = no stress)
  float RTD = 0;                                      // rooting depth, cm
  float BIOMSS = 0;                                   // biomass, g/m2
  float NDF1 = 1, NDF2 = 1;  // nitrogen stress factors, assimilation and expansion (1 = none)
  float NDFRPT = 1;          // steeper nitrogen factor accumulated by the reports
  float TRNU = 0;            // root nitrogen uptake of the day, kg N/ha
  float SOLIDS = 0.12f;      // tuber dry-matter fraction (%Solids)
  float MAXLAI = 0;          // highest LAI of the season
  int32_t TUBINITDAY = 0;    // day of tuber initiation; 0 until then
  float HAULMN = 0;          // nitrogen in leaves and stems, kg N/ha
};

}  // namespace tv
