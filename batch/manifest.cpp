#include "batch/manifest.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "batch/csv.h"
#include "config/rdiparm.h"

namespace tv::batch {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFilePrefix = "file:";

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// What a column of the manifest does.
struct Column {
  enum Kind { Id, Base, Keyword, File } kind = Keyword;
  std::string name;     // as in the header
  std::string keyword;  // Keyword: full name
  char type = 'I';      // Keyword: 'I' integer, 'R' real
  std::string file;     // File: the input file replaced
};

[[noreturn]] void refuse(const fs::path& path, int line, const std::string& what) {
  throw BatchError(path.string() + " line " + std::to_string(line) + ": " + what);
}
[[noreturn]] void refuse(const fs::path& path, int line, const Column& col,
                         const std::string& what) {
  refuse(path, line, "column " + col.name + ": " + what);
}

// The keyword of a column heading, or none: full names only, any case (IPARM.P itself is
// read upper-cased); an abbreviation would silently mean another keyword if the table grew.
std::optional<std::pair<std::string, char>> keywordOf(const std::string& heading) {
  static const KeyTable table = makeKeyTable();
  const std::string want = upper(heading);
  for (const KeyEntry& k : table.keys) {
    const std::string name(trim(k.name));
    if (name == want) return std::pair{name, k.kind};
  }
  return std::nullopt;
}

bool plainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos &&
         std::all_of(name.begin(), name.end(),
                     [](unsigned char c) { return std::isprint(c) && c != ' '; });
}

std::vector<Column> readHeader(const CsvRecord& rec, const fs::path& path) {
  std::vector<Column> cols;
  std::set<std::string> seen;
  for (size_t i = 0; i < rec.fields.size(); ++i) {
    Column c;
    c.name = std::string(trim(rec.fields[i]));
    const std::string where = "column " + std::to_string(i + 1);
    if (c.name.empty()) refuse(path, rec.line, where + ": the heading is empty");
    if (c.name == "id") {
      c.kind = Column::Id;
    } else if (c.name == "base") {
      c.kind = Column::Base;
    } else if (c.name.starts_with(kFilePrefix)) {
      c.kind = Column::File;
      c.file = c.name.substr(kFilePrefix.size());
      if (!plainFileName(c.file))
        refuse(path, rec.line, where + " (" + c.name + "): not a plain input file name");
    } else if (auto k = keywordOf(c.name)) {
      c.kind = Column::Keyword;
      c.keyword = k->first;
      c.type = k->second;
    } else {
      refuse(path, rec.line,
             where + " (" + c.name +
                 "): not a keyword of IPARM.P, nor id, base or file:NAME (keywords are "
                 "written in full)");
    }
    // Two columns changing the same thing would leave it to the order of the columns.
    const std::string key = c.kind == Column::Keyword ? "k:" + c.keyword
                            : c.kind == Column::File  ? "f:" + c.file
                                                      : c.name;
    if (!seen.insert(key).second)
      refuse(path, rec.line, where + " (" + c.name + "): a second column for the same change");
    cols.push_back(c);
  }
  for (const char* need : {"id", "base"})
    if (!seen.count(need)) refuse(path, rec.line, std::string("the header has no column ") + need);
  return cols;
}

// An integer keyword's value: optional sign and digits, within 32 bits.
bool integerText(const std::string& s) {
  size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  if (i == s.size()) return false;
  if (!std::all_of(s.begin() + static_cast<long>(i), s.end(),
                   [](unsigned char c) { return std::isdigit(c); }))
    return false;
  long long v = 0;
  const char* b = s.data() + (s[0] == '+' ? 1 : 0);
  const auto r = std::from_chars(b, s.data() + s.size(), v);
  return r.ec == std::errc() && v >= INT32_MIN && v <= INT32_MAX;
}

// A real keyword's value as the keyword file reads it: digits with an optional decimal point
// and exponent. Without a point or exponent the file would take it for an integer and refuse
// it, so "50" is written "50.".
std::optional<std::string> realText(const std::string& s) {
  size_t i = 0, digits = 0;
  bool point = false, exponent = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  for (; i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.'); ++i) {
    if (s[i] == '.') {
      if (point) return std::nullopt;
      point = true;
    } else {
      ++digits;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    exponent = true;
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t start = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i == start) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  float v = 0;
  const char* b = s.data() + (s[0] == '+' ? 1 : 0);
  const auto r = std::from_chars(b, s.data() + s.size(), v);
  if (r.ec != std::errc()) return std::nullopt;  // beyond the range of a 32-bit real
  return (point || exponent) ? s : s + ".";
}

fs::path resolve(const fs::path& dir, const std::string& cell) {
  const fs::path p(cell);
  return p.is_absolute() ? p : dir / p;
}

// A replacement named like a file of the base in other letter case (file:weather.p beside
// WEATHER.P) would sit beside the file the program reads and change nothing.
void refuseCaseTwins(const Run& run, const std::vector<Column>& cols, int line,
                     const fs::path& path) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(run.base, ec)) {
    const std::string have = entry.path().filename().string();
    for (const Column& c : cols)
      if (c.kind == Column::File && c.file != have && upper(c.file) == upper(have))
        refuse(path, line, c,
               "the base " + run.base.string() + " has " + have + ", which this file would " +
                   "not replace");
  }
}

