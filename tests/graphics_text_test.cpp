// The text-screen routines on the 80 x 25 text-screen model, and the ANSI cursor move.
#include <gtest/gtest.h>

#include "graphics_fixture.h"

namespace tv::test {
namespace {

// Fills the text screen with letters so that a blanked window shows.
void fill(Screen& s) {
  for (int r = 0; r < TextScreen::ROWS; ++r)
    for (int c = 0; c < TextScreen::COLS; ++c)
      s.text().at(r, c) = TextCell{static_cast<char>('A' + r), 0x1E};
}

// The 1-based cells of the window (r1, c1)-(r2, c2) are blank in attribute 7, the rest not.
void expectBlankWindow(const Screen& s, int r1, int c1, int r2, int c2) {
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      const bool inside = r >= r1 && r <= r2 && c >= c1 && c <= c2;
      const TextCell& cell = s.text().at(r - 1, c - 1);
      ASSERT_EQ(cell.ch == ' ' && cell.attr == 7, inside) << "row " << r << " column " << c;
    }
}

TEST(TextTest, WindowsAreBlankedClampedToTheScreenAndTheCursorStays) {
  struct Win {
    int16_t row, col, ncols, nrows;
    int r1, c1, r2, c2;
  };
  const Win wins[] = {
      {24, 70, 20, 5, 24, 70, 25, 80},  // clamped to rows 24-25, columns 70-80
      {1, 1, 80, 25, 1, 1, 25, 80},
      {10, 5, 3, 2, 10, 5, 11, 7},
  };
  for (const auto& w : wins) {
    ScreenRig rig;
    fill(rig.screen);
    LOCATE(rig.screen, 3, 4);
    CLRWIN(rig.screen, w.row, w.col, w.ncols, w.nrows);
    expectBlankWindow(rig.screen, w.r1, w.c1, w.r2, w.c2);
    int16_t row = 0, col = 0;
    CURPOS(rig.screen, row, col);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(col, 4);
  }
  ScreenRig rig;
  fill(rig.screen);
  CLRLINE(rig.screen, 7);
  expectBlankWindow(rig.screen, 7, 1, 7, 80);
  fill(rig.screen);
  CLRBELOW(rig.screen, 20);
  expectBlankWindow(rig.screen, 20, 1, 25, 80);
  fill(rig.screen);
  LOCATE(rig.screen, 9, 9);
  CLS(rig.screen);
  expectBlankWindow(rig.screen, 1, 1, 25, 80);
  int16_t row = 0, col = 0;
  CURPOS(rig.screen, row, col);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 1);
}

TEST(TextTest, ClearToTheEndOfTheLineWritesBlanksThroughTheConsole) {
  ScreenRig rig;
  fill(rig.screen);
  LOCATE(rig.screen, 2, 2);
  CLREOL(rig.screen, 5, 77);
  EXPECT_EQ(rig.screen.text().rowText(4), std::string(76, 'E') + "    ");
  EXPECT_EQ(rig.out.str(), "    ");
  int16_t row = 0, col = 0;
  CURPOS(rig.screen, row, col);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(col, 2);
}

TEST(TextTest, ScrollingMovesTheScreenAndWindowsByLines) {
  ScreenRig rig;
  fill(rig.screen);
  SCROLL(rig.screen, 1);  // up
  EXPECT_EQ(rig.screen.text().rowText(0), std::string(80, 'B'));
  EXPECT_EQ(rig.screen.text().rowText(24), std::string(80, ' '));
  SCROLL(rig.screen, 2);  // down
  EXPECT_EQ(rig.screen.text().rowText(0), std::string(80, ' '));
  EXPECT_EQ(rig.screen.text().rowText(1), std::string(80, 'B'));

  fill(rig.screen);
  SCROLLW(rig.screen, 2, 3, 4, 5, 1, 2);  // rows 2-6, columns 3-6, up by 2
  EXPECT_EQ(rig.screen.text().rowText(1).substr(0, 8), "BBDDDDBB");
  EXPECT_EQ(rig.screen.text().rowText(4).substr(0, 8), "EE    EE");
  EXPECT_EQ(rig.screen.text().rowText(5).substr(0, 8), "FF    FF");
  EXPECT_EQ(rig.screen.text().rowText(6).substr(0, 8), "GGGGGGGG");
}

