// CSV reading and writing for the batch: fields as spreadsheets and pandas read them, and
// numbers that read back as the same 32-bit value.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>

#include "batch/csv.h"

namespace {

using tv::batch::csvField;
using tv::batch::csvLine;
using tv::batch::fieldText;
using tv::batch::floatText;
using tv::batch::parseCsv;

TEST(BatchCsv, ReadsQuotedFieldsLineEndsAndSkipsEmptyLines) {
  const auto t = parseCsv("id,base\r\n\"a,b\",\"say \"\"hi\"\"\"\n\nx,\"two\nlines\"\n,\n");
  ASSERT_EQ(t.error, "");
  ASSERT_EQ(t.records.size(), 4u);
  EXPECT_EQ(t.records[0].fields, (std::vector<std::string>{"id", "base"}));
  EXPECT_EQ(t.records[1].fields, (std::vector<std::string>{"a,b", "say \"hi\""}));
  EXPECT_EQ(t.records[1].line, 2);
  EXPECT_EQ(t.records[2].fields, (std::vector<std::string>{"x", "two\nlines"}));
  EXPECT_EQ(t.records[2].line, 4);
  EXPECT_EQ(t.records[3].fields, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(t.records[3].line, 6);
  // No line end after the last record.
  EXPECT_EQ(parseCsv("a,b").records.at(0).fields.size(), 2u);
}

TEST(BatchCsv, RefusesAnOpenQuoteAndTextAfterAClosingQuote) {
  EXPECT_EQ(parseCsv("id\n\"abc\n").error, "line 2: a quoted field is never closed");
  EXPECT_EQ(parseCsv("id,base\n\"a\"b,c\n").error,
            "line 2: text after the closing quote of a field");
}

TEST(BatchCsv, QuotesOnlyTheFieldsThatNeedIt) {
  EXPECT_EQ(csvField("plain text"), "plain text");
  EXPECT_EQ(csvField("a,b"), "\"a,b\"");
  EXPECT_EQ(csvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(csvLine({"x", "", "1,5"}), "x,,\"1,5\"\n");
  // What is written reads back as it was.
  const std::vector<std::string> row = {"a\"b", "c,d", "e\nf", ""};
  // The row ends in an empty field, which must survive as the text after the last comma.
  EXPECT_EQ(parseCsv(csvLine(row)).records.at(0).fields, row);
}

TEST(BatchCsv, FloatsInTheFewestDigitsThatReadBackExactly) {
  const std::pair<float, const char*> cases[] = {{0.1f, "0.1"},
                                                 {49866.61f, "49866.61"},
                                                 {9973.0f, "9973"},
                                                 {-0.0f, "0"},
                                                 {1e-7f, "1e-07"},
                                                 {0.749f, "0.749"},
                                                 {3.4028235e38f, "3.4028235e+38"}};
  for (const auto& [v, text] : cases) EXPECT_EQ(floatText(v), text) << v;
  // The fixed seed gives the same bit patterns on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int i = 0; i < 20000; ++i) {
    // Random bits reach all exponents and both signs, unlike random numbers from a range;
    // infinities and NaN are skipped below.
    uint32_t bits = rng();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) continue;
    const std::string s = floatText(v);
    // from_chars leaves this 0 when it cannot parse, so a bad text shows up as a mismatch for any
    // nonzero value.
    float back = 0;
    std::from_chars(s.data(), s.data() + s.size(), back);
    ASSERT_EQ(back, v == 0 ? 0.0f : v) << s;
  }
}

// Asterisks and blanks mean there is no number, and must give an empty field, not 0.
TEST(BatchCsv, ReportFieldsAsNumbersOrEmpty) {
  const std::pair<const char*, const char*> cases[] = {
      {" 9973.", "9973"}, {"  4.76", "4.76"}, {"  -0.00", "0"},   {"******", ""},
      {"      ", ""},     {" 172", "172"},    {"  0.21", "0.21"}, {" 1.5E+02", "150"}};
  for (const auto& [field, text] : cases) EXPECT_EQ(fieldText(field), text) << field;
}

}  // namespace
