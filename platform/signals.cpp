#include "platform/signals.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace tv {

namespace {

volatile std::sig_atomic_t caught = 0;

void onSignal(int sig) { caught = sig; }

}  // namespace

void catchInterrupts() {
  for (const int sig : {SIGINT, SIGTERM}) {
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a wait for input returns
    sigaction(sig, &sa, nullptr);
  }
}

int interruptSignal() { return caught; }

bool waitForStandardInput() {
  // The signals stay blocked between the look at the flag and the wait, which unblocks them
  // itself: a signal cannot slip in between and leave the wait blocked.
  sigset_t block, old;
  sigemptyset(&block);
  sigaddset(&block, SIGINT);
  sigaddset(&block, SIGTERM);
  sigprocmask(SIG_BLOCK, &block, &old);
  struct pollfd p = {STDIN_FILENO, POLLIN, 0};
  int n = 0;
  int error = 0;
  if (caught == 0) {
    n = ppoll(&p, 1, nullptr, &old);
    error = errno;
  }
  sigprocmask(SIG_SETMASK, &old, nullptr);
  if (caught != 0) return false;
  return n > 0 || error != EINTR;  // input, its end, or nothing to wait on: the read will tell
}

}  // namespace tv
