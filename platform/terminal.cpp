#include "platform/terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "platform/signals.h"

namespace tv {

namespace {

// The terminal settings found before the first raw wait. The terminal belongs to the
// process, not to a screen, so its saved state and the signal handlers are process-wide.
struct termios savedTermios;
volatile sig_atomic_t rawActive = 0;

void restoreOnSignal(int sig) {
  if (rawActive) tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
  rawActive = 0;
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void installHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    // A signal the program catches itself (platform/signals.h) ends the wait through the
    // program's stop, and the terminal is restored as the wait's RawTerminal goes.
    struct sigaction current {};
    if (sigaction(sig, nullptr, &current) == 0 && current.sa_handler != SIG_DFL) continue;
    struct sigaction sa {};
    sa.sa_handler = restoreOnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
  }
}

}  // namespace

bool stdinIsTerminal() { return isatty(STDIN_FILENO) == 1; }
bool stdoutIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

bool terminalHasInput() {
  struct pollfd p = {STDIN_FILENO, POLLIN, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

RawTerminal::RawTerminal() {
  if (!stdinIsTerminal() || rawActive) return;
  struct termios t {};
  if (tcgetattr(STDIN_FILENO, &t) != 0) return;
  savedTermios = t;
  installHandlers();
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  t.c_iflag &= ~static_cast<tcflag_t>(ICRNL);  // Enter arrives as CR, as on the PC
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  rawActive = 1;
  active_ = tcsetattr(STDIN_FILENO, TCSANOW, &t) == 0;
  if (!active_) rawActive = 0;
}

RawTerminal::~RawTerminal() {
  if (!active_) return;
  tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
  rawActive = 0;
}

int readTerminalByte(int timeoutMs, int extraFd) {
  struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {extraFd, POLLIN, 0}};
  for (;;) {
    const int n = poll(fds, extraFd >= 0 ? 2 : 1, timeoutMs);
    if (n < 0) {
      if (errno == EINTR && interruptSignal() != 0) return -1;  // Ctrl-C: the program stops
      if (errno == EINTR) continue;  // a signal that did not end the process
      return -1;
    }
    if (n == 0) return -1;
    if (extraFd >= 0 && (fds[1].revents & POLLIN)) return -2;
    unsigned char b = 0;
    const ssize_t got = read(STDIN_FILENO, &b, 1);
    if (got == 1) return b;
    if (got == 0 || errno != EINTR) return -1;
  }
}

}  // namespace tv
