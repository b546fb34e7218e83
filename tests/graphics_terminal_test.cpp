// Keys from a real terminal (a pseudo-terminal): raw mode during the wait only, the special
// keys decoded, and the terminal's settings restored when a signal ends the program mid-wait.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include "graphics_fixture.h"

namespace tv::test {
namespace {

bool canonical(int fd) {
  termios t{};
  return tcgetattr(fd, &t) == 0 && (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
}

// Waits until the program behind the terminal has switched it to raw mode (or a second passed).
bool waitForRaw(int master) {
  for (int i = 0; i < 200; ++i) {
    if (!canonical(master)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Reads what the program wrote until the text holds `until` (or a second passed).
std::string readUntil(int master, const std::string& until) {
  std::string got;
  char buf[256];
  for (int i = 0; i < 100 && got.find(until) == std::string::npos; ++i) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 10) <= 0) continue;
    const ssize_t n = read(master, buf, sizeof buf);
    if (n > 0) got.append(buf, static_cast<size_t>(n));
  }
  return got;
}

TEST(TerminalTest, RawOnlyDuringTheWaitAndRestoredWhenASignalEndsTheProgram) {
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The program: two key waits on the terminal.
    Console con(std::cin, std::cout);
    ScreenOptions o;
    o.terminalKeys = true;
    Screen screen(con, o);
    for (int k = 0; k < 2; ++k) {
      int16_t ch = 0, scan = 0;
      GETKEY(screen, ch, scan);
      std::printf("key %d %d\n", ch, scan);
      std::fflush(stdout);
    }
    _exit(0);
  }
  ASSERT_TRUE(waitForRaw(master)) << "the key wait did not switch the terminal to raw mode";
  ASSERT_EQ(write(master, "\x1b[24~", 5), 5);  // F12
  EXPECT_NE(readUntil(master, "key 0 134").find("key 0 134"), std::string::npos);
  ASSERT_TRUE(waitForRaw(master));  // the second wait
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_TRUE(canonical(master)) << "the terminal was left in raw mode";
  close(master);
}

}  // namespace
}  // namespace tv::test
