#include "output/openout.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/stop.h"
#include "common/units.h"
#include "platform/clock.h"
#include "tests/run_fixture.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

using fixture::TempDir;

// Replace mode writes beside the old file and moves the new one over it when it is closed; a
// run that ends before its first day leaves the old file as it was, and no temporary behind.
TEST(Openout, ReplaceModeKeepsTheOldFileUntilTheNewOneIsComplete) {
  for (const bool closed : {true, false}) {
    SCOPED_TRACE(closed);
    TempDir dir;
    dir.write("OUT1", "old 1\nold 2\n");
    {
      UnitTable units;
      OPENOUT(units, 0, dir.path(), "OUT1", unit::OUT1);
      units.write(unit::OUT1, " first");
      units.flushAll();
      EXPECT_EQ(dir.read("OUT1"), "old 1\nold 2\n");
      EXPECT_EQ(dir.read(".OUT1.tmp"), " first\n");
      if (closed) units.closeAll();
    }
    EXPECT_EQ(dir.read("OUT1"), closed ? " first\n" : "old 1\nold 2\n");
    EXPECT_FALSE(dir.exists(".OUT1.tmp"));
  }
}

TEST(Openout, AppendModeWritesAfterTheLastLine) {
  struct Case {
    std::string before, after;
  } cases[] = {
      {"1\n2\n3\n", "1\n2\n3\n new\n"},  // three lines: the next one is line 4
      {"1\n2", "1\n2\n new\n"},          // an unterminated last line stays a line of its own
      {"", " new\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.write("REPORT1.POT", c.before);
    {
      UnitTable units;
      OPENOUT(units, 1, dir.path(), "REPORT1.POT", unit::report(1));
      units.write(unit::report(1), " new");
    }
    EXPECT_EQ(dir.read("REPORT1.POT"), c.after);
  }
}

TEST(Openout, AppendModeCreatesAMissingFile) {
  TempDir dir;
  {
    UnitTable units;
    OPENOUT(units, 1, dir.path(), "OUT2", unit::OUT2);
    units.write(unit::OUT2, " x");
  }
  EXPECT_EQ(dir.read("OUT2"), " x\n");
}

TEST(Openout, FailedOpenNamesTheUnit) {
  TempDir dir;
  UnitTable units;
  const fs::path missing = dir.path() / "no" / "such" / "dir";
  for (int32_t append : {0, 1}) {
    try {
      OPENOUT(units, append, missing, "OUT1", unit::OUT1);
      FAIL() << "open in a missing directory must stop";
    } catch (const ProgramStop& s) {
      ASSERT_EQ(s.lines.size(), 2u);
      EXPECT_NE(s.lines[0].find("Using Unit=41"), std::string::npos) << s.lines[0];
      EXPECT_EQ(s.lines[1], " OUT1: No such file or directory");
      if (append) {
        EXPECT_EQ(s.lines[0], " Problems Openning Output File Using Unit=41");
      }
      EXPECT_EQ(s.status, 1);
    }
  }
}

// A pipe under the name is appended to as it stands: it has no old content to find the end of.
TEST(Openout, AppendModeWritesIntoAPipe) {
  TempDir dir;
  const fs::path pipe = dir.path() / "OUT3";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] {
    std::ifstream in(pipe, std::ios::binary);
    received.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  try {
    UnitTable units;
    OPENOUT(units, 1, dir.path(), "OUT3", unit::OUT3);
    units.write(unit::OUT3, " through the pipe");
    units.closeAll();
  } catch (const ProgramStop& s) {
    ADD_FAILURE() << s.lines.at(0);
    std::ofstream(pipe).put('\n');  // lets the reader end
  }
  reader.join();
  EXPECT_EQ(received, " through the pipe\n");
}

// Appending to a name that is a directory fails at the opening, and says why; the directory
// stays.
TEST(Openout, AppendModeToADirectoryFailsAtTheOpening) {
  TempDir dir;
  fs::create_directory(dir.path() / "OUT1");
  UnitTable units;
  try {
    OPENOUT(units, 1, dir.path(), "OUT1", unit::OUT1);
    FAIL() << "a directory under OUT1 must stop";
  } catch (const ProgramStop& s) {
    EXPECT_EQ(s.lines,
              (std::vector<std::string>{" Problems Openning Output File Using Unit=41",
                                        " OUT1 is a directory, not a file (left as it is)"}));
    EXPECT_EQ(s.status, 1);
  }
  EXPECT_TRUE(fs::is_directory(dir.path() / "OUT1"));
}

// The runoff report has its own opening message; the other reports name their unit.
TEST(Openout, RunoffReportThatCannotBeCreatedHasItsOwnMessage) {
  const struct {
    const char* name;
    int32_t unit;
    const char* first;
  } cases[] = {
      {"REPORT8.POT", unit::REPORT8, "Problems opening Runoff Report file"},
      {"REPORT9.POT", unit::REPORT9, " Problems creating output file REPORT9.POT Using Unit=78"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    fs::create_directory(dir.path() / c.name);
    UnitTable units;
    try {
      OPENOUT(units, 0, dir.path(), c.name, c.unit);
      FAIL() << "a directory under the report's name must stop";
    } catch (const ProgramStop& s) {
      EXPECT_EQ(s.lines, (std::vector<std::string>{
                             c.first, std::string(" ") + c.name +
                                          " is a directory, not a file (left as it is)"}));
      EXPECT_EQ(s.status, 1);
    }
    EXPECT_TRUE(fs::is_directory(dir.path() / c.name));
  }
}

TEST(Daysecs, IsSecondsSinceMidnight) {
  EXPECT_EQ(secondsOfDay({13, 5, 7, 99}), 47107);
  const int32_t t = DAYSECS(Clock{});
  EXPECT_GE(t, 0);
  EXPECT_LT(t, 86400);
  // A fixed clock reads its time whatever the wall clock says.
  EXPECT_EQ(DAYSECS(Clock{DosTime{13, 5, 7, 42}}), 47107);
  EXPECT_EQ(DAYSECS(Clock{DosTime{0, 0, 0, 0}}), 0);
}

}  // namespace
}  // namespace tv
