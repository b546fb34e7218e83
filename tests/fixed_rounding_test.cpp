// Fw.d against an independent reference: the exact decimal expansion of the float (printf of
// the widened double, which glibc prints exactly) rounded half away from zero by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "common/fixed.h"

namespace {

// The value in Fw.d with a width that always fits and has room for the leading zero.
std::string reference(float v, int d) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.160f", std::fabs(static_cast<double>(v)));
  std::string s = buf;
  const size_t point = s.find('.');
  std::string whole = s.substr(0, point), frac = s.substr(point + 1);
  const bool up = frac[d] >= '5';  // half away from zero on the exact value
  std::string digits = whole + frac.substr(0, d);
  if (up) {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[i];
  }
  std::string intPart = digits.substr(0, digits.size() - d);
  intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size()));
  if (intPart.empty()) intPart = "0";
  const std::string text =
      (std::signbit(v) ? "-" : "") + intPart + "." + digits.substr(digits.size() - d);
  return std::string(60 - text.size(), ' ') + text;
}

TEST(FixedRounding, FixedPointMatchesTheExactDecimalRoundedHalfAway) {
  std::mt19937 gen(20240611);
  std::uniform_real_distribution<float> mant(1.0f, 10.0f);
  std::uniform_int_distribution<int> expo(-9, 10), decimals(0, 10), sign(0, 1);
  std::uniform_int_distribution<int> dyadic(0, 1 << 20), shift(0, 12);
  for (int k = 0; k < 200000; ++k) {
    float v = mant(gen) * std::pow(10.0f, static_cast<float>(expo(gen)));
    if (k % 4 == 0) v = std::ldexp(static_cast<float>(dyadic(gen)), -shift(gen));  // ties
    if (sign(gen)) v = -v;
    const int d = decimals(gen);
    ASSERT_EQ(tv::fx::F(v, 60, d), reference(v, d)) << "value " << v << " F60." << d;
  }
}

TEST(FixedRounding, TiesAndCarriesAtTheEdgesOfTheShortcut) {
  const struct {
    float v;
    int w, d;
    const char* text;
  } rows[] = {
      {0.25f, 4, 1, " 0.3"},
      {-0.25f, 5, 1, " -0.3"},
      {2.5f, 3, 0, " 3."},
      {0.125f, 5, 2, " 0.13"},
      {-0.004f, 5, 2, "-0.00"},
      {9.995f, 5, 2, " 9.99"},
      {99.5f, 4, 0, "100."},
      {0.00000005f, 10, 8, "0.00000005"},
      {4503599627370496.0f, 20, 0, "   4503599627370496."},  // 2^52: the exact path
      {1.5f, 12, 9, " 1.500000000"},
      {123456.7f, 8, 1, "123456.7"},
      {999999.9f, 7, 1, "*******"},
  };
  for (const auto& r : rows) EXPECT_EQ(tv::fx::F(r.v, r.w, r.d), r.text) << r.v;
}

}  // namespace
