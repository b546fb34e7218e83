// Builds the font file `letters` from its drawn source: 94 records, one line each, record n
// the 64 dots of the character n + 32 as digits "0"/"1", top row first, rows left to right.
// Usage: mkletters letters.txt letters
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

int refuse(const std::string& file, int line, const std::string& why) {
  std::cerr << file << ":" << line << ": " << why << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: mkletters SOURCE OUTPUT\n";
    return 2;
  }
  const std::string source = argv[1];
  std::ifstream in(source);
  if (!in) return refuse(source, 0, "cannot be opened");
  std::vector<std::string> records;
  std::string text;
  int line = 0;
  int expected = 33;  // "!" comes first, "~" (126) last
  while (std::getline(in, text)) {
    ++line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty() || text[0] == '#') continue;
    if (text.rfind("char ", 0) != 0 || text.size() != 6)
      return refuse(source, line, "expected \"char C\"");
    if (static_cast<unsigned char>(text[5]) != expected)
      return refuse(source, line,
                    "expected the glyph of \"" + std::string(1, char(expected)) + "\"");
    std::string dots;
    for (int row = 0; row < 8; ++row) {
      if (!std::getline(in, text)) return refuse(source, line, "glyph cut short");
      ++line;
      if (!text.empty() && text.back() == '\r') text.pop_back();
      if (text.size() != 8 || text.find_first_not_of("#.") != std::string::npos)
        return refuse(source, line, "a glyph row is 8 characters of \"#\" and \".\"");
      for (char c : text) dots += c == '#' ? '1' : '0';
    }
    records.push_back(dots);
    ++expected;
  }
  if (records.size() != 94) return refuse(source, line, "94 glyphs expected, \"!\" to \"~\"");
  std::ofstream out(argv[2], std::ios::binary);
  for (const auto& r : records) out << r << '\n';
  out.close();
  if (!out) return refuse(argv[2], 0, "cannot be written");
  return 0;
}
