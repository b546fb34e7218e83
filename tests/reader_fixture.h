// A working directory of its own for each reader test, with a scripted console and the
// output units, and a way to catch the stop a malformed file ends in.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/stop.h"
#include "common/units.h"
#include "model/state.h"
#include "output/openout.h"
#include "tests/run_fixture.h"

namespace tvtest {

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<tv::State>();
    s->DIR = dir;
    s->con = &con;
    s->units = &units;
  }
  void TearDown() override { units = tv::UnitTable{}; }  // files closed before the removal

  // Writes a working file, one record per element.
  void file(const std::string& name, const std::vector<std::string>& lines) {
    std::ofstream f(dir / name, std::ios::binary);
    for (const auto& l : lines) f << l << '\n';
  }
  void rawFile(const std::string& name, const std::string& bytes) {
    std::ofstream f(dir / name, std::ios::binary);
    f << bytes;
  }
  std::vector<std::string> readLines(const std::string& name) {
    std::ifstream f(dir / name);
    std::vector<std::string> lines;
    for (std::string l; std::getline(f, l);) lines.push_back(l);
    return lines;
  }
  std::vector<std::string> screenLines() const {
    std::istringstream text(out.str());
    std::vector<std::string> lines;
    for (std::string l; std::getline(text, l);) lines.push_back(l);
    return lines;
  }
  // OUT1 opened in the test directory.
  void openOut1() { tv::OPENOUT(units, 0, dir, "OUT1", tv::unit::OUT1); }

  tv::fixture::TempDir tmp{"readers"};
  const std::filesystem::path dir = tmp.path();
  std::istringstream in;
  std::ostringstream out;
  tv::Console con{in, out};
  tv::UnitTable units;
  std::unique_ptr<tv::State> s;
};

// The stop that `run` ends in; a test failure when it returns normally.
inline tv::ProgramStop stopOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const tv::ProgramStop& stop) {
    return stop;
  }
  ADD_FAILURE() << "expected the program to stop";
  return {};
}

// A malformed file and the stop it must end in.
struct BadCase {
  BadCase(const char* what_, std::vector<std::string> lines_, std::vector<std::string> message_,
          std::optional<int32_t> code_ = {}, bool missing_ = false)
      : what(what_),
        lines(std::move(lines_)),
        message(std::move(message_)),
        code(code_),
        missing(missing_) {}
  const char* what;
  std::vector<std::string> lines;  // the file; empty with `missing` = no file at all
  std::vector<std::string> message;
  std::optional<int32_t> code;  // numbered stop, else a failure with status 1
  bool missing = false;
};

// The system's own lines come first, exactly; a reader may add one line of its own after them
// naming the file, line and columns at fault (their exact words are tested with the layouts).
inline void expectStop(const tv::ProgramStop& stop, const BadCase& c) {
  std::vector<std::string> own(
      stop.lines.begin(),
      stop.lines.begin() + static_cast<long>(std::min(stop.lines.size(), c.message.size())));
  EXPECT_EQ(own, c.message) << c.what;
  EXPECT_LE(stop.lines.size(), c.message.size() + 1) << c.what;
  if (stop.lines.size() == c.message.size() + 1) {
    EXPECT_TRUE(std::regex_search(stop.lines.back(), std::regex(R"(^ \S+ line \d+, )")))
        << c.what << ": " << stop.lines.back();
  }
  EXPECT_EQ(stop.code, c.code) << c.what;
  EXPECT_EQ(stop.status, c.code ? tv::statusOfCode(*c.code) : 1) << c.what;
}

}  // namespace tvtest
