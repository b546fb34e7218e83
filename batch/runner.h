// One season as a child process: the real program started in the run's own directory, so its
// reports are exactly those of a lone run, and a crash of one season cannot harm another.
#pragma once
#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace tv::batch {

struct Outcome {
  int status = 0;       // exit status; 128 + N when killed by signal N (as a shell says)
  int signal = 0;       // the killing signal, 0 when the program exited
  std::string message;  // why it failed: the program's last console lines, or the signal
  bool started = true;  // false when the program could not be started at all
};

// Where a running child's pid is kept so that an interrupt can pass the signal on.
using PidSlot = std::atomic<pid_t>;

// Runs program in dir with no console input (end of input at once) and its console output in
// log; the pid is kept in slot while it runs. A program that cannot be started is a failure
// with status 127.
Outcome runSeason(const std::filesystem::path& program, const std::filesystem::path& dir,
                  const std::filesystem::path& log, PidSlot& slot);

// The message of a failed run from its console output: the last block of lines (after the
// last empty line, at most four lines and the closing "Return code N"), joined by blanks.
std::string failureMessage(const std::string& console);

}  // namespace tv::batch
