// Record layouts: the format parsed at compile time into columns, reading a record field by
// field with messages naming the file, line, columns and text, writing a record.
#include <gtest/gtest.h>

#include <string>

#include "common/fixed.h"

namespace fx = tv::fx;

namespace {

constexpr fx::Layout kRecord{"(I4,1X,F6.2,2(1X,F4.1),T30,A5,E9.2)",
                             {"DAY",
                              {"PLANTS", fx::above(0, 100, "plants/m2", "a crop")},
                              "",
                              {"DEPTH", fx::within(0, 50, "cm", "deep")},
                              "NAME",
                              "RATE"}};

// The columns follow from the format alone: blanks, repeated groups and a tab to column 30.
TEST(Layout, FieldsLieInTheColumnsTheFormatGives) {
  static_assert(kRecord.fields() == 6);
  struct {
    int first, width;
  } const want[] = {{1, 4}, {6, 6}, {13, 4}, {18, 4}, {30, 5}, {35, 9}};
  for (int k = 0; k < kRecord.fields(); ++k) {
    EXPECT_EQ(kRecord.field(k).first, want[k].first) << k;
    EXPECT_EQ(kRecord.field(k).width, want[k].width) << k;
  }
  constexpr fx::Layout nested{"(2(I2,2(1X,F3.1)),'ab',/,4X,A)"};
  static_assert(nested.fields() == 7 && nested.field(3).first == 11 && nested.width() == 22);
}

TEST(Layout, ReadsEachFieldIntoItsDestination) {
  const std::string rec = " 115   4.50  1.5 20.5        Rossa 0.12E+02\r";
  int32_t day = 0;
  float plants = 0, depth = 0, rate = 0;
  std::string name;
  const fx::Decoded r =
      fx::read<kRecord>(rec, {"PARM.P", 2}, day, plants, fx::skip, depth, name, rate);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(day, 115);
  EXPECT_EQ(plants, 4.5f);
  EXPECT_EQ(depth, 20.5f);
  EXPECT_EQ(name, "Rossa");
  EXPECT_EQ(rate, 12.0f);
  EXPECT_EQ(r.outOfBounds(), "");
}

// A field that is not a number: its name (or its place), columns and text; later fields 0.
TEST(Layout, ABadFieldIsNamedWithItsColumnsAndText) {
  struct Case {
    const char* record;
    const char* error;
    int field;
  } const cases[] = {
      {" 115   4.5x", " PARM.P line 2, PLANTS: columns 6-11 (\"4.5x\") are not a number", 1},
      {" 11.", " PARM.P line 2, DAY: columns 1-4 (\"11.\") are not an integer", 0},
      {" 115   4.50 1.5.", " PARM.P line 2, field 3: columns 13-16 (\"1.5.\") are not a number", 2},
      {" 115   4.50  1.5  2.0        abc    1.0E+99",
       " PARM.P line 2, RATE: columns 35-43 (\"1.0E+99\") are out of range", 5},
  };
  for (const Case& c : cases) {
    int32_t day = 7;
    float plants = 7, depth = 7, rate = 7;
    std::string name;
    const fx::Decoded r =
        fx::read<kRecord>(c.record, {"PARM.P", 2}, day, plants, fx::skip, depth, name, rate);
    EXPECT_EQ(r.badField(), c.field) << c.record;
    EXPECT_EQ(r.error(), c.error) << c.record;
    EXPECT_EQ(rate, 0.0f) << c.record << ": nothing after a bad field is used";
  }
}

// Bounds: an open lower bound refuses the bound itself, a closed one accepts it.
TEST(Layout, AValueOutsideItsBoundsIsToldWithTheBounds) {
  struct Case {
    const char* record;
    const char* message;
  } const cases[] = {
      {" 115   0.00  1.0  0.0",
       " PARM.P line 2, PLANTS: columns 6-11 (\"0.00\") = 0 lies outside "
       "its bounds, above 0 and at most 100 plants/m2 (a crop)"},
      {" 115 100.00  1.0 50.0", ""},
      {" 115   4.00  1.0 50.1",
       " PARM.P line 2, DEPTH: columns 18-21 (\"50.1\") = 50.1 lies "
       "outside its bounds, 0 to 50 cm (deep)"},
      {" 115 1.0E38",
       " PARM.P line 2, PLANTS: columns 6-11 (\"1.0E38\") = 1e+38 lies outside "
       "its bounds, above 0 and at most 100 plants/m2 (a crop)"},
      // Without a decimal point the last two digits of the mantissa are decimals: 1E+38 is 1E+36.
      {" 115  1E+38",
       " PARM.P line 2, PLANTS: columns 6-11 (\"1E+38\") = 1e+36 lies outside its "
       "bounds, above 0 and at most 100 plants/m2 (a crop)"},
  };
  for (const Case& c : cases) {
    int32_t day = 0;
    float plants = 0, depth = 0, rate = 0;
    std::string name;
    const fx::Decoded r =
        fx::read<kRecord>(c.record, {"PARM.P", 2}, day, plants, fx::skip, depth, name, rate);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.outOfBounds(), c.message) << c.record;
  }
}

constexpr fx::Layout kOut{"(1X,I3,' x',3F5.2,1X,A,A4,/,G12.6)"};

TEST(Layout, WritesTheValuesTextsAndBlanks) {
  const float table[4] = {9, 1.234f, 2, -3.125f};
  EXPECT_EQ(fx::record<kOut>(7, fx::items<1, 3>(table), "as is", "cut here", 0.5f),
            "   7 x 1.23 2.00-3.13 as iscut \n0.500000    ");
  static constexpr fx::Layout tooNarrow{"(I2,F4.1)"};
  EXPECT_EQ(fx::record<tooNarrow>(123, 99.99f), "******");
}

}  // namespace
