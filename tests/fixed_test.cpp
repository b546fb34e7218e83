#include "common/fixed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace fx = tv::fx;

namespace {

// One edited field: descriptor letter, value, w, d and the exact characters expected.
struct EditRow {
  char desc;
  float value;
  int w, d;
  const char* want;
};

std::string edit(const EditRow& r) {
  switch (r.desc) {
    case 'F':
      return fx::F(r.value, r.w, r.d);
    case 'E':
      return fx::E(r.value, r.w, r.d);
    case 'G':
      return fx::G(r.value, r.w, r.d);
  }
  return "?";
}

TEST(FixedEdit, RealDescriptors) {
  const float inf = std::numeric_limits<float>::infinity();
  const EditRow rows[] = {
      // Rounding is half away from zero, from the exact binary value of the float.
      {'F', 0.25f, 4, 1, " 0.3"},    // exact tie
      {'F', 0.15f, 4, 1, " 0.2"},    // 0.1500000059...
      {'F', 0.35f, 4, 1, " 0.3"},    // 0.3499999940...
      {'F', 0.125f, 5, 2, " 0.13"},  // exact tie, printf would give 0.12
      {'F', -0.125f, 5, 2, "-0.13"},
      {'F', 99.95f, 5, 1, " 99.9"},  // 99.9499969...
      {'F', 1.005f, 5, 2, " 1.00"},  // 1.0049999952...
      {'F', 0.0005f, 6, 3, " 0.001"},
      {'F', 2.5f, 3, 0, " 3."},
      {'F', -2.5f, 5, 0, "  -3."},
      {'F', 9.96f, 4, 1, "10.0"},  // the carry adds a digit
      {'F', 123.456f, 7, 2, " 123.46"},
      {'F', 1e10f, 15, 1, "  10000000000.0"},
      // The zero before the point goes only when the width needs it.
      {'F', 0.5f, 3, 1, "0.5"},
      {'F', 0.5f, 2, 1, ".5"},
      {'F', -0.5f, 4, 1, "-0.5"},
      {'F', -0.5f, 3, 1, "-.5"},
      {'F', 0.4f, 2, 0, "0."},
      // Zero and negative values rounding to zero keep their sign.
      {'F', 0.0f, 5, 1, "  0.0"},
      {'F', 0.0f, 3, 0, " 0."},
      {'F', -0.01f, 5, 1, " -0.0"},
      {'F', -0.0f, 5, 1, " -0.0"},
      // Too wide: w asterisks.
      {'F', 1234.5f, 6, 1, "1234.5"},
      {'F', 1234.5f, 5, 1, "*****"},
      {'F', 9.96f, 3, 1, "***"},
      {'F', -0.5f, 2, 1, "**"},
      {'F', 0.0f, 1, 0, "*"},
      {'F', 2.25f, 0, 1, "2.3"},  // width 0: as narrow as needed
      {'F', -inf, 5, 1, " -Inf"},
      {'F', std::nanf(""), 5, 1, "  NaN"},
      // Ew.d in the 0.dddE+xx form.
      {'E', 1234.5f, 12, 4, "  0.1235E+04"},
      {'E', -1234.5f, 11, 4, "-0.1235E+04"},
      {'E', -1234.5f, 10, 4, "-.1235E+04"},
      {'E', -1234.5f, 9, 4, "*********"},
      {'E', 9999.5f, 10, 4, "0.1000E+05"},
      {'E', 1.0f, 9, 2, " 0.10E+01"},
      {'E', 1e-5f, 11, 3, "  0.100E-04"},
      {'E', 3.4e38f, 10, 3, " 0.340E+39"},
      {'E', 0.0f, 10, 3, " 0.000E+00"},
      {'E', -27.125f, 7, 0, "-0.E+02"},  // no digits, the exponent still that of the value
      {'E', 0.5f, 6, 0, "0.E+01"},       // rounds up to 0.1E+01
      // Gw.d: F form with 4 trailing blanks from 0.1 up to below 10^d, else E form.
      {'G', 0.1f, 12, 4, "  0.1000    "},
      {'G', 0.09999f, 12, 4, "  0.9999E-01"},
      {'G', 0.099999f, 12, 4, "  0.1000    "},  // rounds up to 0.1000
      {'G', 5.0f, 10, 3, "  5.00    "},
      {'G', -12.345f, 10, 3, " -12.3    "},
      {'G', 9999.0f, 12, 4, "   9999.    "},
      {'G', 9999.5f, 12, 4, "  0.1000E+05"},  // rounds up to 10^4
      {'G', 10000.0f, 12, 4, "  0.1000E+05"},
      {'G', 0.0f, 12, 4, "   0.000    "},
      {'G', -0.001f, 9, 2, "-0.10E-02"},
      {'G', 123456.0f, 8, 3, ".123E+06"},
      {'G', 99.0f, 6, 4, "******"},
      {'G', 123456.0f, 7, 3, "*******"},
      {'G', 29.792f, 10, 0, "    0.E+02"},  // no decimals: always the E form
  };
  for (const EditRow& r : rows) {
    EXPECT_EQ(edit(r), r.want) << r.desc << r.w << '.' << r.d << " of " << r.value;
  }
}

TEST(FixedEdit, IntegerAndText) {
  const struct {
    int32_t value;
    int w;
    const char* want;
  } ints[] = {
      {42, 5, "   42"}, {-42, 3, "-42"},    {-42, 2, "**"},
      {0, 3, "  0"},    {12345, 4, "****"}, {INT32_MIN, 11, "-2147483648"},
      {7, 0, "7"},
  };
  for (const auto& r : ints) EXPECT_EQ(fx::I(r.value, r.w), r.want) << "I" << r.w << " " << r.value;

  EXPECT_EQ(fx::A("abc", 5), "abc  ");
  EXPECT_EQ(fx::A("abcdef", 3), "abc");
  EXPECT_EQ(fx::X(3), "   ");
}

TEST(FixedEdit, LineAndFreeLine) {
  const std::string line = fx::Line()
                               .X(1)
                               .I(5, 3)
                               .F(1.5f, 6, 2)
                               .A(" kg")
                               .A("xyz", 2)
                               .E(1234.5f, 12, 4)
                               .G(0.5f, 10, 3)
                               .str();
  EXPECT_EQ(line, "   5  1.50 kgxy  0.1235E+04 0.500    ");

  const std::string free = fx::FreeLine()
                           << "Day" << 12 << 12.34567f << 1e-4f << 0.0f << -2.5f << 1e7f << "end";
  EXPECT_EQ(free, " Day 12 12.34567 0.1000000E-03 0.000000 -2.500000 0.1000000E+08end");
}

// One numeric field read by the reading rules.
struct RealRow {
  const char* field;
  int d;
  float want;
};

TEST(FixedRead, Reals) {
  const RealRow rows[] = {
      {"  1234", 2, 12.34f},  // implied decimals
      {"  1234.", 2, 1234.0f}, {" 12.5 ", 2, 12.5f},
      {"1 2.5", 1, 12.5f},                           // blanks inside are ignored
      {"-  25", 1, -2.5f},     {"      ", 2, 0.0f},  // blank field
      {"", 3, 0.0f},           {"\t1.5", 0, 1.5f},   // a tab counts as a blank
      {"-1.5E2", 0, -150.0f},  {"1.5D2", 0, 150.0f},
      {"1.5D+02", 0, 150.0f},  {"1.5+2", 0, 150.0f},  // sign without the letter
      {"1.5-2", 0, 0.015f},    {"1.5e-2", 0, 0.015f},
      {"15E1", 1, 15.0f},  // implied decimals apply to the mantissa
      {"+3", 0, 3.0f},         {".5", 2, 0.5f},
      {"5.", 2, 5.0f},         {"0.1", 0, 0.1f},
      {"1e-60", 0, 0.0f},  // below the smallest float
  };
  for (const RealRow& r : rows) {
    float v = -1.0f;
    EXPECT_TRUE(fx::parseReal(r.field, r.d, v)) << '"' << r.field << '"';
    EXPECT_EQ(v, r.want) << '"' << r.field << "\" d=" << r.d;
  }
  for (const char* bad : {"1.2.x", "abc", "1.5E", "-", ".", "1.5E2.0", "1-", "12a", "1e99"}) {
    float v = -1.0f;
    EXPECT_FALSE(fx::parseReal(bad, 2, v)) << '"' << bad << '"';
    EXPECT_EQ(v, 0.0f) << '"' << bad << '"';
  }
}

TEST(FixedRead, Integers) {
  const struct {
    const char* field;
    int32_t want;
  } rows[] = {{"   42", 42}, {"  -7", -7}, {" 1 2", 12},
              {"    ", 0},   {"+5", 5},    {"-2147483648", INT32_MIN}};
  for (const auto& r : rows) {
    int32_t v = -1;
    EXPECT_TRUE(fx::parseInt(r.field, v)) << '"' << r.field << '"';
    EXPECT_EQ(v, r.want) << '"' << r.field << '"';
  }
  for (const char* bad : {"12.5", "1E2", "x", "2147483648", "-"}) {
    int32_t v = -1;
    EXPECT_FALSE(fx::parseInt(bad, v)) << '"' << bad << '"';
    EXPECT_EQ(v, 0) << '"' << bad << '"';
  }
}

TEST(FixedRead, FieldsOfARecord) {
  fx::FieldReader r("  12  3.5abc\r");
  EXPECT_EQ(r.I(4), 12);
  EXPECT_EQ(r.F(5, 1), 3.5f);
  EXPECT_EQ(r.A(3), "abc");
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(r.A(2), "  ");  // past the end: blanks, the carriage return is not data
  EXPECT_EQ(r.I(3), 0);
  r.T(3);
  EXPECT_EQ(r.column(), 3);
  EXPECT_EQ(r.I(2), 12);
  r.X(2);
  EXPECT_EQ(r.F(3, 1), 3.5f);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.error(), "");
}

