// Runs a program's body under the one catch point of its stops.
#pragma once
#include <functional>

#include "common/console.h"

namespace tv {

// Runs body; a stop prints its lines (and "Return code N" when it has a code) on the console.
// Returns the process exit status.
int runProgram(Console& con, const std::function<void()>& body);

}  // namespace tv
