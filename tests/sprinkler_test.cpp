// The sprinkler model: nomograph readings, spray loss, distribution parameters, the uniform
// generator and the variates, and the day's efficiencies. Expected values are worked out by
// hand from the chart points and the generator's recurrence.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <optional>

#include "common/stop.h"
#include "irrigation/irrigation.h"

namespace tv {
namespace {

// A readable test name from a row's description.
std::string nameOf(const char* what) {
  std::string n;
  for (const char* c = what; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return n;
}

std::optional<ProgramStop> stopOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ProgramStop& s) {
    return s;
  }
  return std::nullopt;
}

struct Reading {
  const char* what;
  float (*scale)(float);
  float x, expected;
};
void PrintTo(const Reading& r, std::ostream* os) { *os << r.what; }

class NomographReading : public ::testing::TestWithParam<Reading> {};

TEST_P(NomographReading, ReadsTheChart) {
  const Reading& r = GetParam();
  EXPECT_NEAR(r.scale(r.x), r.expected, 1e-4f) << r.what;
}

const Reading kReadings[] = {
    // Between points: a 0.4 cm nozzle is 10.08/64 inch, between (10, 8) and (12, 15).
    {"F2 0.4 cm nozzle", nomograph::F2, 25.2f * 0.4f, 8.28f},
    {"F2 on a point", nomograph::F2, 12.0f, 15.0f},
    {"F2 up to 8/64 inch", nomograph::F2, 8.0f, 0.0f},
    {"F2 small nozzle", nomograph::F2, 5.0f, 0.0f},
    {"F2 end of the scale", nomograph::F2, 64.0f, 80.0f},
    {"F2 above 64/64 inch holds", nomograph::F2, 70.0f, 80.0f},
    {"F1 VPD 1 psi", nomograph::F1, 1.0f, 0.0f},
    {"F1 VPD above 1 psi", nomograph::F1, 1.7f, 0.0f},
    {"F1 between points", nomograph::F1, 0.95f, 2.0f},
    {"F1 saturated air", nomograph::F1, 0.0f, 79.0f},
    {"F3 80 psi", nomograph::F3, 80.0f, 0.0f},
    {"F3 above 80 psi", nomograph::F3, 95.0f, 0.0f},
    {"F3 between points", nomograph::F3, 75.0f, 3.75f},
    {"F3 20 psi", nomograph::F3, 20.0f, 79.0f},
    {"F3 below 20 psi holds", nomograph::F3, 12.0f, 79.0f},
    {"F4 15 mph", nomograph::F4, 15.0f, 0.0f},
    {"F4 above 15 mph", nomograph::F4, 15.5f, 0.0f},
    {"F4 between points", nomograph::F4, 14.0f, 8.0f / 3.0f},
    {"F4 calm", nomograph::F4, 0.0f, 80.0f},
    {"loss Z 6", nomograph::loss, 6.0f, 40.0f},
    {"loss Z below 6", nomograph::loss, 2.0f, 40.0f},
    {"loss Z 25", nomograph::loss, 25.0f, 8.4f},
    {"loss Z 59", nomograph::loss, 59.0f, 0.5f},
    {"loss Z above 59", nomograph::loss, 75.0f, 0.5f},
    {"loss between points", nomograph::loss, 7.5f, 35.0f},
};

INSTANTIATE_TEST_SUITE_P(Scales, NomographReading, ::testing::ValuesIn(kReadings),
                         [](const auto& info) { return nameOf(info.param.what); });

// A reading outside the chart does not depend on what was read before it.
TEST(Nomograph, NothingCarriesOverBetweenEvaluations) {
  const float before = nomograph::F3(12.0f);
  nomograph::F3(45.0f);
  EXPECT_EQ(nomograph::F3(12.0f), before);
  const SprayLoss a = SPRAYLOSS(2, 100, 3.0f, 20, 50);  // 14.6 psi, 75.6/64 inch
  SPRAYLOSS(1, 400, 0.5f, 25, 30);
  const SprayLoss b = SPRAYLOSS(2, 100, 3.0f, 20, 50);
  EXPECT_EQ(a.L, b.L);
  EXPECT_EQ(a.V, b.V);
}

// 20 C, 50 %: es 23.381 mbar, VPD 0.16958 psi, F1 52.80; 0.5 cm nozzle = 12.6/64 inch, F2
// 16.65; 276 kPa = 40.25 psi, F3 38.65; 2 m/s = 4.48 mph, F4 42.12. Z = 36.157, loss
// 3.384 %; calm (F4 80) Z = 43.770, loss 1.831 %, so the wind causes 45.9 % of the loss.
TEST(SprayLoss, WorkedExample) {
  const SprayLoss r = SPRAYLOSS(2.0f, 276.0f, 0.5f, 20.0f, 50.0f);
  EXPECT_NEAR(r.L, 3.384f, 0.002f);
  EXPECT_NEAR(r.V, 45.9f, 0.1f);
  // Calm air: no drift.
  const SprayLoss calm = SPRAYLOSS(0.0f, 276.0f, 0.5f, 20.0f, 50.0f);
  EXPECT_NEAR(calm.L, 1.831f, 0.002f);
  EXPECT_EQ(calm.V, 0.0f);
}

TEST(Unifparm, OneSubFieldEfficiencyIsOneLessTheLossNotReturned) {
  // A loss of 10 % of which 30 % is wind drift: 1 - 0.1 x 0.7 = 0.93.
  const DistParm d = UNIFPARM(25.0f, 10.0f, 30.0f, 1.0f, 2, 0.9f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(d.M, 22.5f);
  EXPECT_FLOAT_EQ(d.R, 0.75f);
  EXPECT_NEAR((d.M + d.R) / 25.0f, 0.93f, 1e-6f);
}

struct Uniformity {
  const char* what;
  int32_t DSTYP;
  float C0, C1, C2, W;
  float CU, P1, P2;  // for M = 10
};
void PrintTo(const Uniformity& u, std::ostream* os) { *os << u.what; }
class UnifparmUniformity : public ::testing::TestWithParam<Uniformity> {};

TEST_P(UnifparmUniformity, Parameters) {
  const Uniformity& u = GetParam();
  // G 10 mm without loss: M = 10.
  const DistParm d = UNIFPARM(10.0f, 0.0f, 0.0f, u.W, u.DSTYP, u.C0, u.C1, u.C2);
  EXPECT_FLOAT_EQ(d.M, 10.0f);
  EXPECT_NEAR(d.CU, u.CU, 1e-6f);
  EXPECT_NEAR(d.P1, u.P1, 1e-5f);
  EXPECT_NEAR(d.P2, u.P2, 1e-5f);
}

const Uniformity kUniformity[] = {
    // CU = 0.95 - 0.05 x 3 + 0 = 0.8: normal sd = 1.253 x 0.2 x 10.
    {"normal 0.8", 2, 0.95f, -0.05f, 0.0f, 3.0f, 0.8f, 10.0f, 2.506f},
    // CU 0.1 is raised to 0.3: sd = 1.253 x 0.7 x 10.
    {"normal floor 0.3", 2, 0.1f, 0.0f, 0.0f, 1.0f, 0.3f, 10.0f, 8.771f},
    // CU above 1 is 1: no spread.
    {"normal ceiling 1", 2, 1.2f, 0.0f, 0.0f, 1.0f, 1.0f, 10.0f, 0.0f},
    // Uniform: CU 0.8 gives d = 0.2 and bounds 0.6 M and 1.4 M.
    {"uniform 0.8", 1, 0.8f, 0.0f, 0.0f, 2.0f, 0.8f, 6.0f, 14.0f},
    // Uniform: CU 0.45 is raised to 0.6 for the bounds: 0.2 M and 1.8 M.
    {"uniform floor 0.6", 1, 0.45f, 0.0f, 0.0f, 2.0f, 0.45f, 2.0f, 18.0f},
    // Uniform at the general floor: 0.3, still bounds 0.2 M and 1.8 M.
    {"uniform floor 0.3", 1, 0.0f, 0.0f, 0.0f, 2.0f, 0.3f, 2.0f, 18.0f},
    // Quadratic wind term: 0.9 + 0.01 x 4 - 0.02 x 16 = 0.62.
    {"wind squared", 2, 0.9f, 0.01f, -0.02f, 4.0f, 0.62f, 10.0f, 4.7614f},
    // Lognormal, sd 2.506: sigma2 = ln(1 + 0.2506^2) = 0.060907, mu = ln 10 - sigma2 / 2.
    {"lognormal", 3, 0.8f, 0.0f, 0.0f, 0.0f, 0.8f, 2.2721315f, 0.2467940f},
    // Gamma, sd 2.506: scale sd2 / M = 0.628004, shift 0 (shape tested below).
    {"gamma", 4, 0.8f, 0.0f, 0.0f, 0.0f, 0.8f, 0.6280036f, 0.0f},
    // Gamma without spread: every variate is M (shift M).
    {"gamma no spread", 4, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 10.0f},
};
INSTANTIATE_TEST_SUITE_P(Cases, UnifparmUniformity, ::testing::ValuesIn(kUniformity),
                         [](const auto& info) { return nameOf(info.param.what); });

// The wind term is the coefficient times the square of the wind speed: 0.9 - 0.004 x 4.5^2 =
// 0.9 - 0.004 x 20.25 = 0.819 and 0.9 - 0.008 x 5^2 = 0.7 exactly, so the day's coefficient
// is the float nearest each (the coefficient times the wind, times the wind again, lands one
// step below).
TEST(Unifparm, WindTermIsTheCoefficientTimesTheSquaredWind) {
  EXPECT_EQ(UNIFPARM(10.0f, 0.0f, 0.0f, 4.5f, 2, 0.9f, 0.0f, -0.004f).CU, 0.819f);
  EXPECT_EQ(UNIFPARM(10.0f, 0.0f, 0.0f, 5.0f, 2, 0.9f, 0.0f, -0.008f).CU, 0.7f);
}

TEST(Unifparm, GammaShapeFromTheMeanAndDeviation) {
  const DistParm d = UNIFPARM(10.0f, 0.0f, 0.0f, 0.0f, 4, 0.8f, 0.0f, 0.0f);
  EXPECT_NEAR(d.SHAPE, 15.92348f, 1e-3f);  // (10 / 2.506)^2
}

TEST(Rnduni, FirstCallOfTheRunUsesTenSeedsPlusOne) {
  int32_t seed = 0, first = 1;
  // Seed 0 becomes 1: x = 1027 + 5000 = 6027.
  EXPECT_EQ(RNDUNI(seed, first), 6027.0f / 1048576.0f);
  EXPECT_EQ(seed, 6027);
  EXPECT_EQ(first, 0);
  // Then the plain recurrence: 1027 x 6027 + 5000 = 6194729 = 5 x 1048576 + 951849.
  EXPECT_EQ(RNDUNI(seed, first), 951849.0f / 1048576.0f);
  EXPECT_EQ(seed, 951849);
  // 13:05:07 = 47107 s: 471071 x 1027 + 5000 = 483794917, which is 401381 modulo 2^20.
  int32_t clockSeed = 47107, fresh = 1;
  EXPECT_EQ(RNDUNI(clockSeed, fresh), 401381.0f / 1048576.0f);
}

TEST(Rndvar, BoxMullerPairsInOrderEachCallANewPair) {
  // Seed 1000: U1 = 0.0047684, U2 = 0.9018860; r = 3.26776, z1 = 0.022200, z2 = -0.177133.
  // The next pair: z1 = 0.014122.
  int32_t seed = 1000, first = 0;
  const Variates a = RNDVAR(1, 0.0f, 1.0f, 2, 1.0f, seed, first);
  EXPECT_NEAR(a.x[1], 0.0222f, 2e-4f);
  EXPECT_EQ(a.mean, a.x[1]);
  EXPECT_EQ(a.sd, 0.0f);
  const Variates b = RNDVAR(1, 0.0f, 1.0f, 2, 1.0f, seed, first);
  EXPECT_NEAR(b.x[1], 0.014122f, 2e-4f) << "the unused z2 of the first pair is dropped";
}

TEST(Rndvar, NegativeTryIsRedrawnWithTheNextDeviate) {
  // Seed 71: z1 = -0.95149, z2 = 2.07214.
  int32_t seed = 71, first = 0;
  EXPECT_NEAR(RNDVAR(1, 0.0f, 1.0f, 2, 1.0f, seed, first).x[1], 2.07214f, 2e-4f);
  seed = 71;
  EXPECT_NEAR(RNDVAR(1, 1.0f, 1.0f, 2, 1.0f, seed, first).x[1], 1.0f - 0.95149f, 2e-4f)
      << "a try of 0 or more is kept";
}

TEST(Rndvar, HundredNegativeTriesGiveZero) {
  int32_t seed = 1000, first = 0;
  const Variates v = RNDVAR(1, -1000.0f, 1.0f, 2, 1.0f, seed, first);
  EXPECT_EQ(v.x[1], 0.0f);
  // 100 deviates are 50 pairs of uniform numbers.
  int32_t check = 1000, f0 = 0;
  for (int i = 0; i < 100; ++i) RNDUNI(check, f0);
  EXPECT_EQ(seed, check);
}

TEST(Rndvar, ZeroU1IsSkipped) {
  // From seed 1033256 the next uniform number is exactly 0; U1 is the one after it.
  int32_t seed = 1033256, first = 0;
  int32_t probe = seed, f0 = 0;
  ASSERT_EQ(RNDUNI(probe, f0), 0.0f);
  const float u1 = RNDUNI(probe, f0), u2 = RNDUNI(probe, f0);
  const float z1 = std::sqrt(-2.0f * std::log(u1)) * std::cos(6.28318f * u2);
  EXPECT_NEAR(RNDVAR(1, 5.0f, 1.0f, 2, 1.0f, seed, first).x[1], 5.0f + z1, 1e-5f);
  EXPECT_NEAR(z1, 2.66789f, 1e-4f);
}

TEST(Rndvar, NoSpreadGivesTheMean) {
  int32_t seed = 5, first = 0;
  EXPECT_EQ(RNDVAR(1, 7.5f, 0.0f, 2, 1.0f, seed, first).x[1], 7.5f);
  const DistParm g = UNIFPARM(10.0f, 0.0f, 0.0f, 0.0f, 4, 1.0f, 0.0f, 0.0f);
  EXPECT_EQ(RNDVAR(1, g.P1, g.P2, 4, g.SHAPE, seed, first).x[1], 10.0f);
  const DistParm l = UNIFPARM(10.0f, 0.0f, 0.0f, 0.0f, 3, 1.0f, 0.0f, 0.0f);
  EXPECT_NEAR(RNDVAR(1, l.P1, l.P2, 3, 1.0f, seed, first).x[1], 10.0f, 1e-5f);
  // Uniform between equal bounds.
  EXPECT_EQ(RNDVAR(1, 4.0f, 4.0f, 1, 1.0f, seed, first).x[1], 4.0f);
}

// Gamma (Wilson-Hilferty) of shape 2.5, scale 1, no shift, from seed 2: U1 = 7054 / 2^20,
// U2 = 958002 / 2^20, z1 = 3.16278 cos(5.74036) = 2.708288; the cube of
// 1 - 1 / 22.5 + 2.708288 / (3 sqrt 2.5) = 1.526514 is 3.557143, times the shape 8.8928585
// (with the shape multiplied in before the cube is complete it lands one float step above).
TEST(Rndvar, GammaIsTheShapeTimesTheCube) {
  int32_t seed = 2, first = 0;
  EXPECT_EQ(RNDVAR(1, 1.0f, 0.0f, 4, 2.5f, seed, first).x[1], 8.8928585f);
}

TEST(Rndvar, Refusals) {
  int32_t seed = 1, first = 0;
  const auto tooMany = stopOf([&] { RNDVAR(MAXVAR + 1, 0, 1, 2, 1, seed, first); });
  ASSERT_TRUE(tooMany);
  EXPECT_EQ(tooMany->code, 9876);
  ASSERT_EQ(tooMany->lines.size(), 1u);
  EXPECT_EQ(tooMany->lines[0].find(" MAXIMUM OF "), 0u) << tooMany->lines[0];
  EXPECT_NE(tooMany->lines[0].find(" " + std::to_string(MAXVAR) + " RANDOM VARIATES ALLOWED"),
            std::string::npos)
      << tooMany->lines[0];
  for (int32_t bad : {0, 5, -1}) {
    const auto st = stopOf([&] { RNDVAR(1, 0, 1, bad, 1, seed, first); });
    ASSERT_TRUE(st);
    EXPECT_EQ(st->code, 192);
    ASSERT_EQ(st->lines.size(), 1u);
    EXPECT_EQ(st->lines[0].find(" INVALID DISTRIBUTION TYPE SELECTED DSTYP ="), 0u);
    EXPECT_NE(st->lines[0].find(std::to_string(bad)), std::string::npos);
  }
}

TEST(Rndvar, SeveralVariatesRedrawInOrder) {
  if (MAXVAR < 2) GTEST_SKIP() << "needs a build with NF >= 2";
  // Seed 1000: z1 = 0.0222 is the first; z2 = -0.1771 is negative, so the second variate is
  // the next pair's z1 = 0.014122.
  int32_t seed = 1000, first = 0;
  const Variates v = RNDVAR(2, 0.0f, 1.0f, 2, 1.0f, seed, first);
  EXPECT_NEAR(v.x[1], 0.0222f, 2e-4f);
  EXPECT_NEAR(v.x[2], 0.014122f, 2e-4f);
  EXPECT_NEAR(v.mean, (v.x[1] + v.x[2]) / 2, 1e-7f);
  EXPECT_NEAR(v.sd, std::fabs(v.x[1] - v.x[2]) / std::sqrt(2.0f), 1e-6f);
}

// A state with one nozzle size and one day of weather.
State sprinklerState(int32_t fields, int32_t dstyp) {
  State s;
  s.ik.NUM_FIELDS = fields;
  IrrSystem& sys = s.irr.sys;
  sys.NNOZ = 1;
  sys.DSTYP = dstyp;
  sys.C0 = 0.9f;
  sys.C1 = -0.05f;
  sys.P[1] = 276.0f;
  sys.D[1] = 0.5f;
  sys.S[1] = 1.0f;
  Weather& w = s.wth();
  w.WIND[180] = 2.0f;
  w.RHUM[180] = 50.0f;
  w.TEMPX[180] = 26.0f;
  w.TEMPN[180] = 14.0f;
  s.inv.RUNSEED = 47107;
  return s;
}

TEST(Sprinkday, OneSubFieldGetsTheMeanPlusTheDrift) {
  for (int32_t dstyp : {1, 2, 3, 4}) {
    State s = sprinklerState(1, dstyp);
    SPRINKDAY(s, 180, 25.0f);
    // The worked example of the spray loss: 1 - 0.03384 x (1 - 0.459) = 0.98169.
    const SprayLoss l = SPRAYLOSS(2.0f, 276.0f, 0.5f, 20.0f, 50.0f);
    EXPECT_NEAR(s.mgt.IRREFF[180][1], 1.0f - l.L / 100 * (1.0f - l.V / 100), 1e-6f);
    EXPECT_NEAR(s.mgt.IRREFF[180][1], 0.98169f, 1e-4f) << "DSTYP " << dstyp;
    EXPECT_EQ(s.irr.irrlog.MODELRUN[180], 1);
    EXPECT_EQ(s.irr.RNDFIRST, 0);
  }
}

TEST(Sprinkday, NozzleSizesWeightedByTheirShare) {
  State s = sprinklerState(1, 2);
  IrrSystem& sys = s.irr.sys;
  sys.NNOZ = 2;
  sys.S[1] = 0.25f;
  sys.P[2] = 150.0f;
  sys.D[2] = 1.2f;
  sys.S[2] = 0.75f;
  SPRINKDAY(s, 180, 20.0f);
  const SprayLoss a = SPRAYLOSS(2, 276, 0.5f, 20, 50), b = SPRAYLOSS(2, 150, 1.2f, 20, 50);
  const float L = 0.25f * a.L + 0.75f * b.L, V = 0.25f * a.V + 0.75f * b.V;
  EXPECT_NEAR(s.mgt.IRREFF[180][1], 1.0f - L / 100 * (1.0f - V / 100), 1e-5f);
}

TEST(Sprinkday, SeveralSubFieldsAverageToTheMeanPlusTheDrift) {
  if (NF < 4) GTEST_SKIP() << "needs a build with NF >= 4";
  for (int32_t dstyp : {1, 2, 3, 4}) {
    State s = sprinklerState(4, dstyp);
    for (int day = 0; day < 20; ++day) {
      SPRINKDAY(s, 180, 30.0f);
      const SprayLoss l = SPRAYLOSS(2.0f, 276.0f, 0.5f, 20.0f, 50.0f);
      const DistParm d = UNIFPARM(30.0f, l.L, l.V, 2.0f, dstyp, 0.9f, -0.05f, 0.0f);
      float sum = 0, lo = 1e9f, hi = 0;
      for (int k = 1; k <= 4; ++k) {
        const float net = s.mgt.IRREFF[180][k] * 30.0f;
        sum += net;
        lo = std::min(lo, net);
        hi = std::max(hi, net);
      }
      EXPECT_NEAR(sum / 4, d.M + d.R, 1e-4f) << "DSTYP " << dstyp;
      EXPECT_GE(lo, d.R) << "no sub-field gets less than the drift";
      EXPECT_GT(hi, lo) << "the amounts spread (CU 0.8)";
    }
  }
}

// A nozzle whose loss is the chart's floor whatever the wind: 100 kPa (14.6 psi, F3 79), 3 cm
// (75.6/64 inch, F2 80), saturated air (F1 79), 7 m/s (15.7 mph, F4 0): Z is above 59 in
// wind and calm, so the loss is 0.5 % and none of it is drift. G = 20 mm: M = 0.995 x 20 =
// 19.9, R = 0; uniform with CU 0.8: bounds 0.6 M = 11.94 and 1.4 M = 27.86.
State floorLossState(int32_t fields) {
  State s = sprinklerState(fields, 1);
  IrrSystem& sys = s.irr.sys;
  sys.P[1] = 100.0f;
  sys.D[1] = 3.0f;
  sys.C0 = 0.8f;
  sys.C1 = 0.0f;
  s.wth().WIND[180] = 7.0f;
  s.wth().RHUM[180] = 100.0f;
  s.inv.RUNSEED = 1;
  s.irr.RNDFIRST = 0;
  return s;
}

TEST(Sprinkday, OneSubFieldGetsExactlyTheMeanPlusTheDrift) {
  State s = floorLossState(1);
  SPRINKDAY(s, 180, 20.0f);
  EXPECT_EQ(s.mgt.IRREFF[180][1], 0.995f);  // 19.9 / 20
}

// Each sub-field's net amount is its variate times the target mean over the sample mean.
// From seed 1: U = 6027 / 2^20 and 951849 / 2^20, variates 12.031506 and 26.391441, sample
// mean 19.211473; nets 12.031506 x 19.9 / 19.211473 = 12.462707 and 27.337294, efficiencies
// 0.62313533 and 1.3668647 (dividing by the sample mean first made the second 1.3668646).
TEST(Sprinkday, NetIsTheVariateTimesTheMeanOverTheSampleMean) {
  if (NF < 2) GTEST_SKIP() << "needs a build with NF >= 2";
  State s = floorLossState(2);
  SPRINKDAY(s, 180, 20.0f);
  EXPECT_EQ(s.mgt.IRREFF[180][1], 0.62313533f);
  EXPECT_EQ(s.mgt.IRREFF[180][2], 1.3668647f);
}

}  // namespace
}  // namespace tv
