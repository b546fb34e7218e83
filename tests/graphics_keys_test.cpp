// Keys from a script (the bytes of the console's input) as the BIOS keyboard gives them.
#include <gtest/gtest.h>

#include "common/stop.h"
#include "graphics_fixture.h"

namespace tv::test {
namespace {

struct KeyCase {
  const char* script;
  std::vector<std::pair<int, int>> keys;  // (char, scan) in order
};

TEST(KeysTest, ScriptedBytesBecomePcKeys) {
  const KeyCase cases[] = {
      {"yN", {{'y', 0x15}, {'N', 0x31}}},
      {"1 ~", {{'1', 0x02}, {' ', 0x39}, {'~', 0x29}}},
      // Enter from LF, CR or CR LF (one key), Backspace from DEL or BS
      {"\n\r\r\n\x7f\b", {{13, 0x1C}, {13, 0x1C}, {13, 0x1C}, {8, 0x0E}, {8, 0x0E}}},
      // arrows and editing keys: char 0 and the scan code
      {"\x1b[A\x1b[B\x1b[C\x1b[D\x1bOH\x1b[4~\x1b[3~",
       {{0, 0x48}, {0, 0x50}, {0, 0x4D}, {0, 0x4B}, {0, 0x47}, {0, 0x4F}, {0, 0x53}}},
      // F1 (two forms), F5, F10, F11 = 85h = 133, F12
      {"\x1bOP\x1b[11~\x1b[15~\x1b[21~\x1b[23~\x1b[24~",
       {{0, 0x3B}, {0, 0x3B}, {0, 0x3F}, {0, 0x44}, {0, 133}, {0, 134}}},
      // F1 and F5 on the Linux console ("ESC [ [ A" to "ESC [ [ E"): one key each
      {"\x1b[[A\x1b[[E", {{0, 0x3B}, {0, 0x3F}}},
      // a lone Esc, and Esc before an ordinary key
      {"\x1b", {{27, 0x01}}},
      {"\x1bq", {{27, 0x01}, {'q', 0x10}}},
      {"\x03\t", {{3, 0x2E}, {9, 0x0F}}},
      // sequences whose number is missing or too long for any key are no key: Esc, and the
      // next byte is a key again
      {"\x1b[;5~q", {{27, 0x01}, {'q', 0x10}}},
      {"\x1b[99999999999999999~q", {{27, 0x01}, {'q', 0x10}}},
  };
  for (const auto& c : cases) {
    ScreenRig rig(c.script);
    std::vector<std::pair<int, int>> got;
    for (size_t i = 0; i < c.keys.size(); ++i) {
      int16_t ch = -1, scan = -1;
      GETKEY(rig.screen, ch, scan);
      got.push_back({ch, scan});
    }
    EXPECT_EQ(got, c.keys) << "script of " << std::string(c.script).size() << " bytes";
  }
}

TEST(KeysTest, TheEndOfInputDuringAKeyWaitStops) {
  ScreenRig rig("a");
  int16_t ch = 0, scan = 0;
  GETKEY(rig.screen, ch, scan);
  try {
    GETKEY(rig.screen, ch, scan);
    FAIL() << "the end of input must stop the wait";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, 1);
    EXPECT_EQ(stop.lines, std::vector<std::string>{" Console input ended while waiting for a key"});
  }
}

TEST(KeysTest, PollingLeavesTheKeyUntilItIsTakenAndSaysNoneAtTheEnd) {
  ScreenRig rig("\x1b[A");
  int16_t none = -1, ch = -1, scan = 77;
  POLLKEY(rig.screen, none, ch, scan);
  EXPECT_EQ(none, 0);
  EXPECT_EQ(ch, 0);
  EXPECT_EQ(scan, 0x48);
  scan = 77;
  POLLKEY(rig.screen, none, ch, scan);
  EXPECT_EQ(none, 1);
  EXPECT_EQ(ch, 0);
  EXPECT_EQ(scan, 77);  // untouched when no key waits

  // The key status service shows the waiting key without taking it.
  ScreenRig other("k");
  int16_t ax = MKWORD(0x01, 0), bx = 0, cx = 0, dx = 0, flags = 0;
  INT16(other.screen, ax, bx, cx, dx, flags);
  EXPECT_EQ(flags & 0x40, 0);
  EXPECT_EQ(ax, MKWORD(0x25, 'k'));
  int16_t k = 0, s = 0;
  GETKEY(other.screen, k, s);
  EXPECT_EQ(k, 'k');
  int16_t state = -1;
  SHIFTST(other.screen, state);
  EXPECT_EQ(state, 0);
}

TEST(KeysTest, KeysAndLinesShareTheOneInput) {
  // A yes key, then a typed line: the line read starts after the key.
  ScreenRig rig("yGRAPH.SCR\n");
  int16_t ch = 0, scan = 0;
  GETKEY(rig.screen, ch, scan);
  EXPECT_EQ(ch, 'y');
  EXPECT_EQ(rig.con.readLine(), std::optional<std::string>("GRAPH.SCR"));
}

}  // namespace
}  // namespace tv::test
