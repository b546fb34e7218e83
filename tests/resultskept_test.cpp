// Results are never destroyed by a failure: a failed rerun leaves the previous run's files, a
// stop in the season keeps what it wrote, a directory under an output name is left alone, and
// Ctrl-C or a termination request ends the run as a stop does. The real program, run in a
// copy of the example season.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/example_inputs.h"
#include "tests/run_fixture.h"

namespace {

namespace fs = std::filesystem;
using tv::fixture::TempDir;

const std::vector<std::string> kOutputs = {
    "OUT1",        "OUT2",        "OUT3",        "OUT4",        "OUT5",   "REPORT1.POT",
    "REPORT2.POT", "REPORT3.POT", "REPORT4.POT", "REPORT5.POT", "POT.LIS"};

// Every report on, no screen.
const std::map<std::string, std::string> kAllReports = {
    {"REP_DAILY", "31"}, {"REPORT", "0"}, {"KAVRIL", "7"}, {"SCROUT", "0"}};

std::map<std::string, std::string> contents(const TempDir& dir) {
  std::map<std::string, std::string> c;
  for (const std::string& name : kOutputs) c[name] = dir.exists(name) ? dir.read(name) : "-";
  return c;
}

// Temporaries of the results-kept scheme left in the directory.
std::vector<std::string> temporaries(const TempDir& dir) {
  std::vector<std::string> t;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().extension() == ".tmp") t.push_back(e.path().filename().string());
  return t;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

TEST(ResultsKept, AFailedRerunLeavesThePreviousResults) {
  TempDir dir("kept");
  tv::example::prepare(dir.path(), kAllReports);
  ASSERT_EQ(tv::fixture::runTalverine(dir).status, 0);
  const auto before = contents(dir);
  ASSERT_NE(before.at("REPORT2.POT"), "-");

  dir.write("PRE.P", "");  // the rerun stops while it reads its inputs
  const auto rerun = tv::fixture::runTalverine(dir);
  EXPECT_EQ(rerun.status, 1);
  EXPECT_NE(rerun.output.find("Error! END OF  FILE:"), std::string::npos) << rerun.output;
  EXPECT_EQ(contents(dir), before);
  EXPECT_EQ(temporaries(dir), std::vector<std::string>{});
}

// A stop on day 168 (a fertiliser type no one makes): the files hold the days before it.
TEST(ResultsKept, AStopInTheSeasonKeepsWhatItWrote) {
  TempDir dir("partial");
  tv::example::prepare(dir.path(), kAllReports);
  ASSERT_EQ(tv::fixture::runTalverine(dir).status, 0);
  const auto full = contents(dir);

  dir.write("FERT.P", " 1 FERT   2\n 121 100.0  10.0  2\n 168  50.0   5.0 99\n  -1\n");
  const auto r = tv::fixture::runTalverine(dir);
  EXPECT_EQ(r.status, 40);
  EXPECT_EQ(linesOf(r.output),
            (std::vector<std::string>{
                " FERT.P line 3: fertiliser type 99 of day 168 is not a type from 1 to 6",
                "Return code 40"}));
  const std::vector<std::string> report2 = linesOf(dir.read("REPORT2.POT"));
  ASSERT_FALSE(report2.empty());
  EXPECT_EQ(report2.back().substr(0, 4), " 168");  // written after day 167, the last simulated
  EXPECT_LT(report2.size(), linesOf(full.at("REPORT2.POT")).size());
  // The same season as before, up to the stop.
  EXPECT_EQ(full.at("REPORT2.POT").substr(0, dir.read("REPORT2.POT").size()),
            dir.read("REPORT2.POT"));
  EXPECT_EQ(temporaries(dir), std::vector<std::string>{});
}

// An output name that is a directory stops the run with a clear message and is never deleted,
// whether the keyword file's echo or a report names it.
TEST(ResultsKept, ADirectoryUnderAnOutputNameIsLeftAlone) {
  struct Case {
    const char* name;
    std::vector<std::string> message;
  } const cases[] = {
      {"POT.LIS",
       {" Problems opening data echo file", " POT.LIS is a directory, not a file (left as it is)"}},
      {"POT.ERR",
       {" Problems opening error file", " POT.ERR is a directory, not a file (left as it is)"}},
      {"OUT1",
       {" Problems creating output file OUT1 Using Unit=41",
        " OUT1 is a directory, not a file (left as it is)"}},
      {"REPORT3.POT",
       {" Problems creating output file REPORT3.POT Using Unit=50",
        " REPORT3.POT is a directory, not a file (left as it is)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("directory");
    tv::example::prepare(dir.path(), kAllReports);
    fs::create_directory(dir / c.name);  // an empty directory: the easiest one to remove
    const auto r = tv::fixture::runTalverine(dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(linesOf(r.output), c.message);
    EXPECT_TRUE(fs::is_directory(dir / c.name));
    EXPECT_EQ(temporaries(dir), std::vector<std::string>{});
  }
}

TEST(ResultsKept, AppendModeAppendsToTheRealFiles) {
  TempDir dir("append");
  auto keywords = kAllReports;
  keywords["APPEND_OUT"] = "1";
  tv::example::prepare(dir.path(), keywords);
  ASSERT_EQ(tv::fixture::runTalverine(dir).status, 0);
  const std::string once = dir.read("REPORT2.POT");
  ASSERT_EQ(tv::fixture::runTalverine(dir).status, 0);
  EXPECT_EQ(dir.read("REPORT2.POT"), once + once);
}

// The real program as a child process whose console input stays open, so that it blocks at
// its next question; what it printed is read as it comes.
class Child {
 public:
  explicit Child(const fs::path& dir) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::dup2(out[1], 2);
      ::close(in[1]);
      ::close(out[0]);
      if (::chdir(dir.c_str()) != 0) ::_exit(126);
      ::execl(TALVERINE_BIN, TALVERINE_BIN, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
  }
  ~Child() {
    if (input_ >= 0) ::close(input_);
    ::close(output_);
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  // Reads what the child prints until `text` has appeared; false after 20 s without it.
  bool waitFor(const std::string& text) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (printed_.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > end) return false;
      struct pollfd p = {output_, POLLIN, 0};
      if (::poll(&p, 1, 200) <= 0) continue;
      char buf[4096];
      const ssize_t n = ::read(output_, buf, sizeof buf);
      if (n <= 0) return false;
      printed_.append(buf, static_cast<size_t>(n));
    }
    return true;
  }
  // Sends the signal and waits for the end; returns the exit status (-1: killed by a signal).
  int signalAndWait(int sig) {
    ::kill(pid_, sig);
    int raw = 0;
    ::waitpid(pid_, &raw, 0);
    reaped_ = true;
    waitFor("\n\x01");  // reads the rest
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  const std::string& printed() const { return printed_; }

 private:
  pid_t pid_ = -1;
  int input_ = -1, output_ = -1;
  bool reaped_ = false;
  std::string printed_;
};

// Ctrl-C while the mid-season menu of day 180 waits for its answer: the files hold the season
// up to the lines of day 179, moved into place over the old ones, and the exit status is 130.
TEST(Interrupt, CtrlCInTheSeasonKeepsTheDaysWritten) {
  TempDir dir("interrupt");
  auto keywords = kAllReports;
  keywords["STOP"] = "1";
  tv::example::prepare(dir.path(), keywords);
  dir.write("STOP.P", "MARKED DAYS\n 180\n  -1\n");
  dir.write("OUT1", "previous run\n");
  Child child(dir.path());
  ASSERT_TRUE(child.waitFor("Enter Option:")) << child.printed();
  EXPECT_EQ(child.signalAndWait(SIGINT), 130);
  const std::vector<std::string> printed = linesOf(child.printed());
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.back(),
            " Run interrupted on day 180 (Ctrl-C); the files hold what was written");
  const std::vector<std::string> report2 = linesOf(dir.read("REPORT2.POT"));
  ASSERT_FALSE(report2.empty());
  EXPECT_EQ(report2.back().substr(0, 4), " 179");  // day 180's lines follow its menu
  EXPECT_NE(dir.read("OUT1").find("TUBER INITIATION"), std::string::npos);
  EXPECT_EQ(temporaries(dir), std::vector<std::string>{});
}

// A termination request before the first day (the forecast question at the season start):
// the previous run's files stay as they were, and the exit status is 143.
TEST(Interrupt, ATerminationRequestBeforeTheFirstDayKeepsThePreviousFiles) {
  TempDir dir("terminate");
  tv::example::prepare(dir.path(), kAllReports);
  ASSERT_EQ(tv::fixture::runTalverine(dir).status, 0);
  const auto before = contents(dir);
  tv::example::writeFile(
      dir / "IPARM.P",
      tv::example::setKeywords(tv::example::readFile(dir / "IPARM.P"), {{"FORECAST", "200"}}));
  Child child(dir.path());
  ASSERT_TRUE(child.waitFor("(Y,y/N,n,<RET>=N)")) << child.printed();
  EXPECT_EQ(child.signalAndWait(SIGTERM), 143);
  EXPECT_EQ(linesOf(child.printed()).back(),
            " Run interrupted before the first simulated day (termination request); the "
            "previous files are kept");
  auto after = contents(dir);
  after["POT.LIS"] = before.at("POT.LIS");  // the keyword file's echo tells this run's options
  EXPECT_EQ(after, before);
  EXPECT_EQ(temporaries(dir), std::vector<std::string>{});
}

}  // namespace
