/*
 * Checks command line handling at two levels: first by calling the parser and the text functions
 * directly, then by running built programs through a shell and looking at exit status, standard
 * output and files left behind. The in-process tests share two program descriptions, one that
 * accepts a directory and one that does not. The process tests work in temporary directories, so a
 * stray output file shows up as an unexpected entry.
 */
#include "common/cli.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "run_fixture.h"

namespace {

using Action = tv::CommandLine::Action;

// The last member decides whether a directory is accepted: the argument "a" is refused for kQuery,
// while "my-season" is taken for kSim.
const tv::ProgramInfo kSim{"talverine", "Simulates a season.", true};
const tv::ProgramInfo kQuery{"vidquer", "Reports the video mode.", false};

struct CliRow {
  const char* what;
  const tv::ProgramInfo* info;
  std::vector<std::string> args;
  Action action;
  std::string dir;    // directory taken
  std::string error;  // why refused
};

TEST(CommandLine, ArgumentsAndWhatTheyAskFor) {
  const CliRow rows[] = {
      {"no argument: the current directory", &kSim, {}, Action::RUN, "", ""},
      {"a directory", &kSim, {"my-season"}, Action::RUN, "my-season", ""},
      {"help wins over the rest", &kSim, {"x", "--help"}, Action::HELP, "", ""},
      {"short help", &kQuery, {"-h"}, Action::HELP, "", ""},
      {"version", &kQuery, {"--version"}, Action::VERSION, "", ""},
      {"unknown option", &kSim, {"--fast"}, Action::USAGE_ERROR, "", "unknown option --fast"},
      {"two directories",
       &kSim,
       {"a", "b"},
       Action::USAGE_ERROR,
       "",
       "only one directory may be given"},
      {"a program without a directory",
       &kQuery,
       {"a"},
       Action::USAGE_ERROR,
       "",
       "unexpected argument a"},
      {"empty argument",
       &kSim,
       {""},
       Action::USAGE_ERROR,
       "",
       "an empty argument is not a directory"},
  };
  for (const auto& r : rows) {
    const tv::CommandLine cl = tv::parseCommandLine(*r.info, r.args);
    EXPECT_EQ(cl.action, r.action) << r.what;
    // The help row passes "x" before --help and still expects an empty dir, so a directory already
    // seen must not remain in the result.
    EXPECT_EQ(cl.dir.string(), r.dir) << r.what;
    EXPECT_EQ(cl.error, r.error) << r.what;
  }
}

TEST(CommandLine, UsageNamesTheDirectoryOnlyForProgramsThatTakeOne) {
  EXPECT_NE(tv::usageText(kSim).find("Usage: talverine [DIR]\n"), std::string::npos);
  // The newline right after the name makes this fail if " [DIR]" were printed.
  EXPECT_NE(tv::usageText(kQuery).find("Usage: vidquer\n"), std::string::npos);
  EXPECT_NE(tv::usageText(kSim).find("docs/manual.md"), std::string::npos);
  EXPECT_EQ(tv::versionText(kQuery).rfind("vidquer ", 0), 0u);
}

// Runs the real program with `args` from `cwd`; the output is thrown away.
int runIn(const std::filesystem::path& cwd, const std::string& args) {
  // The quotes keep paths with spaces whole, while args stays unquoted so that the shell splits
  // "season extra" into two arguments.
  const std::string cmd =
      "cd '" + cwd.string() + "' && '" TALVERINE_BIN "' " + args + " </dev/null >/dev/null 2>&1";
  const int raw = std::system(cmd.c_str());
  // system() returns a wait status, not the exit code; -1 matches no status expected here.
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(CommandLine, TheProgramRunsInTheDirectoryGivenAndTouchesNothingOnABadArgument) {
  tv::fixture::TempDir top("cli");
  std::filesystem::create_directory(top / "season");
  std::filesystem::path dir = top / "season";
  for (const auto& e : std::filesystem::directory_iterator(TALVERINE_SOURCE_DIR "/examples/season"))
    std::filesystem::copy_file(e.path(), dir / e.path().filename());

  // The refused runs must come before the successful one, which creates the OUT1 whose absence is
  // checked below.
  EXPECT_EQ(runIn(top.path(), "--nonsense"), 2);
  EXPECT_EQ(runIn(top.path(), "season extra"), 2);
  EXPECT_EQ(runIn(top.path(), "no-such-dir"), 2);
  EXPECT_FALSE(top.exists("POT.ERR"));
  EXPECT_FALSE(std::filesystem::exists(dir / "OUT1"));

  EXPECT_EQ(runIn(top.path(), "season"), 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "OUT1"));
  EXPECT_TRUE(std::filesystem::exists(dir / "REPORT1.POT"));
  EXPECT_FALSE(top.exists("OUT1"));
  EXPECT_FALSE(top.exists("POT.LIS"));
}

}  // namespace

namespace {

// Every program of the suite answers --version and --help, and refuses an unknown option with
// status 2.
TEST(CommandLine, EveryProgramOfTheSuiteFollowsTheSameRules) {
  const std::filesystem::path bin = std::filesystem::path(TALVERINE_BIN).parent_path();
  tv::fixture::TempDir dir("cli_all");
  for (const char* name :
       {"talverine", "talverine-batch", "screenwright", "screenview", "vidquer"}) {
    const std::string prog = "'" + (bin / name).string() + "'";
    const auto run = [&](const std::string& args, std::string& out) {
      const std::string cmd =
          "cd '" + dir.path().string() + "' && " + prog + " " + args + " </dev/null 2>/dev/null";
      // Only standard output reaches the pipe, so version and help text printed to standard error
      // would fail. Reading to the end before pclose keeps a program with long output from
      // blocking on a full pipe.
      FILE* p = ::popen(cmd.c_str(), "r");
      char buf[4096];
      size_t n;
      out.clear();
      while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
      const int raw = ::pclose(p);
      return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    std::string out;
    EXPECT_EQ(run("--version", out), 0) << name;
    // The trailing space tells names with a common start apart: "talverine-batch ..." does not
    // pass for "talverine".
    EXPECT_EQ(out.rfind(std::string(name) + " ", 0), 0u) << name << ": " << out;
    EXPECT_EQ(run("--help", out), 0) << name;
    EXPECT_NE(out.find("docs/manual.md"), std::string::npos) << name << ": " << out;
    EXPECT_EQ(run("--no-such-option", out), 2) << name;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // nothing was written
}

}  // namespace
