// Nitrate moving with soil water: leaching with the drainage cascade (mode 1) and the flow
// between neighbouring layers (mode 2).
#include <gtest/gtest.h>

#include <array>

#include "model/nitrogen.h"
#include "tests/soil_fixture.h"

namespace tv {
namespace {

using Three = std::array<float, 3>;

// Three layers of 10 cm at 1 g/cm3 (1 kg N/ha per mg/kg, NO3MIN 1 kg N/ha) holding 3 cm of
// water each.
State threeLayers(const Three& no3) {
  State s = soilfix::initialised({{}, {}, {}});
  for (int32_t L = 1; L <= 3; ++L) s.soil().NO3[L] = no3[L - 1];
  return s;
}

TEST(Leaching, CarriesNitrateDownWithTheDrainage) {
  struct Row {
    Three no3, flux, no3After, down;
  };
  const Row rows[] = {
      // Each layer loses the share flux / (water + flux) of its nitrate, arrivals included.
      {{10, 10, 10}, {1, 1, 1}, {7.5f, 9.375f, 9.84375f}, {2.5f, 3.125f, 3.28125f}},
      // 1 mg/kg or less: the layer keeps its nitrate and passes nothing down.
      {{1, 10, 10}, {1, 1, 1}, {1, 7.5f, 9.375f}, {0, 2.5f, 3.125f}},
      {{0.5f, 5, 0}, {100, 100, 100}, {0.5f, 1, 1}, {0, 4, 3}},
      // Never below NO3MIN: the layer gives only its excess over 1 kg N/ha.
      {{1.2f, 0, 0}, {100, 100, 100}, {1, 0.2f, 0}, {0.2f, 0, 0}},
      // A layer without drainage flux keeps its nitrate.
      {{10, 10, 10}, {1, 0, 0}, {7.5f, 12.5f, 10}, {2.5f, 0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.no3[0] << " " << r.flux[0]);
    State s = threeLayers(r.no3);
    for (int32_t L = 1; L <= 3; ++L) s.soil().DRAINFLUX[L] = r.flux[L - 1];
    NMOVE(s, 1);
    for (int32_t L = 1; L <= 3; ++L) {
      EXPECT_NEAR(s.soil().NO3[L], r.no3After[L - 1], 1e-5) << L;
      EXPECT_NEAR(s.soil().NO3DOWN[L], r.down[L - 1], 1e-5) << L;
      EXPECT_EQ(s.soil().NO3PPM[L], s.soil().PPMFAC[L] * s.soil().NO3[L]) << L;
    }
    EXPECT_EQ(s.nit().LEACH, s.soil().NO3DOWN[3]);
  }
}

TEST(Leaching, StepLeachesOnlyWhileTheProfileDrainsAndClearsTheFlux) {
  for (const int32_t drainsw : {0, 1}) {
    SCOPED_TRACE(drainsw);
    State s = threeLayers({10, 10, 10});
    s.run().DRAINSW = drainsw;
    s.nit().LEACH = 7;
    for (int32_t L = 1; L <= 3; ++L) {
      s.soil().DRAINFLUX[L] = 1;
      s.soil().NO3DOWN[L] = 9;  // yesterday's
    }
    LEACHSTEP(s);
    for (int32_t L = 1; L <= 3; ++L) {
      EXPECT_EQ(s.soil().DRAINFLUX[L], 0.0f) << L;
      if (drainsw == 0) {
        EXPECT_EQ(s.soil().NO3DOWN[L], 0.0f) << L;
        EXPECT_EQ(s.soil().NO3[L], 10.0f) << L;
      }
    }
    EXPECT_FLOAT_EQ(s.nit().LEACH, drainsw == 1 ? 3.28125f : 0.0f);
  }
}

TEST(NitrateShift, MovesWithTheFlowBetweenLayers) {
  struct Row {
    Three flow;  // LAYFLOW: positive up from L+1 into L; the bottom entry is not a boundary
    Three no3After, shift;
  };
  const Row rows[] = {
      // Up into layer 1, half the concentration of the water moving; no flow at the boundary
      // below: nothing crosses it, whatever moved above.
      {{0.3f, 0, 0}, {11, 19, 30}, {1, -1, 0}},
      // Down from layers 1 and 2; layer 2's water is what it holds after the flow at its top.
      {{-0.3f, -0.6f, 0}, {9.5f, 18.636364f, 31.863636f}, {-0.5f, -1.363636f, 1.863636f}},
      // The bottom layer only gives up nitrate to the layer above; the bottom entry is ignored.
      {{0, 0.6f, 5}, {10, 23, 27}, {0, 3, -3}},
      // A layer that gives all its water up has none left to carry nitrate down.
      {{3, -0.5f, 0}, {20, 10, 30}, {10, -10, 0}},
      // A flow of more than twice the water held (3 cm) takes the layer's whole nitrate and no
      // more: 20 x 9 / 3 x 0.5 = 30 of layer 2's 20 kg up, 10 x 7.5 / 3 x 0.5 = 12.5 of layer
      // 1's 10 kg down.
      {{9, 0, 0}, {30, 0, 30}, {20, -20, 0}},
      {{-7.5f, 0, 0}, {0, 30, 30}, {-10, 10, 0}},
      // Exactly twice the water: the whole nitrate by the flow itself.
      {{-6, 0, 0}, {0, 30, 30}, {-10, 10, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.flow[0] << " " << r.flow[1]);
    State s = threeLayers({10, 20, 30});
    for (int32_t L = 1; L <= 3; ++L) s.soil().LAYFLOW[L] = r.flow[L - 1];
    NMOVE(s, 2);
    for (int32_t L = 1; L <= 3; ++L) {
      EXPECT_NEAR(s.soil().NO3[L], r.no3After[L - 1], 1e-5) << L;
      EXPECT_NEAR(s.soil().NO3SHIFT[L], r.shift[L - 1], 1e-5) << L;
    }
    EXPECT_NEAR(soilfix::mineralN(s), 60, 1e-5);
    for (int32_t L = 1; L <= 3; ++L) EXPECT_GE(s.soil().NO3[L], 0.0f) << L;
  }
}

}  // namespace
}  // namespace tv
