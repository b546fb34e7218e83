// The directory search of the file dialogue: DOS patterns over a real directory.
#include <gtest/gtest.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>

#include "graphics_fixture.h"
#include "platform/dossearch.h"
#include "run_fixture.h"

namespace tv::test {
namespace {

using fixture::TempDir;

// The result width is 12, the longest 8.3 name with its dot, so "A.SCR" gets 7 blanks. The name
// must not be longer than 12: the subtraction is unsigned and would wrap to a huge count.
std::string padded(const std::string& name) { return name + std::string(12 - name.size(), ' '); }

// Runs f in the directory and comes back (the search works in the working directory).
template <class F>
void inDirectory(const TempDir& dir, F f) {
  const auto back = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  f();
  // The working directory belongs to the whole process, so it must be back before a later test
  // uses a relative path. f has to return normally for this line to run.
  std::filesystem::current_path(back);
}

TEST(DirTest, PatternsMatchDosNamesWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  };
  // A ? at the end of a part may also stand for nothing: "A?.P" takes A.P and AB.P, but not ABC.P,
  // which has a letter too many.
  const Case cases[] = {
      {"GRAPH.SCR", "*.SCR", true},
      {"graph.scr", "*.SCR", true},
      {"GRAPH.SCR", "g*.s?r", true},
      {"GRAPH.SCR", "*.*", true},
      {"GRAPH", "*", true},
      {"GRAPH.SCR", "*", false},  // a bare * has no extension
      {"A.P", "A?.P", true},
      {"AB.P", "A?.P", true},
      {"ABC.P", "A?.P", false},
      {"IPARM.P", "*.P", true},
      {"IPARM.POT", "*.P", false},
      {"REPORT1.POT", "*.POT", true},
      {"GRAPH.SCR", "GRAPH.SC", false},
      {"LONGNAMES.P", "*.*", true},  // DOS cuts the pattern's part
  };
  for (const auto& c : cases)
    EXPECT_EQ(dosMatch(c.name, c.pattern), c.match) << c.name << " against " << c.pattern;

