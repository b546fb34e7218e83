#include "tools/designer.h"

#include <string>

#include "common/console.h"
#include "common/fixed.h"
#include "common/stop.h"
#include "graphics/line.h"
#include "tools/axisdlg.h"
#include "tools/texts.h"

namespace tv {

namespace {

constexpr size_t NAME_COLUMNS = 60;

void lines(Dialog& d, std::initializer_list<const char*> text) {
  for (const char* l : text) SAY(d, l);
}

void hitEnter(Dialog& d) {
  SAY(d, " Hit the Enter key <CR> to continue");
  d.con.answer("Hit the Enter key <CR> to continue");
}

// Steps 1: the welcome text and the board text, each followed by a pause.
void introduction(Dialog& d) {
  lines(d, {"               Welcome to Screenwright",
            "      A program for designing screens for graphs.",
            " You will be asked numerous questions. Some require",
            " yes/no answers.  Just press y or n for those, no",
            " ENTER key. Press the ENTER key after other answers.",
            " The first time you use the program, you will probably make",
            "    some mistakes and not understand everything.  Things will",
            "    will become clearer as you go through the program.", "",
            " If you do not understand a question, try hitting <CR>", ""});
  hitEnter(d);
  lines(
      d,
      {" You should find out whether you have a EGA or CGA display",
       "    system in your computer.  EGA looks much better and you",
       "    should use it if you can.  Otherwise CGA can be used.", "",
       " With EGA, you will have 640x350 points on the",
       " screen and 16 colors.  With CGA, you will have",
       " 640x200 points on the screen and 1 color (white).", "",
       " If you need help with this program, reach me at:",
       "    talverine, the screen layout tools", "    README.md, the section \"Screen layouts:",
       "    screenwright and screenview\"; the file itself", "    is described in docs/manual.md.",
       "    screenwright --help tells how to start it.", " Good Luck!", ""});
  hitEnter(d);
}

// The file name, trimmed of surrounding blanks; the reason when it cannot be one.
std::string fileName(const std::string& typed, std::string& name) {
  const size_t b = typed.find_first_not_of(' ');
  name =
      b == std::string::npos ? std::string() : typed.substr(b, typed.find_last_not_of(' ') - b + 1);
  if (name.empty()) return "a file name is needed";
  if (name.size() > NAME_COLUMNS)
    return "the name has " + std::to_string(name.size()) + " characters, 60 at most";
  return {};
}

// Step 3: the name, confirmed with a key.
void chooseName(Dialog& d) {
  for (;;) {
    SAY(d, " enter name of file for saving screen information");
    const std::string why =
        fileName(d.con.answer("the name of the file for saving screen information"), d.name);
    if (!why.empty()) {
      SAY(d, " Answer again: " + why);
      continue;
    }
    SAY(d, " screen data will be saved to file " + d.name);
    d.con.write(" Is this OK? (y/n)");
    if (YES(d)) return;
  }
}

// Step 4: the file is created (or emptied); false when it cannot be.
bool openFile(Dialog& d) {
  std::filesystem::path path = d.name;
  if (path.is_relative() && !d.dir.empty()) path = d.dir / path;
  if (d.file.open(path, d.name)) return true;
  SAY(d, " The file " + d.name + " cannot be created (" + d.file.why().substr(1) + ")");
  return false;
}

// Step 5: the board and its video mode.
void chooseBoard(Dialog& d) {
  static constexpr int16_t MODES[] = {0, 6, 16, 18};
  for (;;) {
    const int16_t board = READINTS(d, 1, "the number for the type of graphics board", [&] {
      SAY(d, " Enter number for type of graphics board  1 - CGA");
      SAY(d, "                                          2 - EGA");
      SAY(d, "                                          3 - VGA");
    })[0];
    if (board >= 1 && board <= 3) {
      d.board = board;
      d.MODE = MODES[board];
      return;
    }
    SAY(d, " you selected a graphics board that is not supported");
  }
}

// Step 6: the screen of the board, and line 1 of the file.
void screenOfBoard(Dialog& d) {
  d.XMIN = 0;
  d.YMIN = 0;
  SETMODE(d.screen, d.MODE);
  int16_t flag = 1;
  GMODE(d.screen, d.MODE, d.maxcol, d.XMAX, d.YMAX, flag);
  d.file.screen(ScreenLimits{d.MODE, d.XMIN, d.YMIN, d.XMAX, d.YMAX});
}

// Step 8: the sample boxes, drawn wherever they fall (parts off the screen are dropped).
void sampleBoxes(Dialog& d) {
  d.con.write(" Do you want to see sample Graph Display Boxes (y/n)");
  if (!YES(d)) return;
  SAY(d, "      40,40,600,345");
  BOX(d.screen, 1, 40, 600, 40, 345, d.XMAX, d.YMAX, 0);
  lines(d, {"", "", "           60,60,560,300"});
  BOX(d.screen, 1, 60, 560, 60, 300, d.XMAX, d.YMAX, 0);
  if (d.board == 3) {
    lines(d, {"", "", "            50,50,570,440"});
    BOX(d.screen, 1, 50, 570, 50, 440, d.XMAX, d.YMAX, 0);
  }
}

// Step 9: the box's corners, on the screen and confirmed; then the box alone on a clear
// screen and the text window inside it.
void chooseGdb(Dialog& d) {
  for (;;) {
    const std::vector<int16_t> c = READINTS(d, 4, "the coordinates of the Graph Display Box", [&] {
      SAY(d, " enter coordinates for Graph Display Box (GDB)");
      SAY(d, " x-lowerleft,y-lowerleft,x-upperright,y-upperright");
    });
    if (c[0] < d.XMIN || c[1] < d.YMIN || c[2] > d.XMAX || c[3] > d.YMAX) {
      SAY(d, " Graphic Display Box is partly off screen");
      continue;
    }
    d.con.write(fx::Line()
                    .A(" GDB corners are")
                    .I(c[0], 3)
                    .A("x")
                    .I(c[1], 3)
                    .A(" and ")
                    .I(c[2], 3)
                    .A("x")
                    .I(c[3], 3)
                    .A(" OK? (Y/N) default=N")
                    .str());
    if (!YES(d)) continue;
    d.GX1 = c[0];
    d.GY1 = c[1];
    d.GX2 = c[2];
    d.GY2 = c[3];
    REDRAW(d);
    TEXTWINDOW(d);
    d.R = d.R1;
    ATXY(d.screen, d.C1, d.R1);
    d.inWindow = true;
    return;
  }
}

}  // namespace

void RULERS(Dialog& d) {
  for (int16_t x = 0; x <= 630; x = static_cast<int16_t>(x + 10)) {
    const int16_t c = x % 100 == 0 ? 3 : 1;
    LINE(d.screen, c, x, x, 0, 3, d.YMAX);
    LINE(d.screen, c, x, x, d.YMAX, static_cast<int16_t>(d.YMAX - 3), d.YMAX);
  }
  const bool ega = d.board == 2;
  for (int16_t y = 0; y <= (ega ? 340 : 190); y = static_cast<int16_t>(y + 10)) {
    const int16_t c = ega && y % 100 == 0 ? 3 : 1;
    LINE(d.screen, c, 0, 3, y, y, d.YMAX);
    LINE(d.screen, c, d.XMAX, static_cast<int16_t>(d.XMAX - 3), y, y, d.YMAX);
  }
}

void SCREENWRIGHT(Dialog& d) {
  introduction(d);
  VIDQUER(d.screen, d.startMode);
  chooseName(d);
  for (;;) {
    // From here on again when the y-axis dialogue asks for another box: the file starts anew.
    while (!openFile(d)) chooseName(d);
    chooseBoard(d);
    screenOfBoard(d);
    RULERS(d);
    sampleBoxes(d);
    int16_t change = 1;
    while (change == 1) {
      chooseGdb(d);
      XAXDLG(d, change);
      if (change == 1) LEAVEWINDOW(d);
    }
    YAXDLG(d, change);
    if (change == 0) break;
    LEAVEWINDOW(d);
    d.file.close();
  }
  RULERS(d);
  // Once the texts have begun the file is complete but for them: whatever ends the session
  // now, the end line is written, so the accepted texts stay usable.
  try {
    TEXTDLG(d);
  } catch (const ProgramStop&) {
    d.file.end();
    d.file.close();
    throw;
  }
  d.file.end();
  d.file.close();
  SETMODE(d.screen, d.startMode);
}

}  // namespace tv
