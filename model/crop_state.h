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
  float BIOMSS = 0;                                   // leaves + stems + tubers, g/m2

  // Development.
  float PLANTED = 0;   // planted population, plants/m2 (restored at planting)
  float TMEAN = 0;     // mean of the eight three-hourly temperatures, C
  float TINDSUM = 0;   // tuber-induction sum
  float TUBIND = 0;    // tuber-induction index, 0..1
  float DEVINDEX = 0;  // development index: 1 emergence, 2 tuber initiation, 3 rapid growth
  float SPRLEN = 0;    // sprout elongation sum, mm
  // This crop's seed tuber, from the treatment at the season start: the reserve left (g per
  // plant) and the sprout length at planting (0 = unsprouted, and 0 once the crop is gone).
  float SEED_WEIGHT = 0;
  float SPROUT_LENGTH = 0;
  float HAULMN = 0;         // nitrogen in leaves and stems, kg N/ha
  int32_t SEEDLAYER = 0;    // soil layer holding the seed tuber
  int32_t DRYDAYS = 0;      // dry days in the seed layer since planting
  int32_t TUBINITDAY = 0;   // day of tuber initiation; 0 until then
  int32_t GERMFAILDAY = 0;  // day the germination failure was declared; 0 = none

  // Growth of the day and leaf area.
  float CARBO = 0;                   // assimilate available for growth today, g/plant/d
  float LeafGrowth = 0;              // leaf area growth today, cm2/plant/d
  float LeafDeath = 0;               // leaf area senesced today, cm2/plant/d
  float DLEAFWT = 0, DSTEMWT = 0;    // leaf and stem growth today, g/plant/d (< 0: shed)
  float DTUBWT = 0, PTUBWT = 0;      // tuber growth and potential tuber growth, g/plant/d
  float LEAFAREA = 0, DEADAREA = 0;  // leaf area ever produced and senesced area, cm2/plant
  float MAXLAI = 0;                  // highest LAI of the season
  float SOLIDS = 0.12f;              // %Solids: tuber dry-matter fraction (0.10..0.26)
  float SENESCED = 0;                // dry matter of dead leaves and stems, g/plant

  // Plant nitrogen: concentrations (g N/g), targets, stress factors, the day's balance.
  float LEAFNC = 0, STEMNC = 0, TUBNC = 0;
  float OptLfN = 0, MinLfN = 0, OptStN = 0, MinStN = 0, OptTbN = 0, MinTbN = 0, OptRtN = 0;
  float NDF1 = 1, NDF2 = 1;  // nitrogen stress factors for assimilation and expansion, 0.1..1
  float NDFRPT = 1;          // report nitrogen factor, 0.02..1
  float NDEMAND = 0;         // the day's plant nitrogen demand, kg N/ha
  float NSUPPLY = 0;         // the day's nitrogen available to the plant, kg N/ha
  float TRNU = 0;            // the day's root uptake (potential, cut to what is used), kg N/ha
  float NO3TAKEN = 0;        // nitrate removed from the soil by the plant today, kg N/ha
  float NH4TAKEN = 0;        // ammonium removed from the soil by the plant today, kg N/ha
};

}  // namespace tv
