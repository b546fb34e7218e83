/*
 * Builds the directory one run works in. makeRunDirectory copies the base's regular files, lays
 * the run's replacement files over them and last passes the keyword file through editKeywords.
 * That order matters: a replacement may itself be the keyword file, and the keyword changes must
 * land on it.
 */
#include "batch/workdir.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "config/rdiparm.h"

namespace tv::batch {

namespace fs = std::filesystem;

namespace {

constexpr const char* kKeywordFile = "IPARM.P";

// The keyword a line of the keyword file assigns, as the reader sees it (0 = none).
int keywordOfLine(std::string line, const KeyTable& table) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // Cuts as well as pads: text past IPARM_LINE characters plays no part in the lookup.
  line.resize(IPARM_LINE, ' ');
  for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  int p = 1;
  Token tok = GETTOK(line, p);
  if (tok.kind != 'A') return 0;
  return KEYLOOK(tok.text, table).key;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw BatchError("cannot read " + p.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so the test below also catches a write that fails only at the end.
  out.close();
  if (!out) throw BatchError("cannot write " + p.string());
}

}  // namespace

std::string editKeywords(const std::string& iparm, const std::vector<KeywordChange>& changes) {
  if (changes.empty()) return iparm;
  static const KeyTable table = makeKeyTable();
  // Needs the full name, with nothing but blanks after it in the table. Numbers start at 1,
  // leaving 0 for a name not found.
  auto numberOf = [&](const std::string& name) {
    for (int k = 0; k < NKEYWORDS; ++k)
      if (table.keys[k].name.substr(0, name.size()) == name &&
          table.keys[k].name.find_first_not_of(' ', name.size()) == std::string::npos)
        return k + 1;
    return 0;
  };
  std::vector<int> numbers;
  for (const auto& c : changes) numbers.push_back(numberOf(c.keyword));
  // DOS files keep their line ends on the lines written here.
  const std::string eol = iparm.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  std::set<int> placed;
  std::string body;
  size_t pos = 0;
  while (pos < iparm.size()) {
    size_t end = iparm.find('\n', pos);
    const bool hasEnd = end != std::string::npos;
    if (!hasEnd) end = iparm.size();
    const std::string line = iparm.substr(pos, end - pos);
    const int key = keywordOfLine(line, table);
    const auto it = std::find(numbers.begin(), numbers.end(), key);
    // An unknown name in changes has number 0; without the first test it would match every line
    // that assigns nothing and overwrite it.
    if (key != 0 && it != numbers.end()) {
      const auto& c = changes[static_cast<size_t>(it - numbers.begin())];
      body += c.keyword + " = " + c.value + eol;
      placed.insert(key);
    } else {
      // The line still holds its '\r' if it had one, and a last line without a line end stays so.
      body += line + (hasEnd ? "\n" : "");
    }
    pos = end + 1;
  }
  std::string head;
  // With changes REPORT = 0 and KAVRIL = 7 and a file that assigns only KAVRIL, head gets the
  // REPORT line alone.
  for (size_t i = 0; i < changes.size(); ++i)
    if (!placed.count(numbers[i])) head += changes[i].keyword + " = " + changes[i].value + eol;
  return head + body;
}

void makeRunDirectory(const Run& run, const fs::path& dest) {
  std::error_code ec;
  // For a directory already there create_directories returns false without an error, so the result
  // is tested too.
  if (!fs::create_directories(dest, ec) || ec)
    throw BatchError("cannot create " + dest.string() + ": " + ec.message());
  // Only the base's top-level files: a working directory holds its input files side by side.
  for (const auto& entry : fs::directory_iterator(run.base, ec)) {
    if (!entry.is_regular_file()) continue;
    fs::copy_file(entry.path(), dest / entry.path().filename(), ec);
    if (ec) throw BatchError("cannot copy " + entry.path().string() + ": " + ec.message());
  }
  // A base that cannot be opened sets ec and gives no entries, so the loop is skipped and the
  // failure shows here.
  if (ec) throw BatchError("cannot list " + run.base.string() + ": " + ec.message());
  for (const auto& f : run.files) {
    fs::copy_file(f.source, dest / f.name, fs::copy_options::overwrite_existing, ec);
    if (ec) throw BatchError("cannot copy " + f.source.string() + ": " + ec.message());
  }
  if (run.keywords.empty()) return;
  const fs::path iparm = dest / kKeywordFile;
  // Without a keyword file the text is empty, and editKeywords returns just the changed lines.
  const std::string text = fs::exists(iparm) ? readFile(iparm) : std::string();
  writeFile(iparm, editKeywords(text, run.keywords));
}

}  // namespace tv::batch
