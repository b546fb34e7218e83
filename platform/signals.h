// Ctrl-C (SIGINT) and termination requests (SIGTERM) while a program runs: once it asks for
// them, they are caught and kept as a flag that the daily loop and every console read look
// at, so that the run ends as by a stop (what was written is kept) instead of at once.
// The flag is the one process-wide value of the suite: a signal handler can reach nothing else.
#pragma once

namespace tv {

// Installs the handlers. A blocked wait for input is cut short by a signal (no restart).
void catchInterrupts();
// The signal caught since the handlers were installed, 0 when none.
int interruptSignal();
// Waits until standard input has something to read (or its end); false when a signal cut the
// wait short.
bool waitForStandardInput();

}  // namespace tv