TEST(FixedRead, ShortRecordReadsAsBlanks) {
  fx::FieldReader r(" 12");
  EXPECT_EQ(r.I(5), 12);  // " 12  "
  EXPECT_EQ(r.F(6, 2), 0.0f);
  EXPECT_EQ(r.A(4), "    ");
  EXPECT_TRUE(r.ok());
}

TEST(FixedRead, BadTextNamesColumnsAndText) {
  // Record, field start column, descriptor (w, and d for F), the message expected.
  const struct {
    const char* record;
    int column;
    char desc;
    int w, d;
    const char* error;
  } rows[] = {
      {"   12  1.2.x 7", 6, 'F', 7, 2, "columns 6-12 (\"1.2.x\") are not a number"},
      {"  2.5", 1, 'I', 5, 0, "columns 1-5 (\"2.5\") are not an integer"},
      {"   1299999999999", 6, 'I', 11, 0, "columns 6-16 (\"99999999999\") are out of range"},
      {"   1 x", 6, 'F', 1, 0, "column 6 (\"x\") is not a number"},
      {"  1.5E", 1, 'F', 8, 1, "columns 1-8 (\"1.5E\") are not a number"},
  };
  for (const auto& row : rows) {
    fx::FieldReader r(row.record);
    r.T(row.column);
    const float v = row.desc == 'I' ? static_cast<float>(r.I(row.w)) : r.F(row.w, row.d);
    EXPECT_EQ(v, 0.0f) << row.record;
    EXPECT_FALSE(r.ok()) << row.record;
    EXPECT_EQ(r.error(), row.error);
  }
}

TEST(FixedRead, FieldsAfterAnErrorReadAsZero) {
  fx::FieldReader r("   12  1.2.x 7  9");
  EXPECT_EQ(r.I(5), 12);
  EXPECT_EQ(r.F(7, 2), 0.0f);
  EXPECT_EQ(r.I(2), 0);
  EXPECT_EQ(r.I(3), 0);
  EXPECT_EQ(r.error(), "columns 6-12 (\"1.2.x\") are not a number");
}

TEST(FixedRead, FreeFields) {
  const struct {
    const char* line;
    std::vector<std::string> want;
  } rows[] = {
      {"  1.5, 2 ,,3\t'a b' x", {"1.5", "2", "3", "a b", "x"}},
      {"", {}},
      {" ,  ", {}},
      {"7", {"7"}},
      {"\"IPARM.P\",2", {"IPARM.P", "2"}},
  };
  for (const auto& r : rows) EXPECT_EQ(fx::freeFields(r.line), r.want) << '"' << r.line << '"';
}

}  // namespace
