// Stage-change initialisation: advances the growth stage and sets the start of the new phase.
#include <algorithm>

#include "model/crop.h"

namespace tv {

namespace {

void clearRoots(Soil& so) {
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    so.RLV[L] = 0;
    so.LAYUPTK[L] = 0;
  }
}

// The season's crop is finished: nothing of it is left in the field.
void clearCrop(State& s) {
  Crop& c = s.crop();
  c.CARBO = c.BIOMSS = c.CUMDTT = c.CUMSTT = c.SENESCED = 0;
  c.DROOTWT = c.DLEAFWT = c.DSTEMWT = 0;
  c.LAI = c.LEAFAREA = c.DEADAREA = 0;
  c.LEAFN = c.LEAFWT = c.ROOTNC = c.ROOTN = c.RTD = c.ROOTWT = 0;
  c.STEMN = c.STEMWT = c.LEAFNC = c.OptLfN = c.MinLfN = 0;
  c.TUBERN = c.TUBRWT = 0;
  c.SPROUT_LENGTH = 0;
  clearRoots(s.soil());
}

// Planting: the seed tuber at its depth, no roots yet. A sprouted seed needs no germination.
void plantSeed(State& s) {
  Crop& c = s.crop();
  c.CUMDTT = c.CUMSTT = 0;
  clearRoots(s.soil());
  c.ROOTWT = c.DROOTWT = c.BIOMSS = 0;
  c.RTD = s.trt.SEED_DEPTH;
  s.run().ISTAGE = c.SPROUT_LENGTH > 0 ? 7 : 6;
}

// Emergence: the seedling, 25 cm2 of leaf on 0.1125 g of leaf and of stem.
void seedling(State& s) {
  Crop& c = s.crop();
  c.CUMDTT = c.CUMSTT = 0;
  c.LAI = 0.000004f * c.PLANTS;
  c.LEAFAREA = 25;
  c.DEADAREA = 0;
  c.LEAFWT = c.STEMWT = 0.1125f;
  c.TUBRWT = 0;
  c.DLEAFWT = c.DSTEMWT = 0;
  c.LEAFNC = c.OptLfN = 0.08f;
  c.MinLfN = 0.07f;
  c.ROOTNC = 0.0215f;
  c.LEAFN = 0.009f;
  c.STEMN = 0.005625f;
  // The roots grown on the seed reserve hold its nitrogen (0.0215 g/g); what they took
  // from the soil before emergence stays in them.
  c.ROOTN = std::max(c.ROOTN, 0.0215f * c.ROOTWT);
  c.TUBERN = 0;
  s.run().ISTAGE = 1;
}

}  // namespace

void STAGEINIT(State& s) {
  int32_t& stage = s.run().ISTAGE;
  switch (stage) {
    case 1:
    case 2:
    case 3:
      stage += 1;
      break;
    case 4:
      clearCrop(s);
      stage = 5;
      break;
    case 5:
      plantSeed(s);
      break;
    case 6:
      s.crop().CUMDTT = 0;
      stage = 7;
      break;
    case 7:
      seedling(s);
      break;
    default:
      break;
  }
}

}  // namespace tv
