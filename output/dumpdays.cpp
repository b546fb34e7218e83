#include "output/dumpdays.h"

#include <fstream>
#include <string>

#include "common/fixed.h"
#include "common/stop.h"
#include "common/textfile.h"

namespace tv {

namespace {

// A marked day: its day of year in columns 1-4 (the line is read as 19 characters).
constexpr fx::Layout kMarkedDay{"(I4)", {"day"}};

}  // namespace

void RDDUMPDAYS(State& s) {
  s.mgt.DUMPDAYS.fill(0);
  std::ifstream in(s.DIR / "STOP.P");
  if (!in) fail({" Problems opening dump date file"});
  std::string line;
  if (!getRecord(in, line)) fail({" Problems reading dump date file"});  // title line
  // One day of year per line; -1 or the end of the file ends the list.
  for (int32_t lineNo = 2; getRecord(in, line); ++lineNo) {
    int32_t day = 0;
    const fx::Decoded r =
        fx::read<kMarkedDay>(std::string_view(line).substr(0, 19), {"STOP.P", lineNo}, day);
    if (!r.ok()) fail({" Problems reading dump date file", r.error()});
    if (day == -1) return;
    if (day < 1 || day > 366)
      fail({" Bad julian date in dump date file in line# " + fx::I(lineNo, 3),
            r.describe(0) + " is not a day of the year (1 to 366), nor -1"});
    s.mgt.DUMPDAYS[day] = 1;
  }
}

}  // namespace tv
