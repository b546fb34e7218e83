#include "output/dumpdays.h"

#include <fstream>
#include <string>

#include "common/fixed.h"
#include "common/stop.h"
#include "common/textfile.h"

namespace tv {

void RDDUMPDAYS(State& s) {
  s.mgt.DUMPDAYS.fill(0);
  std::ifstream in(s.DIR / "STOP.P");
  if (!in) fail({" Problems opening dump date file"});
  std::string line;
  if (!getRecord(in, line)) fail({" Problems reading dump date file"});  // title line
  // One day of year per line in columns 1-4; -1 or the end of the file ends the list.
  for (int32_t lineNo = 2; getRecord(in, line); ++lineNo) {
    fx::FieldReader rd(std::string_view(line).substr(0, 19));
    const int32_t day = rd.I(4);
    if (!rd.ok()) fail({" Problems reading dump date file"});
    if (day == -1) return;
    if (day < 1 || day > 366)
      fail({" Bad julian date in dump date file in line# " + fx::I(lineNo, 3)});
    s.mgt.DUMPDAYS[day] = 1;
  }
}

}  // namespace tv
