// screenwright: designs a graph screen and saves it as a screen-information file.
#include <iostream>

#include "common/cli.h"
#include "common/console.h"
#include "common/program.h"
#include "platform/screen.h"
#include "tools/designer.h"

// Runs the design dialog on a screen, then finishes that screen in a separate runProgram call, so
// finish() is still attempted when the dialog returned a nonzero status.
int main(int argc, char** argv) {
  const tv::ProgramInfo info{
      "screenwright",
      "Designs a graph screen (its box, axis numbering and texts) and saves\n"
      "it as a screen-information file for talverine's plot and screenview.",
      false};
  if (const int status = tv::handleCommandLine(info, argc, argv); status >= 0) return status;
  std::ios::sync_with_stdio(false);
  tv::Console con(std::cin, std::cout);
  tv::Screen screen(con, tv::programScreen());
  tv::Dialog d(screen);
  const int status = tv::runProgram(con, [&] { tv::SCREENWRIGHT(d); });
  const int end = tv::runProgram(con, [&] { screen.finish(); });
  // The dialog's status wins; with status 0 and end 3 the program exits with 3.
  return status != 0 ? status : end;
}
