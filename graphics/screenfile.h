// The screen-information file: one graph screen's video mode, its Graph Display Box (GDB),
// how the x-axis and the two y-axes are numbered, and its free texts. The layout designer
// writes it; the in-season plot and the viewer read it through this one reader.
//
// Lines in order: screen (MODE XMIN YMIN XMAX YMAX), GDB (GX1 GY1 GX2 GY2), x-axis kind and,
// for kinds 1 and 2, its numbering line, the same for the left and the right y-axis, then any
// number of texts, each a flag line "   1" and a 77-column text line, and an end flag "   0".
// Numeric lines are read in free form (values separated by blanks or commas; values beyond
// those asked for are ignored); text lines by columns. Lines may end in CR LF or LF.
//
// Each read takes exactly one line. A line that holds fewer values than asked for, a value
// that is not a number of its kind or lies outside 16 bits, and the end of the file are read
// errors: the read returns false and error() names the file, the line and the field, e.g.
//   GRAPH.SCR line 4, STEP: "2x" is not a number
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "common/fixed.h"

namespace tv {

// The lines as the layout designer writes them. Readers take the numeric lines in free form
// (any spacing, commas too), and the flag and text lines by these columns.
inline constexpr fx::Layout kScreenLine{"(5I4)", {"MODE", "XMIN", "YMIN", "XMAX", "YMAX"}};
inline constexpr fx::Layout kGdbLine{"(4I4)", {"GX1", "GY1", "GX2", "GY2"}};
inline constexpr fx::Layout kKindLine{"(I4)", {"kind"}};
// Integer numbering: LO, HI, STEP, a reserved 0, SCALE, OFFSET.
inline constexpr fx::Layout kIntAxisLine{"(4I8,2F16.8)",
                                         {"LO", "HI", "STEP", "reserved", "SCALE", "OFFSET"}};
inline constexpr fx::Layout kFlagLine{"(I4)", {"flag"}};
inline constexpr fx::Layout kTextLine{"(2I4,A60,3I2,I3)",
                                      {"X", "Y", "TEXT", "DIREC", "LENGTH", "HEIGHT", "COLOR"}};

// Line 1: the mode the layout was designed in and its pixel limits.
struct ScreenLimits {
  int16_t MODE = 0, XMIN = 0, YMIN = 0, XMAX = 0, YMAX = 0;
};

// Line 2: the GDB corners, lower left and upper right, in pixels (y upward).
struct ScreenGdb {
  int16_t GX1 = 0, GY1 = 0, GX2 = 0, GY2 = 0;
};

// Integer numbering (axis kind 1): data values LO at the lower box edge, HI at the upper one,
// labels every STEP; a data value v is at pixel SCALE x v + OFFSET.
struct IntAxisLine {
  int16_t LO = 0, HI = 0, STEP = 0, RESERVED = 0;
  float SCALE = 0, OFFSET = 0;
};

// Real numbering (axis kind 2): LOWER to UPPER by STEP, labels with NDEC decimals.
struct RealAxisLine {
  float LOWER = 0, UPPER = 0, STEP = 0;
  int16_t NDEC = 0;
};

// One free text: starting point, up to 60 characters (drawn up to the first "~"), direction
// 1 to 4 (right, up, left upside down, down), dot width and height, colour.
struct ScreenText {
  int16_t X = 0, Y = 0;
  std::string TEXT;  // 60 characters, blank padded
  int16_t DIREC = 0, LENGTH = 0, HEIGHT = 0, COLOR = 0;
};

class ScreenFileReader {
 public:
  // Opens the file; isOpen() tells whether it could be. shown is the name used in messages.
  ScreenFileReader(const std::filesystem::path& path, std::string shown);
  bool isOpen() const { return in_.is_open(); }

  bool readMode(int16_t& MODE);  // line 1, MODE only (the rest of the line is not looked at)
  bool readLimits(ScreenLimits& limits);  // line 1, all five fields
  bool readGdb(ScreenGdb& gdb);
  bool readKind(int16_t& kind);  // NUMX, NUMY or NUMY2
  bool readIntAxis(IntAxisLine& axis);
  bool readRealAxis(RealAxisLine& axis);
  bool readFlag(int16_t& flag);  // columns 1-4: 1 = a text line follows
  bool readText(ScreenText& text);

  int line() const { return line_; }  // number of the line read last
  const std::string& error() const { return error_; }
  void close() { in_.close(); }

 private:
  bool next();  // reads the next line into rec_; false at the end of the file
  // Free-form values of the current line, named for messages.
  bool ints(std::initializer_list<std::pair<std::string_view, int16_t*>> fields);
  bool real(size_t index, std::string_view name, float& value);
  bool fail(std::string_view field, std::string_view what);

  std::ifstream in_;
  std::string shown_;
  std::string rec_;
  int line_ = 0;
  std::string error_;
};

}  // namespace tv
