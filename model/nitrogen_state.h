// Soil nitrogen record: the day's nitrogen amount and the day's totals of the transformations
// and movements of mineral nitrogen (NO3 + NH4 + UREA of the profile), all in kg N/ha. The
// roots' uptake of the day is the crop's NO3TAKEN + NH4TAKEN (Crop record).
#pragma once
#include <cstdint>

namespace tv {

struct Nitrogen {
  float FNDAY = 0;      // fertiliser nitrogen applied today
  float NETMINDAY = 0;  // net mineralisation of the day (mineralised minus immobilised)
  float DENITDAY = 0;   // denitrification of the day
  float LEACH = 0;      // nitrate leached out of the bottom layer today
  // Nitrogen of the day's dying roots, returned to the ammonium by root growth.
  float ROOTDEADN = 0;
  // Mineral nitrogen of the profile at the start of the day's soil nitrogen step.
  float MINNSTART = 0;
  // Nitrogen that the floors of the soil nitrogen step add to the profile today: the ammonium
  // floor where too little nitrate was left to draw on, and the 0.1 kg N/ha floor on nitrate
  // under immobilisation.
  float NH4FLOORDAY = 0;
  float NO3FLOORDAY = 0;
};

}  // namespace tv
