/*
 * Turns a ProgramStop thrown anywhere inside the body into console lines and an exit status; other
 * exceptions pass through.
 */
#include "common/program.h"

#include "common/stop.h"

namespace tv {

int runProgram(Console& con, const std::function<void()>& body) {
  try {
    body();
  } catch (const ProgramStop& stop) {
    for (const auto& line : stop.lines) con.line(line);
    if (stop.code) con.line("Return code " + std::to_string(*stop.code));
    con.flush();
    return stop.status;
  }
  con.flush();
  return 0;
}

}  // namespace tv
