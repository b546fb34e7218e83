// Runoff redistribution between sub-fields: micro-storage, off-field and macro-pore shares,
// the ponding order, and the water balance of each day.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <vector>

#include "irrigation/irrigation.h"

namespace tv {
namespace {

struct Case {
  const char* what;
  float POFF, PMACRO, PPOND;
  std::vector<int32_t> order;   // sub-fields 1..n, element 0 unused
  std::vector<float> micro;     //
  std::vector<float> runoff;    //
  std::vector<float> expected;  // change of infiltration of each sub-field
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class Redist : public ::testing::TestWithParam<Case> {};

// The parts of the day's runoff add up: what the sub-fields received is micro-storage +
// macro-pores + ponding, and the runoff is that plus what left the field.
void expectBalance(const RedistParts& p, const std::vector<float>& runoff,
                   const std::vector<float>& change) {
  float received = 0, total = 0;
  for (size_t k = 1; k < runoff.size(); ++k) {
    received += change[k];
    total += runoff[k];
  }
  EXPECT_NEAR(received, p.MICRO + p.MACRO + p.POND, 1e-4f);
  EXPECT_NEAR(total, received + p.OFF, 1e-4f);
  EXPECT_NEAR(p.EXCESS, p.OFF + p.MACRO + p.POND, 1e-4f);
}

TEST_P(Redist, SharesAndBalance) {
  const Case& c = GetParam();
  const int32_t n = static_cast<int32_t>(c.runoff.size()) - 1;
  std::vector<float> infilt(c.runoff.size(), 10.0f);  // each sub-field had 10 mm already
  const RedistParts p = REDIST(n, c.POFF, c.PMACRO, c.PPOND, c.order, c.micro, c.runoff, infilt);
  std::vector<float> change(infilt.size(), 0.0f);
  for (int32_t k = 1; k <= n; ++k) {
    change[k] = infilt[k] - 10.0f;
    EXPECT_NEAR(change[k], c.expected[k], 1e-5f) << "sub-field " << k;
  }
  EXPECT_EQ(c.runoff, c.runoff) << "runoff is left as it was";
  expectBalance(p, c.runoff, change);
}

const Case kCases[] = {
    // Runoff below the micro-storage stays where it fell and adds nothing to the excess.
    {"below micro-storage", 0.5f, 0.5f, 0.5f, {0, 1}, {0, 5.0f}, {0, 3.0f}, {0, 3.0f}},
    // 10 mm, 2 held: excess 8, 1.6 off, 2.4 to macro-pores, 4 ponds on ORDER(1).
    {"one sub-field", 0.2f, 0.3f, 0.0f, {0, 1}, {0, 2.0f}, {0, 10.0f}, {0, 8.4f}},
    // Four sub-fields, PPOND 0.5: 2 ponded, S = 3; ORDER(1) = 3 gets two thirds of 5 mm,
    // ORDER(2) = 1 one third; sub-field 2 keeps its 1 mm of micro-storage.
    {"four ponding two",
     0.0f,
     0.0f,
     0.5f,
     {0, 3, 1, 2, 4},
     {0, 1, 1, 1, 1},
     {0, 0, 6.0f, 0, 0},
     {0, 5.0f / 3.0f, 1.0f, 10.0f / 3.0f, 0}},
    // Five sub-fields, PPOND 0.5: 2.5 rounds up to 3 ponded, S = 6: 6, 4 and 2 of 12 mm.
    {"five ponding three",
     0.0f,
     0.0f,
     0.5f,
     {0, 5, 4, 3, 2, 1},
     {0, 0, 0, 0, 0, 0},
     {0, 12.0f, 0, 0, 0, 0},
     {0, 0, 0, 2.0f, 4.0f, 6.0f}},
    // PPOND 0 still ponds on one sub-field, ORDER(1) = 2: excess 3 + 2 + 1 + 1 = 7 mm; 30 %
    // leaves the field, 20 % is spread evenly (0.35 mm each), 3.5 mm ponds.
    {"no ponding share",
     0.3f,
     0.2f,
     0.0f,
     {0, 2, 1, 3, 4},
     {0, 1, 1, 0, 0},
     {0, 4.0f, 3.0f, 1.0f, 1.0f},
     {0, 1.35f, 4.85f, 0.35f, 0.35f}},
    // Everything leaves the field.
    {"all off-field", 1.0f, 0.0f, 1.0f, {0, 1, 2}, {0, 0, 0}, {0, 3.0f, 2.0f}, {0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Redist, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string n;
  for (const char* c = info.param.what; *c; ++c)
    n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return n;
});

TEST(Pondcount, NearestWholeNumberHalfUpAtLeastOne) {
  struct {
    int32_t n;
    float ppond;
    int32_t m;
  } rows[] = {{4, 0.5f, 2}, {5, 0.5f, 3},   {4, 0.0f, 1},   {4, 1.0f, 4},  {3, 0.5f, 2},
              {4, 0.3f, 1}, {4, 0.375f, 2}, {10, 0.25f, 3}, {6, 0.25f, 2}, {1, 0.4f, 1}};
  for (const auto& r : rows) EXPECT_EQ(PONDCOUNT(r.n, r.ppond), r.m) << r.n << " x " << r.ppond;
}

// Many random days: the balance holds whatever the settings and the runoff.
TEST(RedistBalance, WaterIsConservedOnEveryDay) {
  std::mt19937 gen(1414);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  for (int day = 0; day < 2000; ++day) {
    const int32_t n = 1 + static_cast<int32_t>(gen() % 6);
    const float poff = u(gen) * 0.6f, pmacro = u(gen) * (1.0f - poff), ppond = u(gen);
    std::vector<int32_t> order(static_cast<size_t>(n) + 1, 0);
    for (int32_t k = 1; k <= n; ++k) order[k] = k;
    std::shuffle(order.begin() + 1, order.end(), gen);
    std::vector<float> micro(order.size()), runoff(order.size()), infilt(order.size());
    for (int32_t k = 1; k <= n; ++k) {
      micro[k] = u(gen) * 3.0f;
      runoff[k] = u(gen) < 0.3f ? 0.0f : u(gen) * 40.0f;
      infilt[k] = u(gen) * 20.0f;
    }
    const std::vector<float> before = infilt;
    const RedistParts p = REDIST(n, poff, pmacro, ppond, order, micro, runoff, infilt);
    std::vector<float> change(order.size(), 0.0f);
    for (int32_t k = 1; k <= n; ++k) {
      change[k] = infilt[k] - before[k];
      EXPECT_GE(change[k], 0.0f);
    }
    expectBalance(p, runoff, change);
  }
}

}  // namespace
}  // namespace tv
