#include "output/openout.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "common/fixed.h"
#include "common/stop.h"
#include "common/units.h"
#include "platform/clock.h"
#include "platform/signals.h"

namespace tv {

namespace {

std::string unitText(int32_t unit) { return fx::I(unit, 2); }

// The message of a failed write, naming the unit (the irrigation and runoff reports have
// their own).
std::string writeMessage(int32_t unit) {
  const char* what = unit == unit::REPORT9   ? "Problems Writing Irrigation Report file, LINE="
                     : unit == unit::REPORT8 ? "Problems Writing Runoff Report file, LINE="
                                             : "Problems writing Report file, LINE=";
  return what + fx::I(unit, 0);
}

// The message of a file that cannot be created, naming the unit (the runoff report has its
// own).
std::string createMessage(const std::string& name, int32_t unit) {
  if (unit == unit::REPORT8) return "Problems opening Runoff Report file";
  return " Problems creating output file " + name + " Using Unit=" + unitText(unit);
}

}  // namespace

void OPENOUT(UnitTable& units, int32_t append, const std::filesystem::path& dir,
             const std::string& name, int32_t unit) {
  const auto path = dir / name;
  if (append == 0) {
    OutFile file;
    if (!file.open(path, name, false, writeMessage(unit)))
      fail({createMessage(name, unit), file.why()});
    units.open(unit, std::move(file));
    return;
  }
  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec);
  if (ec) fail({" Problems Openning Output File Using Unit=" + unitText(unit)});
  // The file is opened on its unit first, then its end is found: a name that cannot be
  // opened for writing (a directory, a file that may not be written) fails at the opening.
  OutFile file;
  if (!file.open(path, name, true, writeMessage(unit)))
    fail({" Problems Openning Output File Using Unit=" + unitText(unit), file.why()});
  bool needsNewline = false;
  if (exists && std::filesystem::is_regular_file(path, ec)) {
    // The next record follows the last line of the old content: a last line without its
    // end of line is closed first, so that no record is glued onto it. A pipe or a device
    // has no old content and is written as it stands.
    std::ifstream old(path, std::ios::binary);
    if (!old) fail({" Problems Openning Output File Using Unit=" + unitText(unit)});
    old.seekg(0, std::ios::end);
    const auto size = old.tellg();
    if (size < 0) fail({" Problems Finding EOF for Output File Using Unit=" + unitText(unit)});
    if (size > 0) {
      old.seekg(-1, std::ios::end);
      char last = 0;
      if (!old.get(last))
        fail({" Problems Finding EOF for Output File Using Unit=" + unitText(unit)});
      needsNewline = last != '\n';
    }
  }
  if (needsNewline) file.put("\n");
  units.open(unit, std::move(file));
}

void BANNER(Console& con) {
  con.line("");
  con.line(" ************************************************************");
  con.line(" *                                                          *");
  con.line(" *   TALVERINE  -  potato crop season simulation            *");
  con.line(" *   crop development and growth, soil water, soil nitrogen *");
  con.line(" *                                                          *");
  con.line(" ************************************************************");
  con.line("");
  con.flush();
  WAITSEC(3);
}

int32_t DAYSECS(const Clock& clock) { return secondsOfDay(clock.now()); }

void WAITSEC(int32_t seconds) {
  // Counts whole-second ticks of the clock, across minute and hour boundaries.
  const Clock wall;
  int32_t last = DAYSECS(wall);
  int32_t passed = 0;
  while (passed < seconds) {
    if (interruptSignal() != 0) return;  // the next check of the run stops it at once
    const int32_t now = DAYSECS(wall);
    if (now != last) {
      passed += (now - last + 86400) % 86400;
      last = now;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace tv
