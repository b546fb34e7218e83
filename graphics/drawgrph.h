// The graph frame drawn from a screen-information file: the video mode, the Graph Display
// Box, the numbered x-axis and left and right y-axes, the free texts; with plotter output
// the same picture as HPGL commands. The in-season plot then draws its curves into the box.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "graphics/screenfile.h"

namespace tv {

class Console;
class Screen;
class UnitTable;

// Minimum and maximum of each plotted variable, index 1..26: entry k (1 = the x variable,
// 2..13 the y variables) the maximum, entry 13 + k the minimum.
using RangeTable = std::array<float, 27>;

// What the frame hands to the plot: the mode's limits, the GDB and the x scale.
struct GraphFrame {
  int16_t MODE = 0;
  int16_t XMIN = 0, XMAX = 0, YMIN = 0, YMAX = 0;
  int16_t GX1 = 0, GX2 = 0, GY1 = 0, GY2 = 0;
  float XSCALE = 0, XOFF = 0;  // pixel x = XSCALE x data value + XOFF
};

// The rules that differ between the in-season plot and the layout tools.
struct FrameRules {
  // The plot's rules; false: the viewer's and the designer's previews, where a read error
  // of the file ends the program with the reader's message.
  bool plot = true;
  bool allText = false;       // designer: texts are drawn with all 60 characters
  int16_t yMinusColour = -1;  // designer: colour of y-axis minus signs (-1: the frame's)
};

// Where the frame is drawn and written.
struct FrameOutput {
  Screen& screen;
  Console& con;
  UnitTable* plotter = nullptr;  // HPGL.OUT's unit table when plotter output is on
  FrameRules rules;
};

// The file dialogue: a name typed, "?" for a list of the files matching a pattern, or Enter
// for the previous file. Returns the path opened relative to dir, and remembers the name.
std::filesystem::path CHOOSEFILE(Screen& screen, Console& con, std::string& previous,
                                 const std::filesystem::path& dir);

// Asks for the file, then draws the frame from it (the plot's rules).
void DRAWGRPH(FrameOutput& out, std::string& previous, const std::filesystem::path& dir,
              const RangeTable& range, GraphFrame& frame);

// Draws the frame from an open file, from its first line on.
void DRAWFRAME(FrameOutput& out, ScreenFileReader& file, const RangeTable& range,
               GraphFrame& frame);

// The axis parts of the file (the frame's colour, the GDB in frame). XAXIS sets XSCALE and
// XOFF; YAXES numbers the left, then the right y-axis.
void XAXIS(FrameOutput& out, ScreenFileReader& file, int16_t colour, const RangeTable& range,
           GraphFrame& frame);
void YAXES(FrameOutput& out, ScreenFileReader& file, int16_t colour, const RangeTable& range,
           const GraphFrame& frame);

// An integer axis's numbering: labels LO to HI by STEP; a value v stands at pixel
// SCALE x v + OFFSET.
struct IntAxis {
  int32_t LO = 0, HI = 0, STEP = 0;
  float SCALE = 0, OFFSET = 0;
};

// The parts of the frame drawn from values already known (the frame reads them from the
// file; the layout designer's previews give them as typed): the ticks and labels of an
// integer x-axis or y-axis (right: at GX2), of a real axis (axis 0 = x, 1 = left y,
// 2 = right y), and one free text.
void xIntegerAxis(FrameOutput& out, int16_t colour, const IntAxis& a, const GraphFrame& f);
void yIntegerAxis(FrameOutput& out, int16_t colour, const IntAxis& a, bool right,
                  const GraphFrame& f);
void realAxis(FrameOutput& out, int16_t colour, RealAxisLine a, int axis, const GraphFrame& f);
void drawText(FrameOutput& out, const ScreenText& t, const GraphFrame& f);

// Labels: an integer's digits (no sign) or a 9-character real field, from (x, y) on, 8
// pixels a character; x moves on past the label.
void INUM(FrameOutput& out, int16_t colour, int32_t value, int16_t& x, int16_t y, int16_t ymax);
void RNUM(FrameOutput& out, int16_t colour, const std::string& field, int16_t& x, int16_t y,
          int16_t ymax);

}  // namespace tv
