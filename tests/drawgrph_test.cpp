// The graph frame from a screen-information file: box, axis numbering (from the file, from
// the range table, real axes), texts, read errors, and the file dialogue; on the raster and
// in the plotter file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/stop.h"
#include "tests/plot_fixture.h"

namespace tv::test {
namespace {

using Strings = std::vector<std::string>;

bool has(const Strings& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// The file description's example: EGA, GDB (60, 60)-(560, 300), x 0 to 100 by 20, left y
// 0 to 60 by 10, right y not numbered, a title "TITLE" at (100, 300).
const Strings kExample = {"  16   0   0 639 349",
                          "  60  60 560 300",
                          "   1",
                          intAxis(0, 100, 20, 5.0f, 60.0f),
                          "   1",
                          intAxis(0, 60, 10, 4.0f, 60.0f),
                          "   0",
                          "   1",
                          textLine(100, 300, "TITLE~", 1, 2, 2, 1),
                          "   0"};

TEST(DrawGraph, TheExampleLayoutOnTheRasterAndThePlotter) {
  FrameRig rig;
  rig.file("EXAMPLE.SCR", kExample);
  const GraphFrame f = rig.draw("EXAMPLE.SCR");
  EXPECT_EQ(f.MODE, 16);
  EXPECT_EQ(f.XMAX, 639);
  EXPECT_EQ(f.YMAX, 349);
  EXPECT_EQ(f.XSCALE, 5.0f);
  EXPECT_EQ(f.XOFF, 60.0f);
  const int Y = 349;
  // The box in the frame colour 2 (the mode has 16 colours).
  for (auto [x, y] : {std::pair{60, 60}, {560, 60}, {560, 300}, {60, 300}, {300, 60}, {60, 200}})
    EXPECT_EQ(rig.at(x, y, Y), 2) << x << "," << y;
  // x ticks at 20, 40, 60, 80 (pixels 160 ... 460), four pixels up from the box edge; none at
  // 100, the box's corner.
  for (int px : {160, 260, 360, 460}) EXPECT_EQ(rig.at(px, 64, Y), 2) << px;
  EXPECT_EQ(rig.at(210, 64, Y), 0);
  // y ticks at 10 ... 50 (pixels 100 ... 260) pointing into the box.
  for (int py : {100, 140, 180, 220, 260}) EXPECT_EQ(rig.at(64, py, Y), 2) << py;
  EXPECT_EQ(rig.at(64, 300 - 40 + 20, Y), 0);

  const Strings labels = rig.labels();
  // x labels 0 ... 80: digits 8 pixels apart from px - 4, one pixel left and seven down on
  // the plotter; 100 is not labelled.
  for (const char* l : {"55,52:0", "155,52:2", "163,52:0", "455,52:8", "463,52:0"})
    EXPECT_TRUE(has(labels, l)) << l;
  EXPECT_FALSE(has(labels, "555,52:1"));
  // y labels 0 ... 60 (60 included): a single digit at GX1 - 16, two digits at GX1 - 24.
  for (const char* l : {"43,57:0", "35,97:1", "43,97:0", "35,297:6", "43,297:0"})
    EXPECT_TRUE(has(labels, l)) << l;
  EXPECT_EQ(labels.size(), 9u + 13u);

  const Strings p = rig.plotter();
  ASSERT_GE(p.size(), 5u);
  EXPECT_EQ(p[0], "IN;IP;IW;SC0,639,0,349;");
  EXPECT_EQ(p[1], " SP1;");
  EXPECT_EQ(p[2], " VS3.;");
  EXPECT_EQ(p[3], "PU;PA 60, 60;PD;PA560, 60;PA560,300;PA 60,300;PA 60, 60;PU;");
  EXPECT_EQ(p[4], " VS;");
  EXPECT_TRUE(has(p, "PU;PA160, 60;PD;PA160, 64;PU;"));
  EXPECT_TRUE(has(p, "PU;PA 60,100;PD;PA 64,100;PU;"));
  // The title: five characters, the plotter's first at (X, Y - 8 x HEIGHT), 6 x LENGTH apart.
  EXPECT_TRUE(has(p, "SR  1.40,  2.60;"));
  EXPECT_TRUE(has(p, "PA100,284;LBT\x03"));
  EXPECT_TRUE(has(p, "PA148,284;LBE\x03"));
  EXPECT_EQ(rig.count(" SP1;"), 1u + 5u);
  EXPECT_EQ(p.back(), " SR.7,1.3;");
  // Title pixels in colour 1 within the five character cells (16 x 16 each) from (100, 300).
  int titleDots = 0;
  for (int x = 100; x < 180; ++x)
    for (int y = 284; y < 300; ++y) titleDots += rig.screen.pixel(x, 350 - y - 1) == 1;
  EXPECT_GT(titleDots, 50);
}

TEST(DrawGraph, ADegenerateOrOffScreenBoxTakesTheDefault) {
  const char* boxes[] = {"  60  60  60 300", "  60  60 700 300", "  60  -5 500 300",
                         "  60  60 500 480"};
  for (const char* box : boxes) {
    FrameRig rig;
    rig.file("G.SCR", {"  18", box, "   3", "   3", "   3", "   0"});
    const GraphFrame f = rig.draw("G.SCR");
    EXPECT_EQ(f.GX1, 60) << box;
    EXPECT_EQ(f.GY1, 60) << box;
    EXPECT_EQ(f.GX2, 579) << box;
    EXPECT_EQ(f.GY2, 469) << box;
  }
}

TEST(DrawGraph, AutomaticStepsFromTheRangeTable) {
  // x: day of the year 80 to 280 (step 20); left: 0 to 3000 (step 300); right: 0 to 280
  // (step 20).
  RangeTable range{};
  range[1] = 280, range[14] = 80;
  range[2] = 3000, range[15] = 0;
  range[3] = 280, range[16] = 0;
  FrameRig rig;
  rig.file("G.SCR", {"  18", "  80  60 580 460", "   0", "   0", "   1",
                     intAxis(5, 5, 1, 0.0f, 0.0f),  // LO = HI: numbered from the range too
                     "   0"});
  const GraphFrame f = rig.draw("G.SCR", range);
  EXPECT_EQ(f.XSCALE, 2.5f);
  EXPECT_EQ(f.XOFF, 80.0f - 2.5f * 80.0f);
  const Strings l = rig.labels();
  // x: 80 at pixel 80, then every 20 days 50 pixels on; 280 itself not labelled.
  EXPECT_TRUE(has(l, "75,52:8"));
  EXPECT_TRUE(has(l, "125,52:1"));  // 100
  EXPECT_TRUE(has(l, "525,52:2"));  // 260
  EXPECT_FALSE(has(l, "575,52:2"));
  // left: 3000 at the top (y 460 + 4), four digits from GX1 - 40.
  EXPECT_TRUE(has(l, "39,457:3"));
  EXPECT_TRUE(has(l, "63,457:0"));
  EXPECT_TRUE(has(l, "47,97:3"));  // 300 at y = 60 + 400 x 300 / 3000 + 4 = 104
  // right: 0 to 280 by 20 beside GX2; W = 3 digits: one digit at GX2 + 24 - 7.
  EXPECT_TRUE(has(l, "596,57:0"));
  EXPECT_TRUE(has(l, "580,457:2"));  // 280 at the top: GX2 + 24 - 23

  // One y variable: the right axis is not numbered. Limits with the same integer part
  // (specific gravity 1.0 to 1.2) span one unit: labels 1 and 2, no tick between.
  range[3] = 0, range[16] = 0;
  range[2] = 1.2f, range[15] = 1.0f;
  FrameRig one;
  one.file("G.SCR", {"  18", "  80  60 580 460", "   3", "   0", "   0", "   0"});
  one.draw("G.SCR", range);
  const Strings l1 = one.labels();
  EXPECT_EQ(l1, (Strings{"63,57:1", "63,457:2"}));
}

TEST(DrawGraph, RealAxesAndTheirLabelFields) {
  FrameRig rig;
  rig.file("G.SCR", {"  18", "  60  60 560 460", "   2", "  0. 1. 0.25 2", "   2",
                     "  -1.5 198.5 50. 1", "   2", "  0.0 10.0 5.0 1", "   0"});
  const GraphFrame f = rig.draw("G.SCR");
  EXPECT_EQ(f.XSCALE, 500.0f);
  EXPECT_EQ(f.XOFF, 60.0f);
  const int Y = 479;
  // x: ticks at 0.25, 0.5, 0.75; labels 0.00 ... 1.00, five of them.
  for (int px : {185, 310, 435}) EXPECT_EQ(rig.at(px, 62, Y), 2) << px;
  const Strings l = rig.labels();
  for (const char* s : {"55,52:0", "63,52:.", "71,52:0", "79,52:0", "555,52:1", "563,52:.",
                        "579,52:0", "305,52:0", "313,52:.", "321,52:5"})
    EXPECT_TRUE(has(l, s)) << s;
  // Left: -1.5 with W = 5 is a minus sign, then 0, 0, 1, the point and 5, from
  // GX1 - 8 x 5 - 12 = 8; its y is 60 + 5 = 65.
  for (const char* s : {"7,58:0", "15,58:0", "23,58:1", "31,58:.", "39,58:5"})
    EXPECT_TRUE(has(l, s)) << s;
  EXPECT_TRUE(has(rig.plotter(), "PU;PA  2, 61;PD;PA  7, 61;PU;"));
  // Right: " 0.0", " 5.0", "10.0" from GX2 + 8 (a blank is skipped), ticks inside the box.
  for (const char* s : {"575,58:0", "583,58:.", "591,58:0", "567,458:1", "575,458:0"})
    EXPECT_TRUE(has(l, s)) << s;
  EXPECT_EQ(rig.at(557, 260, Y), 2);
}

TEST(DrawGraph, TextsStopAtTheirFirstTildeAndABadDirectionDrawsNothing) {
  FrameRig rig;
  rig.file("G.SCR", {"  18", "  60  60 560 460", "   3", "   3", "   3", "   1",
                     textLine(100, 200, "~ABC", 1, 1, 1, 4), "   1",
                     textLine(100, 300, "HELLO~X", 1, 1, 1, 4), "   1",
                     textLine(300, 300, "BAD", 7, 1, 1, 4), "   0"});
  rig.draw("G.SCR");
  const Strings p = rig.plotter();
  EXPECT_EQ(std::count_if(p.begin(), p.end(),
                          [](const std::string& s) {
                            return s.find(";LB") != std::string::npos || s.rfind("PA", 0) == 0;
                          }),
            5);
  EXPECT_TRUE(has(p, "PA124,292;LBO\x03"));
  EXPECT_TRUE(has(p, "CO\"BAD DIRECTION VALUE, DIREC= 7\";"));
  EXPECT_NE(rig.out.str().find(" BAD DIRECTION VALUE, DIREC= 7\n"), std::string::npos);
  int dots = 0, bad = 0, tilde = 0;
  for (int x = 0; x < 640; ++x)
    for (int y = 0; y < 480; ++y) {
      const bool lit = rig.screen.pixel(x, y) == 4;
      dots += lit;
      bad += lit && x >= 290 && x < 330;
      tilde += lit && y > 479 - 210 && y < 479 - 190;
    }
  EXPECT_GT(dots, 40);  // HELLO
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(tilde, 0);
}

TEST(DrawGraph, TextsInTheFourDirectionsOnThePlotter) {
  FrameRig rig;
  rig.file(
      "G.SCR",
      {"  18", "  60  60 560 460", "   3", "   3", "   3", "   1",
       textLine(300, 200, "AB", 1, 1, 1, 9), "   1", textLine(300, 200, "AB", 2, 2, 1, 9), "   1",
       textLine(300, 200, "AB", 3, 1, 2, 9), "   1", textLine(300, 200, "AB", 4, 1, 1, 9), "   0"});
  rig.draw("G.SCR");
  const Strings p = rig.plotter();
  // Right: from a character's height below the start, 6 x LENGTH apart; up: from the start;
  // upside down to the left: from a height above; down: from the start, downward.
  const Strings expected[] = {
      {" DI1,0;", "SR  0.70,  1.30;", "PA300,192;LBA\x03", "PA306,192;LBB\x03"},
      {" DI0,1;", "SR  1.40,  1.30;", "PA300,200;LBA\x03", "PA300,212;LBB\x03"},
      {" DI-1,0;", "SR  0.70,  2.60;", "PA300,216;LBA\x03", "PA294,216;LBB\x03"},
      {" DI0,-1;", "SR  0.70,  1.30;", "PA300,200;LBA\x03", "PA300,194;LBB\x03"}};
  for (const Strings& e : expected) {
    auto at = std::search(p.begin(), p.end(), e.begin(), e.begin() + 2);
    ASSERT_NE(at, p.end()) << e[0];
    EXPECT_TRUE(std::find(at, p.end(), e[2]) != p.end()) << e[2];
    EXPECT_TRUE(std::find(at, p.end(), e[3]) != p.end()) << e[3];
  }
  EXPECT_EQ(rig.count("SP  1;"), 8u);  // colour 9 is pen 1
}

TEST(DrawGraph, ReadErrorsAreReportedAndTheRestIsStillRead) {
  FrameRig rig("\n\n");
  rig.file("G.SCR", {"  18", "  60  60 560 460", "   1", "       0     100      2x", "   1",
                     intAxis(0, 40, 10, 10.0f, 60.0f), "   0", "   1", "  1x 300TITLE"});
  rig.draw("G.SCR");
  const std::string out = rig.out.str();
  EXPECT_NE(
      out.find(" ERROR READING X-AXIS VALUES\n G.SCR line 4, STEP: \"2x\" is not an "
               "integer\nPause - Please enter a blank line (to continue) or a DOS command.\n"),
      std::string::npos);
  EXPECT_NE(
      out.find(" Error reading data\n G.SCR line 9, X: columns 1-4 (\"1x\") are not a number\n"),
      std::string::npos);
  // The left y-axis after the damaged x line is still drawn.
  EXPECT_TRUE(has(rig.labels(), "35,457:4"));
}

TEST(DrawGraph, BadOrDegenerateStepsNeverLoop) {
  FrameRig rig;
  rig.file("G.SCR", {"  18", "  60  60 560 460", "   1", intAxis(0, 100, 0, 5.0f, 60.0f), "   2",
                     "  1. 1. 0.5 1", "   2", "  0. 10. -1. 1", "   0"});
  rig.draw("G.SCR");
  const Strings l = rig.labels();
  // x: step 0 in the file takes the automatic step 10; both real axes are left blank.
  EXPECT_TRUE(has(l, "105,52:1"));
  EXPECT_EQ(l.size(), 1u + 2u * 9u);
}

TEST(DrawGraph, AnUnsupportedModeStops) {
  FrameRig rig;
  rig.file("G.SCR", {"  17   0   0 639 479"});
  try {
    rig.draw("G.SCR");
    FAIL() << "expected a stop";
  } catch (const ProgramStop& s) {
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.lines,
              (Strings{" STOP IN DRAWGRPH, UNSUPPORTED GRAPHICS MODE", " GRAPHICS MODE IS 17"}));
  }
}

TEST(DrawGraph, ViewerRulesKeepTheBoxAndLeaveUnnumberedAxesBlank) {
  FrameRig rig;
  rig.file("G.SCR", {"  16   0   0 639 349", "  60  60  60 300", "   0", "   0", "   0", "   0"});
  FrameOutput o{rig.screen, rig.con, nullptr, FrameRules{false}};
  ScreenFileReader r(rig.dir / "G.SCR", "G.SCR");
  GraphFrame f;
  RangeTable range{};
  range[1] = 280;
  range[2] = 10;
  DRAWFRAME(o, r, range, f);
  EXPECT_EQ(f.GX2, 60);
  EXPECT_EQ(rig.at(60, 200, 349), 1);
  int lit = 0;
  for (uint8_t p : rig.screen.raster()) lit += p != 0;
  EXPECT_EQ(lit, 241);  // the box's one column: rows 60 to 300
}

TEST(FileDialogue, AListOfFilesInFiveColumns) {
  FrameRig rig("?\n*.SCR\n9\nx\n2\n");
  for (const char* n : {"A.SCR", "B.SCR", "C.SCR", "D.SCR", "E.SCR", "F.SCR", "G.SCR"})
    rig.dir.write(n, "");
  rig.dir.write("NOTE.TXT", "");
  std::string previous;
  const auto path = CHOOSEFILE(rig.screen, rig.con, previous, rig.dir.path());
  EXPECT_EQ(path, rig.dir / "B.SCR");
  EXPECT_EQ(previous, "B.SCR");
  const std::string row1 = std::string(" ") + " 1 A.SCR        " + " 3 C.SCR        " +
                           " 5 E.SCR       " + "  7 G.SCR       ";
  const std::string row2 =
      std::string(" ") + " 2 B.SCR        " + " 4 D.SCR        " + " 6 F.SCR       ";
  const std::string out = rig.out.str();
  EXPECT_NE(out.find(" enter name of file for drawing screen\n   or \"?\" for list of files\n"
                     " enter string for file search (*.* for all)\n" +
                     row1 + "\n" + row2 + "\n type the number of the file\n"),
            std::string::npos)
      << out;
  // 9 (no such entry) and x are asked again.
  size_t asked = 0;
  for (size_t i = out.find("type the number"); i != std::string::npos;
       i = out.find("type the number", i + 1))
    ++asked;
  EXPECT_EQ(asked, 3u);
}

TEST(FileDialogue, ThePreviousFileAndNamesThatDoNotOpen) {
  FrameRig rig("\nNONE.SCR\nsub/G.SCR\n\n");
  std::filesystem::create_directories(rig.dir / "sub");
  rig.dir.write("sub/G.SCR", "");
  std::string previous;
  // Enter with nothing remembered asks again; a name that does not open asks again.
  EXPECT_EQ(CHOOSEFILE(rig.screen, rig.con, previous, rig.dir.path()), rig.dir / "sub/G.SCR");
  EXPECT_EQ(previous, "sub/G.SCR");
  EXPECT_EQ(CHOOSEFILE(rig.screen, rig.con, previous, rig.dir.path()), rig.dir / "sub/G.SCR");
  EXPECT_NE(rig.out.str().find("   or <ENTER> key for previous file\n"), std::string::npos);
  // A listed name keeps the pattern's directory part.
  FrameRig listed("?\nsub/*.*\n1\n");
  std::filesystem::create_directories(listed.dir / "sub");
  listed.dir.write("sub/G.SCR", "");
  std::string none;
  EXPECT_EQ(CHOOSEFILE(listed.screen, listed.con, none, listed.dir.path()),
            listed.dir / "sub/G.SCR");
}

TEST(FileDialogue, NoMatchingFileStops) {
  FrameRig rig("?\n*.XYZ\n");
  std::string previous;
  try {
    CHOOSEFILE(rig.screen, rig.con, previous, rig.dir.path());
    FAIL() << "expected a stop";
  } catch (const ProgramStop& s) {
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.lines, (Strings{" no files found"}));
  }
}

}  // namespace
}  // namespace tv::test