Run readRow(const CsvRecord& rec, const std::vector<Column>& cols, const fs::path& path,
            const fs::path& dir) {
  if (rec.fields.size() != cols.size())
    refuse(path, rec.line,
           "the row has " + std::to_string(rec.fields.size()) + " fields, the header " +
               std::to_string(cols.size()));
  Run run;
  run.line = rec.line;
  for (size_t i = 0; i < cols.size(); ++i) {
    const Column& c = cols[i];
    const std::string raw = rec.fields[i];
    if (raw.find_first_of("\r\n") != std::string::npos)
      refuse(path, rec.line, c, "a value may not hold a line end");
    const std::string cell(trim(raw));
    switch (c.kind) {
      case Column::Id:
        if (!validId(cell))
          refuse(path, rec.line, c,
                 "\"" + cell +
                     "\" is not a run id (a letter or digit, then letters, digits and . _ - + =)");
        run.id = cell;
        break;
      case Column::Base: {
        if (cell.empty()) refuse(path, rec.line, c, "no base directory");
        run.base = resolve(dir, cell);
        std::error_code ec;
        if (!fs::is_directory(run.base, ec))
          refuse(path, rec.line, c, "no directory " + run.base.string());
        run.base = fs::absolute(run.base).lexically_normal();
        break;
      }
      case Column::File: {
        if (cell.empty()) break;
        const fs::path src = resolve(dir, cell);
        std::error_code ec;
        if (!fs::is_regular_file(src, ec)) refuse(path, rec.line, c, "no file " + src.string());
        run.files.push_back({c.file, fs::absolute(src).lexically_normal()});
        break;
      }
      case Column::Keyword: {
        if (cell.empty()) break;
        if (c.type == 'I') {
          if (!integerText(cell)) refuse(path, rec.line, c, "\"" + cell + "\" is not an integer");
          run.keywords.push_back({c.keyword, cell[0] == '+' ? cell.substr(1) : cell});
        } else {
          const auto v = realText(cell);
          if (!v) refuse(path, rec.line, c, "\"" + cell + "\" is not a number");
          run.keywords.push_back({c.keyword, *v});
        }
        break;
      }
    }
  }
  refuseCaseTwins(run, cols, rec.line, path);
  return run;
}

std::string readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw BatchError("cannot read the manifest " + path.string());
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) throw BatchError("cannot read the manifest " + path.string());
  return s.str();
}

// The records of a manifest text: a spreadsheet's byte order mark skipped, and rows whose
// cells are all blank (a spreadsheet writes ",,," for a row it once touched) left out like
// empty lines.
std::vector<CsvRecord> manifestRecords(const std::string& text, const fs::path& path) {
  // A spreadsheet saving "CSV UTF-8" starts the file with a byte order mark.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  std::string_view body(text);
  if (body.starts_with(kBom)) body.remove_prefix(kBom.size());
  CsvText csv = parseCsv(body);
  if (!csv.error.empty()) throw BatchError(path.string() + " " + csv.error);
  std::erase_if(csv.records, [](const CsvRecord& r) {
    return std::all_of(r.fields.begin(), r.fields.end(),
                       [](const std::string& f) { return trim(f).empty(); });
  });
  return std::move(csv.records);
}

}  // namespace

bool validId(const std::string& id) {
  // The first character a letter or digit: an id is a file name, and a cell starting with
  // = + or - is taken for a formula by spreadsheets that open runs.csv.
  if (id.empty() || id.size() > 128 || !std::isalnum(static_cast<unsigned char>(id[0])))
    return false;
  return std::all_of(id.begin(), id.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == '+' || c == '=';
  });
}

Manifest parseManifest(const std::string& text, const fs::path& path) {
  const std::vector<CsvRecord> records = manifestRecords(text, path);
  if (records.empty()) throw BatchError(path.string() + ": no header row");
  const std::vector<Column> cols = readHeader(records[0], path);
  const fs::path dir = fs::absolute(path).parent_path();
  Manifest m{path, text, {}};
  std::map<std::string, int> ids;
  for (size_t r = 1; r < records.size(); ++r) {
    Run run = readRow(records[r], cols, path, dir);
    if (auto [it, fresh] = ids.emplace(run.id, run.line); !fresh)
      refuse(
          path, run.line,
          "column id: run id " + run.id + " is already used on line " + std::to_string(it->second));
    run.index = static_cast<int>(m.runs.size());
    m.runs.push_back(std::move(run));
  }
  return m;
}

Manifest readManifest(const fs::path& path) { return parseManifest(readWhole(path), path); }

std::vector<std::string> manifestIds(const std::string& text, const fs::path& path) {
  const std::vector<CsvRecord> records = manifestRecords(text, path);
  if (records.empty()) throw BatchError(path.string() + ": not a manifest");
  const auto& head = records[0].fields;
  const auto col =
      std::find_if(head.begin(), head.end(), [](const std::string& h) { return trim(h) == "id"; });
  if (col == head.end()) throw BatchError(path.string() + ": the header has no column id");
  const size_t at = static_cast<size_t>(col - head.begin());
  std::vector<std::string> ids;
  for (size_t r = 1; r < records.size(); ++r) {
    const auto& f = records[r].fields;
    if (at >= f.size()) throw BatchError(path.string() + ": a row without an id");
    ids.emplace_back(trim(f[at]));
  }
  return ids;
}

}  // namespace tv::batch
