// The terminal during a key wait: single keys without echo (raw mode), restored at the end of
// the wait, when a stop passes through, and when the process is ended by a signal.
#pragma once

namespace tv {

// Raw mode for the life of the object (nothing when standard input is not a terminal).
// Ctrl-C still interrupts: the terminal is restored before the signal ends the process.
class RawTerminal {
 public:
  RawTerminal();
  ~RawTerminal();
  RawTerminal(const RawTerminal&) = delete;
  RawTerminal& operator=(const RawTerminal&) = delete;

 private:
  bool active_ = false;
};

// One byte from standard input: waits up to timeoutMs (forever when negative) and, if
// extraFd >= 0, returns -2 as soon as that descriptor becomes readable (the window's
// display); -1 at the end of input or when the time has passed.
int readTerminalByte(int timeoutMs, int extraFd = -1);

// A byte can be read from standard input without waiting.
bool terminalHasInput();

bool stdinIsTerminal();
bool stdoutIsTerminal();

}  // namespace tv
