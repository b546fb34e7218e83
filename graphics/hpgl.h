// Plotter commands (HPGL) of the graph frame and the in-season plot, written to HPGL.OUT.
// Plotter user units are screen pixels: x from the left edge, y upward, scaled once by the
// SC command of the frame's first line, so the plotter draws what the screen shows.
//
// Command lines have no leading blank; the "free" lines (pen resets, velocity and text
// direction changes) start with one blank, which a plotter reads as a separator. Numbers in
// commands take 3 columns, or more when the value needs them (a wider value printed as
// "***" would be a parse error for every plotter).
#pragma once
#include <cstdint>
#include <string>

#include "common/units.h"

namespace tv::hpgl {

constexpr int32_t kUnit = unit::HPGL;       // the plotter file's unit
constexpr const char* kFile = "HPGL.OUT";   // its name in the working directory
constexpr char kLabelEnd = '\x03';          // ends the text of an LB command
constexpr const char* kPenReset = " SP1;";  // free line: back to pen 1
constexpr const char* kEnd = "SP0;AF;";     // put the pen away, advance the page

std::string num(int32_t v);  // I3, or as wide as the value needs

// "IN;IP;IW;SC0,xmax,0,ymax;": initialise, and scale user units to the screen's pixels (the
// lower corner 0,0 is fixed text; xmax and ymax take 3 columns).
std::string init(int32_t xmax, int32_t ymax);
// Pen up, move to (a, b), pen down, draw to (c, d), pen up.
std::string MD(int32_t a, int32_t b, int32_t c, int32_t d);
// One character c at (x, y) at the frame's label size.
std::string LB(int32_t x, int32_t y, char c);
// Select pen p.
std::string SP(int32_t p);
// The closed outline of the box with corners (x1, y1) and (x2, y2).
std::string outline(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// A comment line: the text as a plotter comment, so a message never reads as commands.
std::string comment(const std::string& text);

}  // namespace tv::hpgl
