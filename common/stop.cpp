/*
 * Ends a program by throwing a ProgramStop, which unwinds the stack to its catch.
 */
#include "common/stop.h"

namespace tv {

// Going through unsigned keeps negative codes within 0-255: -1 gives 255.
int statusOfCode(int32_t code) { return static_cast<int>(static_cast<uint32_t>(code) % 256u); }

void stop(int32_t code, std::vector<std::string> lines) {
  throw ProgramStop{std::move(lines), code, statusOfCode(code)};
}

void stop(std::vector<std::string> lines) { throw ProgramStop{std::move(lines), std::nullopt, 0}; }

void fail(std::vector<std::string> lines) { throw ProgramStop{std::move(lines), std::nullopt, 1}; }

}  // namespace tv
