// The documentation cannot fall behind the programs: every keyword and every file name the
// programs use is in the manual, and every shell block of the README and the docs runs and
// prints what the block after it shows. TALVERINE_UPDATE_DOCS=1 rewrites the shown outputs
// after a wanted change (look at the diff before committing it).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/rdiparm.h"
#include "run_fixture.h"

namespace {

namespace fs = std::filesystem;
const fs::path kSource = TALVERINE_SOURCE_DIR;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string allDocs() {
  std::string text = readAll(kSource / "README.md");
  for (const auto& e : fs::directory_iterator(kSource / "docs"))
    if (e.path().extension() == ".md") text += readAll(e.path());
  return text;
}

TEST(Docs, EveryKeywordHasItsRowInTheManual) {
  const std::string manual = readAll(kSource / "docs/manual.md");
  const tv::KeyTable table = tv::makeKeyTable();
  for (const auto& k : table.keys) {
    std::string name = k.name;
    name.erase(name.find_last_not_of(' ') + 1);
    EXPECT_NE(manual.find("| `" + name + "` |"), std::string::npos) << name;
  }
}

TEST(Docs, EveryFileNameTheProgramsUseIsDescribed) {
  // File names as string literals in the programs' sources: NAME.P, NAME.POT, NAME.DIR, ...
  const std::regex name("\"([A-Z][A-Z0-9]{0,7}\\.(P|POT|DIR|OUT|LIS|ERR)|OUT[1-5])\"");
  std::set<std::string> names;
  for (const char* dir : {"apps", "common", "platform", "model", "input", "config", "output",
                          "irrigation", "graphics", "plot", "tools", "batch"}) {
    if (!fs::exists(kSource / dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(kSource / dir)) {
      if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
      const std::string text = readAll(e.path());
      for (std::sregex_iterator m(text.begin(), text.end(), name), end; m != end; ++m)
        names.insert((*m)[1]);
    }
  }
  EXPECT_GT(names.size(), 15u);  // the scan itself works
  const std::string docs = allDocs();
  for (const std::string& n : names) EXPECT_NE(docs.find(n), std::string::npos) << n;
}

// A fenced block of a document: its kind (sh, text) and its lines.
struct Block {
  std::string kind;
  std::string body;
  size_t begin = 0, end = 0;  // the body's place in the document
};

std::vector<Block> fencedBlocks(const std::string& doc) {
  std::vector<Block> blocks;
  size_t at = 0;
  while ((at = doc.find("```", at)) != std::string::npos) {
    const size_t eol = doc.find('\n', at);
    if (eol == std::string::npos) break;
    Block b;
    b.kind = doc.substr(at + 3, eol - at - 3);
    b.begin = eol + 1;
    const size_t close = doc.find("\n```", eol);
    if (close == std::string::npos) break;
    b.end = close + 1;
    b.body = doc.substr(b.begin, b.end - b.begin);
    blocks.push_back(b);
    at = doc.find('\n', close + 1);
    if (at == std::string::npos) break;
  }
  return blocks;
}

// Runs a script with bash in `dir`; returns what it printed (output and errors).
std::string runScript(const fs::path& dir, const std::string& script, int& status) {
  std::ofstream(dir / ".block.sh") << script;
  const std::string cmd = "cd '" + dir.string() + "' && bash -e .block.sh 2>&1";
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int raw = ::pclose(p);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  fs::remove(dir / ".block.sh");
  return out;
}

// A directory that looks like the top of the source tree after `make`: the examples and the
// programs under build/bin.
void prepareTree(const fs::path& dir) {
  fs::create_symlink(kSource / "examples", dir / "examples");
  fs::create_directories(dir / "build/bin");
  const fs::path bin = fs::path(TALVERINE_BIN).parent_path();
  for (const auto& e : fs::directory_iterator(bin))
    if (e.is_regular_file()) fs::create_symlink(e.path(), dir / "build/bin" / e.path().filename());
}

class DocBlocks : public testing::TestWithParam<const char*> {};

TEST_P(DocBlocks, EveryShellBlockPrintsWhatTheDocumentShows) {
  const fs::path file = kSource / GetParam();
  std::string doc = readAll(file);
  const auto blocks = fencedBlocks(doc);
  tv::fixture::TempDir dir("docs");
  prepareTree(dir.path());
  const bool update = std::getenv("TALVERINE_UPDATE_DOCS") != nullptr;
  std::vector<std::pair<const Block*, std::string>> rewrites;
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].kind != "sh") continue;
    int status = 0;
    const std::string out = runScript(dir.path(), blocks[i].body, status);
    EXPECT_EQ(status, 0) << GetParam() << ": the block\n" << blocks[i].body << "printed\n" << out;
    const bool shown = i + 1 < blocks.size() && blocks[i + 1].kind == "text";
    if (!shown) continue;
    if (update)
      rewrites.emplace_back(&blocks[i + 1], out);
    else
      EXPECT_EQ(out, blocks[i + 1].body) << GetParam() << ": the block\n" << blocks[i].body;
  }
  for (auto r = rewrites.rbegin(); r != rewrites.rend(); ++r)
    doc.replace(r->first->begin, r->first->end - r->first->begin, r->second);
  if (update && !rewrites.empty()) std::ofstream(file, std::ios::binary) << doc;
}

INSTANTIATE_TEST_SUITE_P(Docs, DocBlocks,
                         testing::Values("README.md", "docs/first-season.md", "docs/manual.md"),
                         [](const auto& info) {
                           std::string n = info.param;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