TEST(TextTest, CursorSizeCountsFromTheCellsBottomLine) {
  struct Case {
    int16_t mode, top, bottom, newTop, newBottom, ch, cl;
  };
  const Case cases[] = {
      {3, 9, 7, 9, 7, 6, 7},  // below the 8-line cell: nothing happens
      {3, 6, 7, 1, 0, 1, 0},
      {3, 0, 7, 7, 0, 7, 0},
      {7, 9, 13, 4, 0, 4, 0},  // the monochrome cell has 14 lines
  };
  for (const auto& c : cases) {
    ScreenRig rig;
    SETMODE(rig.screen, c.mode);
    int16_t top = c.top, bottom = c.bottom;
    CURSIZE(rig.screen, top, bottom);
    EXPECT_EQ(top, c.newTop);
    EXPECT_EQ(bottom, c.newBottom);
    EXPECT_EQ(rig.screen.text().shapeTop, c.ch);
    EXPECT_EQ(rig.screen.text().shapeBottom, c.cl);
  }
  ScreenRig rig;
  CURHIDE(rig.screen);
  EXPECT_EQ(rig.screen.text().shapeTop, 0x20);
  EXPECT_EQ(rig.screen.text().shapeBottom, 0);
}

TEST(TextTest, AttributesFromStyleBlinkAndUnderlineKeepTheCharacters) {
  ScreenRig rig;
  fill(rig.screen);
  SETATTR(rig.screen, 1, 79, 3, 2, 0, 0);  // reverse, running on into row 2
  EXPECT_EQ(rig.screen.text().at(0, 78).attr, 0x70);
  EXPECT_EQ(rig.screen.text().at(0, 79).attr, 0x70);
  EXPECT_EQ(rig.screen.text().at(1, 0).attr, 0x70);
  EXPECT_EQ(rig.screen.text().at(1, 1).attr, 0x1E);
  EXPECT_EQ(rig.screen.text().at(1, 0).ch, 'B');
  SETATTR(rig.screen, 3, 1, 1, 9, 6, 0);  // unknown style: the last one, blinking
  EXPECT_EQ(rig.screen.text().at(2, 0).attr, 0xF0);
  SETATTR(rig.screen, 3, 2, 1, 3, 6, 5);  // underline replaces the style, blink added
  EXPECT_EQ(rig.screen.text().at(2, 1).attr, 0x81);
  SETATTR(rig.screen, 3, 3, 1, 4, 0, 0);
  EXPECT_EQ(rig.screen.text().at(2, 2).attr, 0x00);
}

TEST(TextTest, AnsiCursorMoveWritesBlankEscapeRowColumn) {
  struct Case {
    int16_t col, row;
    const char* text;
  };
  const Case cases[] = {
      {5, 12, " \x1b[12;5H"},
      {1, 1, " \x1b[1;1H"},
      {80, 25, " \x1b[25;80H"},
      // Rows beyond 99 keep their digits (a two-digit field would print "**").
      {3, 104, " \x1b[104;3H"},
  };
  for (const auto& c : cases) {
    ScreenRig rig;
    ATXY(rig.screen, c.col, c.row);
    EXPECT_EQ(rig.out.str(), c.text);
  }
  ScreenRig rig;
  ATXY(rig.screen, 5, 12);
  int16_t row = 0, col = 0;
  CURPOS(rig.screen, row, col);
  EXPECT_EQ(row, 12);
  EXPECT_EQ(col, 5);
}

TEST(TextTest, PutCharacterWritesAtTheCursorAndAdvances) {
  ScreenRig rig;
  LOCATE(rig.screen, 4, 79);
  for (char ch : std::string("OK!")) PUTCHR(rig.screen, ch);
  EXPECT_EQ(rig.out.str(), "OK!");
  EXPECT_EQ(rig.screen.text().rowText(3).substr(78), "OK");
  EXPECT_EQ(rig.screen.text().rowText(4).substr(0, 1), "!");
  int16_t row = 0, col = 0;
  CURPOS(rig.screen, row, col);
  EXPECT_EQ(row, 5);
  EXPECT_EQ(col, 2);
}

}  // namespace
}  // namespace tv::test

namespace tv::test {
namespace {

// With a terminal behind the console the routines show the text screen through ANSI
// sequences: the window's cells with their colours, then the cursor where the model has it.
TEST(TextTest, OnATerminalTheWindowIsRedrawnWithAnsiSequences) {
  ScreenOptions o;
  o.ansi = true;
  ScreenRig rig("", o);
  LOCATE(rig.screen, 5, 6);
  rig.out.str("");
  CLRWIN(rig.screen, 2, 3, 2, 1);
  EXPECT_EQ(rig.out.str(),
            "\x1b[2;3H\x1b[0;37;40m  \x1b[0m\x1b[5;6H\x1b[?25h"  // the blanked cells
            "\x1b[5;6H\x1b[?25h");                               // the cursor put back
  rig.out.str("");
  SETATTR(rig.screen, 1, 1, 1, 3, 6, 0);  // bright and blinking
  EXPECT_NE(rig.out.str().find("\x1b[1;1H\x1b[0;37;40;1;5m \x1b[0;37;40m   "), std::string::npos)
      << rig.out.str();
  rig.out.str("");
  CURHIDE(rig.screen);
  EXPECT_EQ(rig.out.str(), "\x1b[1;1H\x1b[?25l");  // the cursor stays where SETATTR put it
}

}  // namespace
}  // namespace tv::test
