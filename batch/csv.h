// Comma-separated values as spreadsheets, pandas and R read them without options: a header
// row, fields separated by commas, a field quoted with '"' when it holds a comma, a quote or a
// line end (a quote inside doubled), lines ended by LF (CR LF accepted on input).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv::batch {

// One record of a CSV text and the line on which it starts (1-based).
struct CsvRecord {
  std::vector<std::string> fields;
  int line = 0;
};

// Splits a whole CSV text into records. Empty lines are skipped. A quote left open at the end
// of the text, or text after a closing quote inside a field, is an error: the returned message
// names the line.
struct CsvText {
  std::vector<CsvRecord> records;
  std::string error;  // empty when the text is well formed
};
CsvText parseCsv(std::string_view text);

// One field as written: quoted only when it must be.
std::string csvField(std::string_view s);
// A record of fields joined by commas, ended by LF.
std::string csvLine(const std::vector<std::string>& fields);

// A float in the fewest digits that read back as the same 32-bit value ("0.1", "49866.61",
// "1e-07"); an integer-valued float has no decimal point ("9973").
std::string floatText(float v);
// A value read from a fixed-column report field: the number it holds in the same shortest
// round-trip form, or empty for a blank field or one the report filled with '*' (too wide).
std::string fieldText(std::string_view field);
// The number a report field holds, when it holds one.
std::optional<float> fieldValue(std::string_view field);

std::string_view trim(std::string_view s);

}  // namespace tv::batch
