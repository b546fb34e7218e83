// A fatal stop: one call that ends the program through the catch in each main.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tv {

// Thrown by stop(); carries the lines to print and the exit status.
struct ProgramStop {
  std::vector<std::string> lines;  // printed on the console, one per line
  std::optional<int32_t> code;     // printed as "Return code N" when present
  int status = 0;                  // process exit status
};

// Stop with a numbered code: prints the lines, then "Return code N"; exits with N mod 256.
[[noreturn]] void stop(int32_t code, std::vector<std::string> lines = {});
// Normal stop without a code (exit status 0): prints the lines.
[[noreturn]] void stop(std::vector<std::string> lines);
// Failure without a code of its own (unreadable file, bad record): prints the lines and
// exits with status 1, so that a failure never looks like success.
[[noreturn]] void fail(std::vector<std::string> lines);

// The exit status of a stop with a code: a process status holds only 8 bits.
int statusOfCode(int32_t code);

}  // namespace tv