  // "12345678.123" fills both limits, 8 and 3; below, "123456789.P" and "A.PLOT" each go one over.
  for (const char* ok : {"A", "GRAPH.SCR", "12345678.123", "a_b-c.p$"})
    EXPECT_TRUE(isDosName(ok)) << ok;
  for (const char* bad : {"", ".hidden", "123456789.P", "A.PLOT", "A.B.C", "A B.P", "A.", "x+y"})
    EXPECT_FALSE(isDosName(bad)) << bad;
}

TEST(DirTest, ListsMatchingNamesInOrderPaddedToTwelveCharacters) {
  TempDir dir("dirlist");
  // Three names match. The others fail on a different extension, on 11 characters before the dot,
  // and on a four-letter extension.
  for (const char* f : {"GRAPH.SCR", "b.scr", "A.SCR", "notes.txt", "toolongname.scr", "C.SCRX"})
    dir.write(f, "x");
  std::filesystem::create_directory(dir / "SUB.SCR");  // directories are not normal files
  ScreenRig rig;
  int16_t count = -1;
  DirNames names;
  // The pattern ends at its first blank, so this searches for "*.scr" only.
  inDirectory(dir, [&] { DIRLIST(rig.screen, count, names, "*.scr and the rest"); });
  EXPECT_EQ(count, 3);
  // The order ignores case: by plain character codes b.scr would come after GRAPH.SCR.
  EXPECT_EQ(names, (DirNames{padded("A.SCR"), padded("b.scr"), padded("GRAPH.SCR")}));

  // A directory part is searched there; the caller's transfer address is put back.
  rig.screen.dtaOffset = 0x0555;
  DIRLIST(rig.screen, count, names, (dir.path() / "*.TXT").string());
  EXPECT_EQ(count, 1);
  EXPECT_EQ(names, DirNames{padded("notes.txt")});
  EXPECT_EQ(rig.screen.dtaOffset, 0x0555);

  DIRLIST(rig.screen, count, names, (dir.path() / "*.XYZ").string());
  EXPECT_EQ(count, 0);
  // The list still held notes.txt from the call before, so a search without a match must clear it.
  EXPECT_TRUE(names.empty());
  DIRLIST(rig.screen, count, names, "/no/such/directory/*.*");
  EXPECT_EQ(count, 0);
}

TEST(DirTest, AtMostOneHundredTwentyEightNames) {
  TempDir dir("dir130");
  // Starting at 1000 keeps the numbers four digits wide, so name order is number order. The files
  // run to F1129, and the last two fall past the limit.
  for (int i = 0; i < 130; ++i) dir.write("F" + std::to_string(1000 + i) + ".DAT", "");
  ScreenRig rig;
  int16_t count = 0;
  DirNames names;
  DIRLIST(rig.screen, count, names, (dir.path() / "*.DAT").string());
  EXPECT_EQ(count, 128);
  ASSERT_EQ(names.size(), 128u);
  EXPECT_EQ(names.front(), padded("F1000.DAT"));
  EXPECT_EQ(names.back(), padded("F1127.DAT"));
}

TEST(DirTest, FileInfoGivesOneFileAPerCallWithItsDosDateAndSize) {
  TempDir dir("fileinfo");
  dir.write("ONE.P", "12345");
  // The size is above 65535; cut to 16 bits it would read 4464.
  dir.write("TWO.P", std::string(70000, 'x'));
  std::tm when{};
  when.tm_year = 2023 - 1900;
  // Months count from 0 here, so 5 is June and comes back as month 6.
  when.tm_mon = 5;
  when.tm_mday = 15;
  when.tm_hour = 14;
  when.tm_min = 37;
  // An even second, because a DOS file time stores seconds in steps of two.
  when.tm_sec = 42;
  // -1 lets mktime work out daylight saving for that date, so the local hour comes back as 14.
  when.tm_isdst = -1;
  const utimbuf times{std::mktime(&when), std::mktime(&when)};
  ASSERT_EQ(utime((dir / "ONE.P").c_str(), &times), 0);

  ScreenRig rig;
  const auto pattern = (dir.path() / "*.P").string();
  int16_t day = 0, state = 0, hour = 0, count = 0, minute = 0, month = 0, second = 0, year = 0;
  int32_t size = 0;
  DirNames names;
  // The state carries the search from call to call: 0 on entry starts it, 1 on return means a file
  // was delivered, and 0 on return means the files have run out. The same variables must therefore
  // go into each call.
  FILEINFO(rig.screen, day, state, hour, count, minute, month, names, second, size, pattern, year);
  EXPECT_EQ(state, 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(size, 5);
  EXPECT_EQ(year, 2023);
  EXPECT_EQ(month, 6);
  EXPECT_EQ(day, 15);
  EXPECT_EQ(hour, 14);
  EXPECT_EQ(minute, 37);
  EXPECT_EQ(second, 42);
  FILEINFO(rig.screen, day, state, hour, count, minute, month, names, second, size, pattern, year);
  EXPECT_EQ(state, 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(size, 70000);  // 32 bits
  // Taken while the search is still open, when the transfer address is not yet the caller's.
  const uint16_t dta = rig.screen.dtaOffset;
  FILEINFO(rig.screen, day, state, hour, count, minute, month, names, second, size, pattern, year);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(names, (DirNames{padded("ONE.P"), padded("TWO.P")}));
  EXPECT_NE(dta, rig.screen.dtaOffset);  // the caller's transfer address is back
  EXPECT_EQ(rig.screen.dtaOffset, 0x0080);
}

TEST(DirTest, FindFirstAndNextThroughTheDosRegisters) {
  TempDir dir("int21");
  dir.write("X.P", "");
  ScreenRig rig;
  const std::string pattern = (dir.path() / "*.p").string();
  // DOS reads the pattern from memory at DX up to a zero byte, hence the copy to 0x300 and the
  // terminator after it.
  std::copy(pattern.begin(), pattern.end(), rig.screen.memory(rig.screen.dataSegment(), 0x300));
  *rig.screen.memory(rig.screen.dataSegment(), 0x300 + static_cast<uint16_t>(pattern.size())) = 0;
  int16_t ax = MKWORD(0x4E, 0), bx = 0, cx = 0, dx = 0x300, flags = 0;
  INT21(rig.screen, ax, bx, cx, dx, flags);
  EXPECT_EQ(flags & 1, 0);
  EXPECT_EQ(ax, 0);
  // The default transfer area starts at 80h, and the found name lies 1Eh bytes into it, ended by a
  // zero.
  EXPECT_STREQ(
      reinterpret_cast<const char*>(rig.screen.memory(rig.screen.dataSegment(), 0x80 + 0x1E)),
      "X.P");
  // The first call left its result in AX, so the function number must be loaded again. Find next
  // carries on the search begun by 4Eh.
  ax = MKWORD(0x4F, 0);
  INT21(rig.screen, ax, bx, cx, dx, flags);
  EXPECT_EQ(flags & 1, 1);  // carry: no more files
  EXPECT_EQ(ax, 18);
  ax = MKWORD(0x2F, 0);
  INT21(rig.screen, ax, bx, cx, dx, flags);
  EXPECT_EQ(bx, 0x80);
}

}  // namespace
}  // namespace tv::test
