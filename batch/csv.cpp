/*
 * Parses and writes CSV text and turns numeric fields into floats and back. parseCsv goes through
 * the text once, collecting characters into a field, fields into a record and records into the
 * result; at a syntax error it stops and sets the error text, so callers must check that before
 * using the records. csvLine writes a row through csvField, which quotes only fields that need it.
 * fieldText rewrites a number in its shortest form by way of fieldValue and floatText.
 */
#include "batch/csv.h"

#include <charconv>

namespace tv::batch {

std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

CsvText parseCsv(std::string_view text) {
  CsvText out;
  CsvRecord rec;
  std::string field;
  int line = 1;
  bool inQuotes = false, quotedField = false, afterQuote = false, any = false;
  auto endField = [&] {
    rec.fields.push_back(std::move(field));
    field.clear();
    quotedField = afterQuote = false;
  };
  auto endRecord = [&] {
    endField();
    // A line with nothing on it is not a record.
    if (any) out.records.push_back(std::move(rec));
    // Also drops the empty field that endField has just added for a blank line.
    rec = CsvRecord{};
    any = false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Follows the line count until the record has content, so blank lines before it are not
    // counted as its start.
    if (!any && rec.fields.empty() && field.empty()) rec.line = line;
    if (inQuotes) {
      // Tested before the closing quote: a doubled quote inside quotes stands for one, so "a""b"
      // reads as a"b.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        inQuotes = false;
        afterQuote = true;
      } else {
        if (c == '\n') ++line;
        field += c;
      }
      continue;
    }
    // Drops the CR of a CRLF line end; inside quotes it is kept, as that branch has already
    // continued.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\n') {
      endRecord();
      ++line;
      continue;
    }
    if (c == ',') {
      any = true;
      endField();
      continue;
    }
    if (afterQuote) {
      out.error = "line " + std::to_string(line) + ": text after the closing quote of a field";
      return out;
    }
    // A quote opens a quoted field only at its start; in a"b it is an ordinary character.
    if (c == '"' && field.empty() && !quotedField) {
      inQuotes = quotedField = any = true;
      continue;
    }
    field += c;
    any = true;
  }
  if (inQuotes) {
    out.error = "line " + std::to_string(rec.line) + ": a quoted field is never closed";
    return out;
  }
  // Ends a last line that has no newline.
  if (any || !field.empty()) endRecord();
  return out;
}

std::string csvField(std::string_view s) {
  if (s.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(s);
  std::string q = "\"";
  for (char c : s) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + '"';
}

std::string csvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) line += ',';
    line += csvField(fields[i]);
  }
  return line + '\n';
}

std::string floatText(float v) {
  if (v == 0) v = 0;  // a report's "-0.00" is no different from 0
  char buf[32];
  // Shortest form that reads back exactly (to_chars without a precision).
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::optional<float> fieldValue(std::string_view field) {
  std::string_view t = trim(field);
  if (t.empty() || t.find('*') != std::string_view::npos) return std::nullopt;
  // from_chars accepts a minus sign but no plus sign.
  if (t.front() == '+') t.remove_prefix(1);
  float v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return v;
}

std::string fieldText(std::string_view field) {
  const auto v = fieldValue(field);
  // " +7.50 " becomes "7.5"; a field without a readable number becomes empty.
  return v ? floatText(*v) : std::string();
}

}  // namespace tv::batch
