// Writing a screen-information file, part by part as the layout designer accepts each: the
// screen line, the GDB with the x-axis, the left y-axis, the right y-axis, each text, and
// the end line. Every part is written and flushed whole through the checked output path, so
// that a file cut short by a stop holds only whole parts, which the readers name the line of.
// Lines end in CR LF, as DOS text files do (the readers take either).
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/outfile.h"
#include "graphics/screenfile.h"

namespace tv {

// How one axis is numbered: kind 0 not numbered, 1 integer, 2 real.
struct AxisNumbering {
  int16_t kind = 0;
  IntAxisLine integer;
  RealAxisLine real;
};

// The integer numbering line of an axis, or empty when a value does not fit its column
// (SCALE and OFFSET in F16.8 hold -999999.99999999 to 9999999.99999999).
std::string INTAXISLINE(const IntAxisLine& a);

class ScreenFileWriter {
 public:
  // Creates the file, or empties one of that name; false with why() when it cannot be.
  bool open(const std::filesystem::path& path, const std::string& shown);
  const std::string& why() const { return why_; }
  bool isOpen() const { return out_.isOpen(); }

  void screen(const ScreenLimits& l);                      // line 1
  void xAxis(const ScreenGdb& g, const AxisNumbering& x);  // lines 2 to 4
  void yAxis(const AxisNumbering& y);                      // lines 5-6 or 7-8
  void text(const ScreenText& t);                          // a flag line "   1" and the text
  void end();                                              // the end line "   0"
  void close();

 private:
  void part(const std::string& lines);  // whole lines, each ending in CR LF
  static std::string axisLines(const AxisNumbering& a);

  OutFile out_;
  std::string why_;
};

}  // namespace tv
