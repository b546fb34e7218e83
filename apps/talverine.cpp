// talverine: simulates a potato crop season from the input files of the working directory.
#include <iostream>

#include "common/console.h"
#include "common/program.h"
#include "model/mainprog.h"
#include "output/openout.h"

int main() {
  std::ios::sync_with_stdio(false);
  tv::Console con(std::cin, std::cout);
  tv::UnitTable units;
  auto state = std::make_unique<tv::State>();
  state->con = &con;
  state->units = &units;
  return tv::runProgram(con, [&] { tv::TALVERINE(*state); });
}
