// A small State for the report tests: output units opened on files of a temporary directory,
// a console on string streams, and readers of what was written.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "model/state.h"
#include "output/openout.h"
#include "tests/run_fixture.h"

namespace tv::fixture {

// A path that cannot be opened yields an empty vector, just as an empty file does, so an empty()
// check alone does not tell the two apart.
inline std::vector<std::string> fileLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline std::vector<std::string> textLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ReportFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<State>();
    s->DIR = dir;
    s->con = &con;
    s->units = &units;
  }

  void open(int32_t unit, const std::string& name) { OPENOUT(units, 0, dir, name, unit); }
  std::vector<std::string> lines(const std::string& name) {
    // The units are still open while the file is read through a second stream, so buffered text
    // has to be flushed first or the last lines would be missing.
    units.flushAll();
    return fileLines(dir / name);
  }
  std::vector<std::string> screen() { return textLines(out.str()); }
  // Replaces the input text but leaves the stream's end-of-file flag alone, so call it before the
  // console has read to the end.
  void answers(const std::string& text) { in.str(text); }

  TempDir tmp{"reports"};
  const std::filesystem::path& dir = tmp.path();
  std::istringstream in;
  std::ostringstream out;
  Console con{in, out};
  UnitTable units;
  std::unique_ptr<State> s;
};

}  // namespace tv::fixture
