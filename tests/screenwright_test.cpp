// screenwright as a whole: a scripted session writes the file description's example layout
// byte for byte (in process and through the real program, whose picture the viewer then
// matches), the introduction, the questions asked again, the box changed from either axis
// dialogue, and what the file keeps when the input ends.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/picture.h"
#include "tests/layouttools_fixture.h"
#include "tools/designer.h"

namespace fs = std::filesystem;

namespace tv::test {
namespace {

std::string golden() {
  std::ifstream in(TALVERINE_SOURCE_DIR "/tests/golden/screens/EXAMPLE.SCR", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The answers of the example session: Enter at both introduction pages, the name, y, EGA, no
// sample boxes, the box, y; the x-axis numbered (integer, 3 digits, 6 values, 0 to 100, y, y);
// the left y-axis (integer, 0 to 60 by 10, y); no right y-axis; no sample text, one text
// "Title" at (100, 300), direction 1, dots 2 x 2, colour 1, accepted; no other text; the pause.
const std::string kSession =
    "\n\nEXAMPLE.SCR\ny"
    "2\nn60,60,560,300\ny"
    "y0\n3\n6\n0,100\nyy"
    "y0\n0,60\n10\ny"
    "n"
    "ny100,300,1,2,2,1\nyTitle\nyn\n";

TEST(Screenwright, AScriptedSessionWritesTheExampleLayout) {
  LayoutRig rig(kSession);
  ASSERT_EQ(rig.run([&] { SCREENWRIGHT(rig.d); }), 0) << rig.output();
  EXPECT_EQ(rig.dir.read("EXAMPLE.SCR"), golden());
  EXPECT_EQ(rig.screen.mode(), 3);  // the mode found at the start is restored
  EXPECT_EQ(rig.count("Pause - Please enter a blank line"), 1u);
  EXPECT_EQ(rig.in.peek(), std::char_traits<char>::eof());  // every answer was asked for
}

TEST(Screenwright, TheIntroductionAndTheContactBlock) {
  LayoutRig rig(kSession);
  ASSERT_EQ(rig.run([&] { SCREENWRIGHT(rig.d); }), 0);
  const std::string out = rig.output();
  EXPECT_EQ(out.find("               Welcome to Screenwright\n"
                     "      A program for designing screens for graphs.\n"),
            0u);
  EXPECT_TRUE(
      rig.said("\n If you do not understand a question, try hitting <CR>\n\n"
               " Hit the Enter key <CR> to continue\n"
               " You should find out whether you have a EGA or CGA display\n"));
  // Five lines between the help line and " Good Luck!": the project's name and where its
  // documentation is, nobody's name, address or telephone number.
  const size_t help = out.find(" If you need help with this program, reach me at:\n");
  const size_t luck = out.find(" Good Luck!\n\n Hit the Enter key <CR> to continue\n");
  ASSERT_NE(help, std::string::npos);
  ASSERT_NE(luck, std::string::npos);
  const std::string block = out.substr(help, luck - help);
  EXPECT_EQ(std::count(block.begin(), block.end(), '\n'), 6);
  EXPECT_NE(block.find("talverine"), std::string::npos);
  EXPECT_NE(block.find("README.md"), std::string::npos);
  EXPECT_EQ(block.find('@'), std::string::npos);
  EXPECT_EQ(block.find_first_of("0123456789"), std::string::npos);  // no number to call or visit
}

TEST(Screenwright, NameBoardAndBoxAreAskedAgain) {
  LayoutRig rig(
      "\n\n"
      "   \n"                 // no name
      "no/such/dir/T.SCR\ny"  // a name that cannot be created
      "FIRST.SCR\nn"          // not OK: the name again
      "  T.SCR  \ny"          // blanks around the name are not part of it
      "x\n4\n2\n"             // a letter, a board that is not supported, EGA
      "y"                     // the sample boxes
      "60,6O,560,300\n"       // a letter in the corners
      "60,60,640,300\n"       // off the screen
      "60,60\n"               // two numbers only
      "60,60,560,300\nn"      // not confirmed: the corners again
      "560,60,60,300\ny"      // right to left, accepted as typed
      "n"                     // no x numbering
      "n"                     // no left y
      "n"                     // no right y
      "nn");                  // no sample text, no text
  ASSERT_EQ(rig.run([&] { SCREENWRIGHT(rig.d); }), 0) << rig.output();
  EXPECT_TRUE(rig.said(" Answer again: a file name is needed\n"));
  EXPECT_TRUE(
      rig.said(" The file no/such/dir/T.SCR cannot be created (no/such/dir/T.SCR: No such file or "
               "directory)\n"));
  EXPECT_FALSE(rig.dir.exists("FIRST.SCR"));
  EXPECT_TRUE(rig.said(" screen data will be saved to file T.SCR\n Is this OK? (y/n)\n"));
  EXPECT_TRUE(rig.said(" Answer again: \"x\" is not a number\n"));
  EXPECT_TRUE(rig.said(" you selected a graphics board that is not supported\n"));
  EXPECT_EQ(rig.count(" Enter number for type of graphics board  1 - CGA\n"), 3u);
  EXPECT_TRUE(rig.said(" Answer again: \"6O\" is not a number\n"));
  EXPECT_TRUE(rig.said(" Graphic Display Box is partly off screen\n"));
  EXPECT_TRUE(rig.said(" Answer again: 4 numbers are asked for, the line holds 2\n"));
  EXPECT_TRUE(rig.said(" GDB corners are 60x 60 and 560x300 OK? (Y/N) default=N\n"));
  EXPECT_TRUE(rig.said(" GDB corners are560x 60 and  60x300 OK? (Y/N) default=N"));
  EXPECT_EQ(rig.count(" enter coordinates for Graph Display Box (GDB)\n"), 5u);
  // The sample question is asked once, before the first corners.
  EXPECT_EQ(rig.count(" Do you want to see sample Graph Display Boxes (y/n)"), 1u);
  EXPECT_EQ(rig.lines(), (std::vector<std::string>{"  16   0   0 639 349", " 560  60  60 300",
                                                   "   0", "   0", "   0", "   0"}));
}

TEST(Screenwright, TheRulers) {
  struct Case {
    int16_t board;
    int ymax;
    bool vgaSample;
  } cases[] = {{1, 199, false}, {2, 349, false}, {3, 479, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    LayoutRig rig("");
    rig.boxOn(c.board, 60, 60, 560, 190);
    SETMODE(rig.screen, rig.d.MODE);
    RULERS(rig.d);
    // x rulers every 10 pixels along the bottom and the top, every 100th in colour 3.
    const int hundred = c.board == 1 ? 1 : 3;  // two colours on the CGA board
    EXPECT_EQ(rig.at(100, 0), hundred);
    EXPECT_EQ(rig.at(100, 3), hundred);
    EXPECT_EQ(rig.at(100, 4), 0);
    EXPECT_EQ(rig.at(110, c.ymax - 3), 1);
    EXPECT_EQ(rig.at(115, 0), 0);
    // y rulers: EGA up to 340 with every 100th in colour 3, CGA and VGA up to 190 only.
    EXPECT_EQ(rig.at(3, 190), 1);
    EXPECT_EQ(rig.at(639, 190), 1);
    EXPECT_EQ(rig.at(0, 100), c.board == 2 ? 3 : 1);
    EXPECT_EQ(rig.at(0, 300), c.board == 2 ? 3 : 0);
    EXPECT_EQ(rig.at(0, 210), c.board == 2 ? 1 : 0);
  }
}

TEST(Screenwright, TheSampleBoxesAreDrawnAsFarAsTheyLieOnTheScreen) {
  struct Case {
    const char* board;
    bool top345, vga;
  } cases[] = {{"1", false, false}, {"2", true, false}, {"3", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    // The input ends at the corners' question: the screen shows the rulers and the samples.
    LayoutRig rig(std::string("\n\nT.SCR\ny") + c.board + "\ny");
    EXPECT_EQ(rig.run([&] { SCREENWRIGHT(rig.d); }), 1);
    EXPECT_EQ(rig.at(40, 150), 1);  // 40,40,600,345
    EXPECT_EQ(rig.at(300, 40), 1);
    EXPECT_EQ(rig.at(300, 345), c.top345 ? 1 : 0);
    EXPECT_EQ(rig.at(60, 150), 1);              // 60,60,560,300
    EXPECT_EQ(rig.at(50, 150), c.vga ? 1 : 0);  // 50,50,570,440 on VGA only
    EXPECT_EQ(rig.said("            50,50,570,440\n"), c.vga);
  }
}

// The rest of the session after the box: no axes, no texts.
const std::string kNoAxesNoTexts = "nnnnn";

TEST(Screenwright, ChangingTheBoxFromTheXAxisAsksTheCornersAgain) {
  LayoutRig rig(
      "\n\nT.SCR\ny2\nn"
      "60,60,560,300\ny"
      "y0\n5\n20\n"  // 5 digits, 20 values: no room along the box
      "n"            // not another number of values
      "y"            // change the GDB
      "40,40,600,345\ny" +
      kNoAxesNoTexts);
  ASSERT_EQ(rig.run([&] { SCREENWRIGHT(rig.d); }), 0) << rig.output();
  EXPECT_TRUE(rig.said(" there is not room for that many figures"));
  EXPECT_EQ(rig.lines(), (std::vector<std::string>{"  16   0   0 639 349", "  40  40 600 345",
                                                   "   0", "   0", "   0", "   0"}));
}

TEST(Screenwright, ChangingTheBoxFromTheRightAxisStartsTheFileAgain) {
  LayoutRig rig(
      "\n\nT.SCR\ny2\nn"
      "60,60,630,300\ny"
      "n"                     // no x numbering
      "y0\n0,60\n10\ny"       // the left axis, written
      "y0\n0,60\n"            // the right axis: 9 pixels beside the box are too few
      "y"                     // change the GDB: the file starts again
      "3\nn50,50,570,440\ny"  // VGA this time
      + kNoAxesNoTexts);
  ASSERT_EQ(rig.run([&] { SCREENWRIGHT(rig.d); }), 0) << rig.output();
  EXPECT_TRUE(rig.said("  there is not enough room for 2 numbers"));
  EXPECT_EQ(rig.count(" Enter number for type of graphics board  1 - CGA\n"), 2u);
  EXPECT_EQ(rig.lines(), (std::vector<std::string>{"  18   0   0 639 479", "  50  50 570 440",
                                                   "   0", "   0", "   0", "   0"}));
}

TEST(Screenwright, TheEndOfInputKeepsWhatWasAccepted) {
  // Input ends at the right y-axis question: lines 1 to 6 are in the file, whole.
  {
    LayoutRig rig("\n\nT.SCR\ny2\nn60,60,560,300\nyy0\n3\n6\n0,100\nyyy0\n0,60\n10\ny");
    EXPECT_EQ(rig.run([&] { SCREENWRIGHT(rig.d); }), 1);
    EXPECT_EQ(rig.stopped.lines,
              (std::vector<std::string>{" Console input ended while waiting for a key"}));
    EXPECT_EQ(rig.lines().size(), 6u);
  }
  // Input ends while the second text is asked for: the end line is written after the first.
  {
    LayoutRig rig(kSession.substr(0, kSession.size() - 2) + "yny");
    EXPECT_EQ(rig.run([&] { SCREENWRIGHT(rig.d); }), 1);
    EXPECT_EQ(rig.stopped.lines.back(),
              " Console input ended while waiting for an answer to: the x & y coords, direction, "
              "length, height and colour of the text");
    EXPECT_EQ(rig.dir.read("EXAMPLE.SCR"), golden());
  }
  // Input ends at the file name: nothing is created.
  {
    LayoutRig rig("\n\n");
    EXPECT_EQ(rig.run([&] { SCREENWRIGHT(rig.d); }), 1);
    EXPECT_EQ(rig.stopped.lines,
              (std::vector<std::string>{" Console input ended while waiting for an answer to: "
                                        "the name of the file for saving screen information"}));
    EXPECT_TRUE(std::filesystem::is_empty(rig.dir.path()));
  }
}

// ---- the real programs ----

struct Ran {
  int status = -1;
  std::string output;
};

Ran runIn(const fixture::TempDir& dir, const char* bin, const std::string& input) {
  dir.write("input.txt", input);
  const std::string cmd =
      "cd '" + dir.path().string() + "' && env -u DISPLAY '" + bin + "' < input.txt 2>&1";
  Ran r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
  const int raw = ::pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

std::vector<uint32_t> picture(const std::filesystem::path& path, int& w, int& h) {
  return readPng(path, w, h);
}

TEST(Screenwright, TheProgramsWriteAndDrawTheExample) {
  fixture::TempDir dir("screenwright");
  const Ran made = runIn(dir, SCREENWRIGHT_BIN, kSession);
  ASSERT_EQ(made.status, 0) << made.output;
  EXPECT_EQ(dir.read("EXAMPLE.SCR"), golden());
  // The designer's last picture: the box with its axes, the title, the rulers and the title's
  // start marker, saved at the final pause.
  std::vector<std::filesystem::path> shots;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().extension() == ".PNG") shots.push_back(e.path());
  ASSERT_FALSE(shots.empty());
  std::sort(shots.begin(), shots.end());
  int w = 0, h = 0;
  const std::vector<uint32_t> designed = picture(shots.back(), w, h);
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 350);
  for (const auto& s : shots)
    std::filesystem::rename(s, dir / ("designer-" + s.filename().string()));

  const Ran viewed = runIn(dir, SCREENVIEW_BIN, "EXAMPLE.SCR\n\n");
  ASSERT_EQ(viewed.status, 0) << viewed.output;
  EXPECT_EQ(viewed.output,
            " enter name of file for screen information\n"
            "Pause - Please enter a blank line (to continue) or a DOS command.\n");
  int vw = 0, vh = 0;
  const std::vector<uint32_t> view = picture(dir / "SCREEN01.PNG", vw, vh);
  ASSERT_EQ(vw, 640);
  ASSERT_EQ(vh, 350);
  EXPECT_FALSE(dir.exists("SCREEN02.PNG"));
  // Pixel by pixel the same, but for the rulers along the edges and the start marker.
  int differ = 0, lit = 0;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      const size_t i = static_cast<size_t>(row) * 640 + col;
      lit += view[i] != 0;
      // The top ruler covers rows 0-2 (its ticks start at YMAX, a row above the raster).
      const bool ruler = row < 3 || row >= 345 || col < 4 || col >= 636;
      const int y = 349 - row - 1;  // graphics y of the lines' row reference
      const bool mark = (col == 100 || col == 101) && (y == 300 || y == 301);
      if (ruler || mark) continue;
      differ += view[i] != designed[i];
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(lit, 1500);
}

TEST(Screenwright, TheCommandLinesOfBothPrograms) {
  for (const char* bin : {SCREENWRIGHT_BIN, SCREENVIEW_BIN}) {
    SCOPED_TRACE(bin);
    fixture::TempDir dir("layoutcli");
    const std::string name = std::filesystem::path(bin).filename().string();
    const Ran help = runIn(dir, (std::string(bin) + "' '--help").c_str(), "");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.find("Usage: " + name), 0u) << help.output;
    const Ran version = runIn(dir, (std::string(bin) + "' '--version").c_str(), "");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.find(name + " "), 0u) << version.output;
    // Any other argument: the usage on the error stream, status 2, nothing asked or written.
    const Ran other = runIn(dir, (std::string(bin) + "' 'GRAPH.SCR").c_str(), "GRAPH.SCR\n");
    EXPECT_EQ(other.status, 2);
    EXPECT_EQ(other.output.find(" enter name"), std::string::npos);
    fs::remove(dir / "input.txt");
    EXPECT_TRUE(fs::is_empty(dir.path()));
  }
}

}  // namespace
}  // namespace tv::test
