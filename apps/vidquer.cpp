// vidquer: reports the number of the video mode the screen is in.
#include "tools/vidquer.h"

#include <iostream>

#include "common/cli.h"
#include "common/console.h"
#include "common/program.h"
#include "platform/screen.h"

int main(int argc, char** argv) {
  const tv::ProgramInfo info{"vidquer", "Reports the number of the current video mode.", false};
  if (const int status = tv::handleCommandLine(info, argc, argv); status >= 0) return status;
  std::ios::sync_with_stdio(false);
  tv::Console con(std::cin, std::cout);
  // A query needs no window and leaves no picture.
  tv::ScreenOptions options = tv::programScreen();
  options.window = false;
  options.pictureDir.clear();
  tv::Screen screen(con, options);
  return tv::runProgram(con, [&] { tv::vidquerProgram(screen); });
}
