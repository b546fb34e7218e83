// A write that fails is never success: the real program on a file that cannot take its
// records stops with the file's message, names the file and the reason, and fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/outfile.h"
#include "common/stop.h"
#include "common/units.h"
#include "tests/example_inputs.h"
#include "tests/run_fixture.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using fixture::TempDir;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The example season with every daily report, one output file a link to the full device.
struct FullCase {
  const char* file;
  int32_t unit;
};

class FullDevice : public ::testing::TestWithParam<FullCase> {};

TEST_P(FullDevice, AFailedWriteStopsTheRunWithAFailureStatus) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  const FullCase& c = GetParam();
  TempDir dir("full");
  example::prepare(dir.path(), {{"REP_DAILY", "31"}});
  fs::create_symlink("/dev/full", dir / c.file);
  const auto r = fixture::runTalverine(dir);
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(contains(r.output, "Problems writing Report file, LINE=" + std::to_string(c.unit) +
                                     "\n Problems writing " + c.file +
                                     ": No space left on device\n"))
      << r.output;
  EXPECT_FALSE(contains(r.output, "Stop - Program terminated.")) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Files, FullDevice,
                         ::testing::Values(FullCase{"OUT1", unit::OUT1},
                                           FullCase{"REPORT2.POT", unit::report(2)}),
                         [](const auto& info) {
                           std::string n = info.param.file;
                           for (char& ch : n)
                             if (ch == '.') ch = '_';
                           return n;
                         });

// The keyword echo is deleted and created anew at every start, so a link put in its place
// is replaced; a file size limit makes its writes fail instead (the limit is that of the
// shell's ulimit -f, a few hundred bytes; POT.LIS holds about 1.4 KB).
TEST(FullDevice, KeywordEchoThatCannotBeWrittenFails) {
  TempDir dir("full_lis");
  example::prepare(dir.path(), {});
  const std::string cmd = "cd '" + dir.path().string() +
                          "' && (trap '' XFSZ; ulimit -f 1; exec '" TALVERINE_BIN "') 2>&1";
  std::string output;
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) output.append(buf, n);
  const int raw = ::pclose(p);
  ASSERT_TRUE(WIFEXITED(raw)) << output;
  EXPECT_EQ(WEXITSTATUS(raw), 1) << output;
  EXPECT_TRUE(contains(output, " Problems writing POT.LIS: File too large\n")) << output;
  EXPECT_FALSE(dir.exists("OUT1")) << "the run stops before the output files are opened";
}

// The write path itself: every failure is caught at the write, the flush or the close, and
// a file that is gone or never opened is not written.
TEST(OutFile, EachWriteFlushAndCloseIsChecked) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  const std::string big(70000, 'x');  // more than the buffer holds: the write itself fails
  struct Case {
    const char* what;
    void (*act)(OutFile&, const std::string&);
  } cases[] = {
      {"write", [](OutFile& f, const std::string& text) { f.write(text); }},
      {"flush", [](OutFile& f, const std::string&) { f.write(" one"), f.flush(); }},
      {"close", [](OutFile& f, const std::string&) { f.write(" one"), f.close(); }},
  };
  for (const Case& c : cases) {
    OutFile f;
    ASSERT_TRUE(f.open("/dev/full", "OUT3", false, "Problems writing Report file, LINE=63"));
    try {
      c.act(f, big);
      FAIL() << c.what << ": no stop";
    } catch (const ProgramStop& e) {
      EXPECT_EQ(e.status, 1) << c.what;
      EXPECT_EQ(e.lines, (std::vector<std::string>{"Problems writing Report file, LINE=63",
                                                   " Problems writing OUT3: No space left on "
                                                   "device"}))
          << c.what;
    }
    EXPECT_FALSE(f.isOpen()) << c.what;
    EXPECT_NO_THROW(f.close()) << c.what;
  }
  // A file without a message of its own is named with the reason alone.
  OutFile lis;
  ASSERT_TRUE(lis.open("/dev/full", "POT.LIS", false));
  lis.write("   IIRR            =            2");
  try {
    lis.close();
    FAIL() << "no stop";
  } catch (const ProgramStop& e) {
    EXPECT_EQ(e.lines,
              std::vector<std::string>{" Problems writing POT.LIS: No space left on device"});
  }
}

TEST(UnitTable, ClosesEveryFileCheckedAndIgnoresUnitsNotOpen) {
  TempDir dir("units");
  UnitTable units;
  units.write(unit::OUT1, " nowhere");  // not open: ignored
  for (int32_t u : {unit::OUT1, unit::report(3)}) {
    OutFile f;
    ASSERT_TRUE(
        f.open(dir / std::string(unit::fileName(u)), std::string(unit::fileName(u)), false));
    units.open(u, std::move(f));
  }
  units.write(unit::OUT1, " run");
  units.write(unit::report(3), " nitrogen");
  units.closeAll();
  EXPECT_FALSE(units.isOpen(unit::OUT1));
  EXPECT_EQ(dir.read("OUT1"), " run\n");
  EXPECT_EQ(dir.read("REPORT3.POT"), " nitrogen\n");
}

}  // namespace
}  // namespace tv
