// Soil nitrogen record: the day's nitrogen amount and the day's totals of the transformations
// and movements of mineral nitrogen (NO3 + NH4 + UREA of the profile), all in kg N/ha.
#pragma once
#include <cstdint>

namespace tv {

struct Nitrogen {
  float FNDAY = 0;      // fertiliser nitrogen applied today
  float NETMINDAY = 0;  // net mineralisation of the day (mineralised minus immobilised)
  float DENITDAY = 0;   // denitrification of the day
  float LEACH = 0;      // nitrate leached out of the bottom layer today
  // Taken from the soil by the roots today: cleared by NTRANS at the start of the day; the
  // plant's soil uptake step (NSOILRM) adds every amount it removes from NO3 and NH4.
  float NUPTAKEDAY = 0;
  // Nitrogen that the floors of the soil nitrogen step add to the profile today: the ammonium
  // floor where too little nitrate was left to draw on, and the 0.1 kg N/ha floor on nitrate
  // under immobilisation.
  float NH4FLOORDAY = 0;
  float NO3FLOORDAY = 0;
};

}  // namespace tv
