// The layout designer's dialogue state and its ways of asking: the layout as far as it is
// known, the text window inside the Graph Display Box (GDB) where prompts are written while
// the box is on the screen, single-key yes/no answers and typed lines of numbers that are
// asked again until they can be used.
//
// The text window, in console cells (columns 1-80, rows 1-25), follows the box:
//   C1 = GX1 / XMAX x 80 + 2 (real arithmetic, truncated), C2 = C1 + 4 x ((GX2 - GX1) x 20 / XMAX),
//   R1 = (YMAX - GY2) x 25 / YMAX + 2, R2 = (GY2 - GY1) x 25 / YMAX + R1 - 2,
// and R, the row of the next prompt, starts at R1. A prompt that would fall below row 25
// blanks the rows R1 to 25 from column C1 on and starts again at R1.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/drawgrph.h"
#include "platform/screen.h"
#include "tools/screenwrite.h"

namespace tv {

struct Dialog {
  Dialog(Screen& s, std::filesystem::path d = {})
      : screen(s), con(s.console()), dir(std::move(d)) {}
  Screen& screen;
  Console& con;
  std::filesystem::path dir;  // where the file is written (empty: the working directory)
  ScreenFileWriter file;
  std::string name;  // the file's name as typed

  int16_t startMode = 3;  // the video mode found at the start, restored at the end
  int16_t board = 0, MODE = 0, XMIN = 0, YMIN = 0, XMAX = 0, YMAX = 0, maxcol = 0;
  int16_t GX1 = 0, GY1 = 0, GX2 = 0, GY2 = 0;
  int16_t C1 = 0, C2 = 0, R1 = 0, R2 = 0, R = 0;
  bool inWindow = false;  // prompts are written in the text window (the box is on the screen)
  AxisNumbering x, left, right;
};

// ---- the text window ----
void TEXTWINDOW(Dialog& d);
// Five blanks at columns first, first + 5, ... up to C2 - 4 of the rows R1 to R2.
void BLANKWINDOW(Dialog& d, int16_t first);
// Moves the cursor to (C1, R) and writes the text (no line end).
void AT(Dialog& d, std::string_view text);
// Column of a typed answer on the prompt row: GX2 / XMAX x 80 - back (real arithmetic).
int16_t ANSWERCOL(const Dialog& d, int16_t back);
// Clears the screen and draws the box again.
void REDRAW(Dialog& d);
// What the previews and texts are drawn with: the layout tools' rules of the frame.
GraphFrame FRAMEOF(const Dialog& d);
FrameOutput PREVIEW(Dialog& d);

// ---- answers ----
// A key: "y" or "Y" is yes. Outside the window the prompt's line is ended after the key.
bool YES(Dialog& d);
// A key where only "n" or "N" says no (Enter and every other key accept).
bool NOTNO(Dialog& d);
// Writes a prompt line of the main dialogue (outside the window), on a line of its own.
void SAY(Dialog& d, std::string_view text);
// The main dialogue leaves the window: its next prompts start on a new line.
void LEAVEWINDOW(Dialog& d);

// Why a typed answer cannot be used; empty when it can.
using IntCheck = std::function<std::string(const std::vector<int16_t>&)>;
using RealCheck = std::function<std::string(const RealAxisLine&)>;

// The n whole numbers of a typed line (free form: blanks or commas between them, values
// beyond n ignored, an empty line is 0 when one number is asked for); the reason when the
// line does not hold them as 16-bit integers.
std::string PARSEINTS(std::string_view line, int n, std::vector<int16_t>& values);
// Lower, upper and step values (reals) and the number of decimals (an integer).
std::string PARSEREALS(std::string_view line, RealAxisLine& values);

// Asks until a typed line holds n usable numbers. `ask` writes the question and puts the
// cursor where the answer is typed. A refused answer is told as " Answer again: " and the
// reason: in the main dialogue on a line of its own, then the question again; in the text
// window on the next prompt row, the answer typed after it. `what` names the question when
// the input ends while it is awaited.
std::vector<int16_t> READINTS(Dialog& d, int n, std::string_view what,
                              const std::function<void()>& ask, const IntCheck& check = {});
RealAxisLine READREALS(Dialog& d, std::string_view what, const std::function<void()>& ask,
                       const RealCheck& check = {});

}  // namespace tv
