#include "batch/runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "batch/csv.h"

extern char** environ;

namespace tv::batch {

namespace fs = std::filesystem;

namespace {

std::string readLog(const fs::path& log) {
  std::ifstream in(log, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// posix_spawn's file actions and attributes, released on every path.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
};

}  // namespace

std::string failureMessage(const std::string& console) {
  std::vector<std::string> lines;
  std::istringstream in(console);
  for (std::string l; std::getline(in, l);) lines.emplace_back(trim(l));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // A numbered stop ends with "Return code N", and some print nothing before it.
  const size_t most = !lines.empty() && lines.back().starts_with("Return code") ? 5 : 4;
  size_t first = lines.size();
  while (first > 0 && !lines[first - 1].empty() && lines.size() - first < most) --first;
  std::string msg;
  for (size_t i = first; i < lines.size(); ++i) msg += (msg.empty() ? "" : " ") + lines[i];
  return msg;
}

Outcome runSeason(const fs::path& program, const fs::path& dir, const fs::path& log,
                  PidSlot& slot) {
  SpawnSetup s;
  const std::string logName = fs::absolute(log).string(), dirName = fs::absolute(dir).string();
  posix_spawn_file_actions_addopen(&s.actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&s.actions, 1, logName.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_adddup2(&s.actions, 1, 2);
  posix_spawn_file_actions_addchdir_np(&s.actions, dirName.c_str());
  // The season starts with the signals as a shell would give them, whatever the batch does.
  sigset_t none, dflt;
  sigemptyset(&none);
  sigemptyset(&dflt);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) sigaddset(&dflt, sig);
  posix_spawnattr_setsigmask(&s.attr, &none);
  posix_spawnattr_setsigdefault(&s.attr, &dflt);
  posix_spawnattr_setflags(&s.attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  const std::string prog = fs::absolute(program).string();
  char* argv[] = {const_cast<char*>(prog.c_str()), nullptr};
  pid_t pid = 0;
  // A system short of processes for a moment (the user's process limit reached by the other
  // seasons) is waited for, a second at most, before the run counts as failed.
  int err = 0;
  for (int tries = 0; tries < 50; ++tries) {
    err = posix_spawn(&pid, prog.c_str(), &s.actions, &s.attr, argv, environ);
    if (err != EAGAIN) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (err) return {127, 0, "cannot start " + prog + ": " + std::strerror(err), false};
  slot.store(pid);
  int wstatus = 0;
  pid_t got;
  while ((got = waitpid(pid, &wstatus, 0)) < 0 && errno == EINTR) {
  }
  slot.store(0);
  if (got < 0) return {127, 0, std::string("lost the season's process: ") + std::strerror(errno)};
  Outcome out;
  if (WIFSIGNALED(wstatus)) {
    out.signal = WTERMSIG(wstatus);
    out.status = 128 + out.signal;
    out.message = std::string("killed by signal ") + std::to_string(out.signal) + " (" +
                  strsignal(out.signal) + ")";
    return out;
  }
  out.status = WEXITSTATUS(wstatus);
  if (out.status != 0) out.message = failureMessage(readLog(log));
  return out;
}

}  // namespace tv::batch
