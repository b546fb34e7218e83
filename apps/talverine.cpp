// talverine: simulates a potato crop season from the input files of the working directory.
#include <iostream>

#include "common/cli.h"
#include "common/console.h"
#include "common/program.h"
#include "model/mainprog.h"
#include "output/openout.h"

int main(int argc, char** argv) {
  const tv::ProgramInfo info{
      "talverine",
      "Simulates a potato crop season day by day from the fixed-column input\n"
      "files of its working directory and writes the reports there.",
      true};
  if (const int status = tv::handleCommandLine(info, argc, argv); status >= 0) return status;
  std::ios::sync_with_stdio(false);
  tv::Console con(std::cin, std::cout);
  tv::UnitTable units;
  auto state = std::make_unique<tv::State>();
  state->con = &con;
  state->units = &units;
  return tv::runProgram(con, [&] { tv::TALVERINE(*state); });
}
