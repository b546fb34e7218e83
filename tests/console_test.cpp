/*
 * Drives the console and the program wrapper with scripted input and compares the exact text and
 * status that come out. Scripted feeds a string as the typed input, collects the output and
 * records shell commands instead of running them. The stop tests pass a body to runProgram, which
 * turns a stop into printed lines and a status.
 */
#include "common/console.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/program.h"
#include "common/stop.h"

namespace tv {
namespace {

struct Scripted {
  std::istringstream in;
  std::ostringstream out;
  // Declared after both streams because it is constructed from them.
  Console con{in, out};
  std::vector<std::string> commands;
  explicit Scripted(const std::string& input) : in(input) {
    // The callback keeps this object's address, so a Scripted must stay where it was built.
    con.setShell([this](const std::string& cmd) {
      commands.push_back(cmd);
      return 0;
    });
  }
};

TEST(Console, PauseRunsANonBlankLineAndContinues) {
  // The second line holds only spaces, which counts as blank and runs nothing.
  Scripted t("dir *.POT\n   \n");
  t.con.pause();
  t.con.pause();
  t.con.pause();  // input has ended: the pause simply continues
  EXPECT_EQ(t.commands, std::vector<std::string>{"dir *.POT"});
  const std::string prompt = "Pause - Please enter a blank line (to continue) or a DOS command.\n";
  EXPECT_EQ(t.out.str(), prompt + prompt + prompt);
}

TEST(Console, ReadLineStripsDosLineEnds) {
  Scripted t("Y\r\nabc\n");
  EXPECT_EQ(t.con.readLine(), "Y");
  EXPECT_EQ(t.con.readLine(), "abc");
  EXPECT_EQ(t.con.readLine(), std::nullopt);
}

TEST(Console, AnswerAtEndOfInputStopsInsteadOfLooping) {
  Scripted t("");
  int status = runProgram(t.con, [&] { t.con.answer("the option menu"); });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(t.out.str(), " Console input ended while waiting for an answer to: the option menu\n");
}

TEST(Program, StopsPrintTheirLinesAndStatus) {
  struct Case {
    std::function<void()> body;
    std::string printed;
    int status;
  } cases[] = {
      {[] {
         // The expected status keeps the low 8 bits: 987 - 3 * 256 = 219.
         stop(987, {"a", "b"});
       },
       "a\nb\nReturn code 987\n", 987 % 256},
      {[] { stop(40, {}); }, "Return code 40\n", 40},
      {[] { stop({"Stop - Program terminated."}); }, "Stop - Program terminated.\n", 0},
      {[] { fail({" Problems opening weather file"}); }, " Problems opening weather file\n", 1},
      {[] {}, "", 0},
  };
  for (const auto& c : cases) {
    Scripted t("");
    EXPECT_EQ(runProgram(t.con, c.body), c.status);
    EXPECT_EQ(t.out.str(), c.printed);
  }
}

// A code such as 768, 3 * 256, would leave 0 in the status.
TEST(Program, NoCodeInUseExitsAsSuccess) {
  // A status holds 8 bits: every code in use must still read as a failure.
  for (int32_t code : {40,  65,  117, 192, 274, 276, 277, 278, 342, 561, 562,  563,  689,  777, 888,
                       987, 988, 989, 990, 991, 992, 993, 994, 995, 996, 3450, 3451, 3452, 9876})
    EXPECT_NE(statusOfCode(code), 0) << code;
}

}  // namespace
}  // namespace tv
