// screenview: draws a screen-information file as it was designed, for inspection.
#include <iostream>

#include "common/cli.h"
#include "common/console.h"
#include "common/program.h"
#include "platform/screen.h"
#include "tools/viewer.h"

// Draws under one runProgram and finishes the screen under a second, so finish() is still
// attempted when drawing returned a nonzero status, and the first nonzero status becomes the exit
// status.
int main(int argc, char** argv) {
  const tv::ProgramInfo info{"screenview",
                             "Draws a screen-information file (written by screenwright) as it was\n"
                             "designed: its box, numbered axes and texts, without data.",
                             false};
  // Zero or more is a final exit status, returned before a console or screen is made.
  if (const int status = tv::handleCommandLine(info, argc, argv); status >= 0) return status;
  std::ios::sync_with_stdio(false);
  tv::Console con(std::cin, std::cout);
  tv::Screen screen(con, tv::programScreen());
  const int status = tv::runProgram(con, [&] { tv::SCREENVIEW(screen); });
  const int end = tv::runProgram(con, [&] { screen.finish(); });
  return status != 0 ? status : end;
}
