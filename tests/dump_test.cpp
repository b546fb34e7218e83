// The dump file DUMP.POT: its field encoding, the sub-field copies, dumps on several days
// and their reload, and the refusal of files that are not a dump of this build.
#include "output/dump.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/stop.h"
#include "output/dumpcodec.h"
#include "output/dumprecords.h"
#include "tests/run_fixture.h"

namespace tv {
namespace {

using fixture::TempDir;

std::string hex(const std::string& bytes) {
  static const char* d = "0123456789abcdef";
  std::string h;
  // Taken as unsigned char so that bytes from 0x80 up give table indexes from 0 to 15: 0xfe shifts
  // to 15 and masks to 14, "fe". A signed char would shift to a negative index.
  for (unsigned char c : bytes) {
    h += d[c >> 4];
    h += d[c & 15];
  }
  return h;
}

// Each kind of field as its bytes, worked out by hand from the encoding rules.
TEST(DumpCodec, FieldsAreLittleEndianAndIndependentOfTheirStruct) {
  struct Row {
    const char* what;
    std::function<void(dump::Encoder&)> put;
    const char* bytes;
  };
  const Row rows[] = {
      {"int32 0x01020304", [](dump::Encoder& e) { e.put(int32_t{0x01020304}); }, "04030201"},
      {"int32 -2", [](dump::Encoder& e) { e.put(int32_t{-2}); }, "feffffff"},
      {"float 1.0", [](dump::Encoder& e) { e.put(1.0f); }, "0000803f"},
      {"float -0.0", [](dump::Encoder& e) { e.put(-0.0f); }, "00000080"},
      {"double 1.0", [](dump::Encoder& e) { e.put(1.0); }, "000000000000f03f"},
      {"bool true", [](dump::Encoder& e) { e.put(true); }, "01"},
      {"char Y", [](dump::Encoder& e) { e.put('Y'); }, "59"},
      {"string AB", [](dump::Encoder& e) { e.put(std::string("AB")); }, "020000004142"},
      {"array of 2",
       [](dump::Encoder& e) {
         // An array goes through dump::field and gets no length in front, so two int32 are just 8
         // bytes. A string does carry one: "AB" is 02000000, then 41 42.
         const std::array<int32_t, 2> a{7, 8};
         dump::field(e, a);
       },
       "0700000008000000"},
  };
  for (const Row& r : rows) {
    dump::Encoder e;
    r.put(e);
    EXPECT_EQ(hex(e.bytes()), r.bytes) << r.what;
  }
}

TEST(DumpCodec, DecoderGivesBackEveryBitAndNoticesShortRecords) {
  // A quiet NaN with a payload of 0x123. NaN never equals itself and -0.0 equals 0.0, so the
  // checks below compare bits and the sign rather than values.
  const float nan = std::bit_cast<float>(uint32_t{0x7fc00123});
  dump::Encoder e;
  e.put(-0.0f);
  e.put(nan);
  e.put(std::string("WEATHER.P   "));
  float z = 1, n = 0;
  std::string name;
  dump::Decoder d(e.bytes());
  d.put(z);
  d.put(n);
  d.put(name);
  EXPECT_TRUE(d.complete());
  EXPECT_TRUE(std::signbit(z));
  EXPECT_EQ(std::bit_cast<uint32_t>(n), 0x7fc00123u);
  EXPECT_EQ(name, "WEATHER.P   ");

  // Six bytes hold the first float and half of the second, so the second put runs off the end and
  // must set failed() without touching b.
  dump::Decoder shortOne(std::string_view(e.bytes()).substr(0, 6));
  float a = 5, b = 6;
  shortOne.put(a);
  shortOne.put(b);
  EXPECT_TRUE(shortOne.failed());
  EXPECT_EQ(b, 6.0f) << "a field beyond the end keeps its value";
}

// --- Sub-field copies ---------------------------------------------------------------------

std::unique_ptr<State> newState() {
  // With one sub-field, sub-field 1 is also the last one, which is what lets a single RESTSUB call
  // move WFIRST on.
  auto s = std::make_unique<State>();
  s->ik.NUM_FIELDS = 1;
  return s;
}

// The two copies get different values: the store 0.31 and 4.5, the day copy 0.22 and 2.0. A
// restore that took the wrong copy, or mixed them, would show in the checks.
TEST(SubFieldCopies, RestoreTakesTheStoreOrTheDayCopyWhole) {
  auto s = newState();
  SubField& f = s->fields[1];
  f.soil.SW[MAXLAYERS] = 0.31f;  // the last layer array element and a plant-water value
  f.water.ET = 4.5f;
  SAVESUB(*s, 1, 1);
  f.soil.SW[MAXLAYERS] = 0.22f;
  f.water.ET = 2.0f;
  f.crop.LAI = 3.0f;
  SAVEDAY(*s, 1, 1);
  // Clears the live records so that whatever the restores bring back can only come from the
  // copies.
  f = SubField{};

  int32_t wfirst = -1;
  RESTSUB(*s, 1, wfirst, 1, 1);
  EXPECT_EQ(wfirst, 1) << "the last sub-field's restore sets WFIRST to 1";
  EXPECT_EQ(f.soil.SW[MAXLAYERS], 0.31f);
  EXPECT_EQ(f.water.ET, 4.5f);
  // The same call again, but WFIRST is now 1 instead of -1, and this selects the day copy.
  RESTSUB(*s, 1, wfirst, 1, 1);
  EXPECT_EQ(f.soil.SW[MAXLAYERS], 0.22f);
  EXPECT_EQ(f.water.ET, 2.0f);
  EXPECT_EQ(f.crop.LAI, 3.0f);
}

TEST(SubFieldCopies, AWFirstOtherThanTheThreeStops) {
  auto s = newState();
  int32_t wfirst = 2;
  try {
    RESTSUB(*s, 1, wfirst, 1, 1);
    FAIL() << "no stop";
  } catch (const ProgramStop& p) {
    ASSERT_EQ(p.lines.size(), 1u);
    EXPECT_EQ(p.lines[0], " Invalid value for WFIRST");
    EXPECT_NE(p.status, 0);
  }
}

// --- Dumps and their reload, in-process ---------------------------------------------------

class DumpFile : public ::testing::Test {
 protected:
  TempDir dir{"dump"};
  // Both streams are declared before the console because members are constructed in order of
  // declaration and the console is built from them.
  std::istringstream in;
  std::ostringstream out;
  Console con{in, out};

  // DIR puts DUMP.POT in the test's own temporary directory. The state only points to the
  // fixture's console, so it must not outlive the fixture.
  std::unique_ptr<State> state() {
    auto s = newState();
    s->DIR = dir.path();
    s->con = &con;
    return s;
  }
  // Each record's bytes as the encoder writes them.
  static std::string records(const State& s) {
    // Records 1, 2 and 4 go one after another into one string, so two states are compared in a
    // single step and bit for bit: a NaN equals itself here, and -0.0 differs from 0.0. Record 3
    // is not part of the comparison.
    dump::Encoder e;
    for (int32_t n : {1, 2, 4}) dumpRecord(e, s, n);
    return e.bytes();
  }
  // Turns the stop into a return value: an empty result means the load succeeded, so callers check
  // success with EXPECT_FALSE. Without `into` the loaded state is thrown away and only the outcome
  // counts.
  std::optional<ProgramStop> load(int32_t day, State* into = nullptr) {
    auto s = state();
    try {
      LOADDUMP(into ? *into : *s, day);
    } catch (const ProgramStop& p) {
      return p;
    }
    return std::nullopt;
  }
};

// A state with values in every kind of record: options, run tables and schedules (the same
// for the whole season), and what changes from day to day: the treatment, the automatic
// amounts, the generator, a sub-field's records, its store and its day copy.
void fillRunTables(State& s) {
  s.ik.IIRR = 2;
  s.ik.NNRR = 5;
  s.rk.MAXIRR = 40;
  s.mgt.IRRSCHED[180] = 25;
  s.mgt.FERTSCHED[150] = 60;
  s.mgt.IRREFF[200][1] = 0.9f;
  s.inv.RUNSEED = 32768;
}

// The argument v tells the dump days apart: v = 0 gives SW[3] 0.25 and v = 1 gives 0.26. The
// values set by fillRunTables are not touched.
void fillDay(State& s, float v) {
  s.mgt.IRRAUTO[170] = 12 + v;
  s.trt.SEED_WEIGHT = 30 + v;
  s.inv.WTHFILE = "WTHR1990.P99";
  s.rng.X = 1234.5 + v;
  SubField& f = s.fields[1];
  f.crop.LAI = 1 + v;
  f.soil.SW[3] = 0.25f + v / 100;
  // The two trailing blanks belong to the value and have to survive the dump.
  f.run.FCFILE = "FORECAST.P  ";
  f.run.SIMULATED[160] = true;
  f.rep.STGDAYS = 7;
  f.res.AVWATER = 50 + v;
  // The store is copied before LAI changes and the day copy after it. For v = 1 the store holds 2,
  // while the day copy and the live record hold 3, so a mix-up of the two copies is noticed.
  s.rst.store[1] = f;
  f.crop.LAI = 2 + v;
  s.rst.day[1] = f;
}

TEST_F(DumpFile, TheDayAskedForIsRestoredInEveryRecord) {
  auto s = state();
  fillRunTables(*s);
  fillDay(*s, 0);
  // CURDAY is the day under which the dump is later found.
  s->fields[1].run.CURDAY = 150;
  DUMPSTATE(*s);
  // Taken before fillDay changes the state again, so it is exactly what the first dump must give
  // back.
  const std::string first = records(*s);
  fillDay(*s, 1);
  s->fields[1].run.CURDAY = 180;
  DUMPSTATE(*s);
  const std::string second = records(*s);
  CLOSEDUMP(*s);

  for (const auto& [day, expected] : {std::pair{150, first}, std::pair{180, second}}) {
    auto back = state();
    back->ik.USELOAD = 1;
    EXPECT_FALSE(load(day, back.get())) << day;
    // The load keeps USELOAD and LOADDAY as the loading run has them. They are set to 0, as in the
    // dumping state, or the byte comparison would fail on them alone.
    back->ik.USELOAD = 0;  // the request is the loading run's own
    back->ik.LOADDAY = 0;
    EXPECT_TRUE(records(*back) == expected) << "day " << day;
    EXPECT_EQ(back->mgt.IRRSCHED[180], 25.0f);
    // The day copy's LAI is 2 + v: 2 for the dump of day 150 (v = 0) and 3 for that of day 180 (v
    // = 1).
    EXPECT_EQ(back->rst.day[1].crop.LAI, day == 150 ? 2.0f : 3.0f);
    EXPECT_EQ(back->fields[1].run.CURDAY, day);
    EXPECT_EQ(back->rst.LOADED, 1);
  }
}

TEST_F(DumpFile, TheLoadingRunKeepsItsOwnRequest) {
  auto s = state();
  s->fields[1].run.CURDAY = 150;
  DUMPSTATE(*s);
  CLOSEDUMP(*s);
  auto back = state();
  back->ik.USELOAD = 1;
  back->ik.DUMPFILE = 1;
  ASSERT_FALSE(load(150, back.get()));
  EXPECT_EQ(back->ik.USELOAD, 1);
  // The test never sets LOADDAY on this state; the load leaves the requested day there.
  EXPECT_EQ(back->ik.LOADDAY, 150);
  EXPECT_EQ(back->ik.DUMPFILE, 0) << "every other option is the dumping run's";
}

// The options as they stand on each dump day (the menu and the forecast change IIRR and NNRR)
// come back with that day, although record 2 holds those of the first dump.
TEST_F(DumpFile, TheOptionsOfTheDumpDayComeBack) {
  auto s = state();
  s->ik.IIRR = 2;
  s->fields[1].run.CURDAY = 150;
  DUMPSTATE(*s);
  s->ik.IIRR = 5;
  s->ik.NNRR = 5;
  s->fields[1].run.CURDAY = 180;
  DUMPSTATE(*s);
  CLOSEDUMP(*s);
  for (const auto& [day, option] : {std::pair{150, 2}, std::pair{180, 5}}) {
    auto back = state();
    ASSERT_FALSE(load(day, back.get()));
    EXPECT_EQ(back->ik.IIRR, option) << day;
    // NNRR was still 0 at the first dump and became 5 before the second, so a load that used one
    // set of options for both days would fail here.
    EXPECT_EQ(back->ik.NNRR, day == 150 ? 0 : 5) << day;
  }
}

TEST_F(DumpFile, ADayNeverDumpedIsNotFound) {
  auto s = state();
  for (int32_t day : {150, 180}) {
    s->fields[1].run.CURDAY = day;
    DUMPSTATE(*s);
  }
  CLOSEDUMP(*s);
  // Day 170 lies between the two dumped days: neither neighbour may be taken in its place.
  const auto stop = load(170);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->lines, std::vector<std::string>{"Load date requested could not be found"});
  EXPECT_EQ(stop->status, 1);
}

TEST_F(DumpFile, NoFileToLoad) {
  const auto stop = load(150);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->lines, std::vector<std::string>{"Problems opening Load file"});
  EXPECT_EQ(stop->status, 1);
}

// A resumed run's first dump keeps the file it was loaded from as DUMP.001, DUMP.002, ...
TEST_F(DumpFile, TheLoadedDumpSurvivesTheNextDump) {
  auto s = state();
  s->fields[1].run.CURDAY = 150;
  DUMPSTATE(*s);
  CLOSEDUMP(*s);
  const std::string original = dir.read("DUMP.POT");
  // Occupies the first free number, so the loaded dump has to move on to DUMP.002 and leave this
  // file alone.
  dir.write("DUMP.001", "kept by the user");
  auto again = state();
  ASSERT_FALSE(load(150, again.get()));
  DUMPSTATE(*again);
  CLOSEDUMP(*again);
  EXPECT_EQ(dir.read("DUMP.001"), "kept by the user");
  EXPECT_EQ(dir.read("DUMP.002"), original);
  EXPECT_NE(out.str().find(" The dump file this run was loaded from is kept as DUMP.002"),
            std::string::npos);
  // A fresh run replaces DUMP.POT as before.
  auto fresh = state();
  // This state was not loaded from a dump, so DUMP.POT is overwritten and no further numbered copy
  // appears.
  DUMPSTATE(*fresh);
  CLOSEDUMP(*fresh);
  EXPECT_FALSE(dir.exists("DUMP.003"));
}

// Offsets of the header: magic 0-7, version 8, NF 12, MAXLAYERS 16, days 20, layout 24,
// header CRC 28; records from 32.
std::string withHeader(std::string bytes, size_t at, uint32_t value) {
  // Writes the value in little-endian order, then computes the checksum of bytes 0 to 27 afresh.
  // Without that the loader could refuse the file for its checksum before it looks at the changed
  // field. The string is passed by value, so the caller's good file stays as it was.
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
  const uLong c = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), 28);
  for (int k = 0; k < 4; ++k) bytes[28 + k] = static_cast<char>((c >> (8 * k)) & 0xFF);
  return bytes;
}

TEST_F(DumpFile, FilesOfAnotherBuildOrVersionAreRefused) {
  auto s = state();
  s->fields[1].run.CURDAY = 150;
  DUMPSTATE(*s);
  CLOSEDUMP(*s);
  const std::string good = dir.read("DUMP.POT");
  struct Case {
    std::string bytes;
    const char* why;
  };
  // Capacities other than this build's.
  const uint32_t otherNF = NF + 1, otherLayers = MAXLAYERS + 2;
  const std::string otherBuild = withHeader(withHeader(good, 12, otherNF), 16, otherLayers);
  // Has to live as long as the cases below, which keep only a pointer to its characters.
  const std::string otherWhy = "written by a build with NF = " + std::to_string(otherNF) +
                               " and MAXLAYERS = " + std::to_string(otherLayers);
  const Case cases[] = {
      {otherBuild, otherWhy.c_str()},
      {withHeader(good, 8, 2), "dump format version 2; this program reads version 1"},
      {withHeader(good, 24, dumpLayout() ^ 1), "the state of another build"},
      {"Marked days\n 150\n", "not a dump file of this program"},
      {good.substr(0, 20), "the file ends within its header"},
  };
  for (const Case& c : cases) {
    dir.write("DUMP.POT", c.bytes);
    const auto stop = load(150);
    ASSERT_TRUE(stop) << c.why;
    ASSERT_EQ(stop->lines.size(), 2u);
    // The first line is the same for every refused header; the reason is in the second.
    EXPECT_EQ(stop->lines[0], " Problems reading Load file, J=-2 Count=  1        0");
    EXPECT_NE(stop->lines[1].find(c.why), std::string::npos) << stop->lines[1];
    EXPECT_EQ(stop->status, 1);
  }
}

TEST_F(DumpFile, EveryCutAndEveryFlippedByteIsRefused) {
  auto s = state();
  for (int32_t day : {150, 180}) {
    s->fields[1].run.CURDAY = day;
    DUMPSTATE(*s);
  }
  CLOSEDUMP(*s);
  const std::string good = dir.read("DUMP.POT");
  // Where the second pair begins: the first pair's records 3 and 4 follow records 1 and 2.
  const auto recordEnd = [&](size_t at) {
    uint32_t n = 0;
    for (int k = 0; k < 4; ++k) n |= uint32_t(uint8_t(good[at + 4 + k])) << (8 * k);
    return at + 12 + n;
  };
  const size_t pair2 = recordEnd(recordEnd(recordEnd(recordEnd(32))));
  // The cuts fall in the header (0, 8, 31), just after it (32), further on in the file, and around
  // the second pair: one byte before it, before and after its first length field, and one byte
  // short of the whole file. A header with no records counts as damaged, not as a day that is
  // missing.
  std::vector<size_t> cuts = {
      0, 8, 31, 32, 40, 1000, pair2 - 1, pair2 + 3, pair2 + 9, pair2 + 15, good.size() - 1};
  for (size_t cut : cuts) {
    dir.write("DUMP.POT", good.substr(0, cut));
    const auto stop = load(180);
    ASSERT_TRUE(stop) << "cut at " << cut;
    EXPECT_NE(stop->lines[0].find("Problems reading Load file"), std::string::npos) << cut;
    EXPECT_EQ(stop->status, 1);
  }
  // Cut exactly between two dumps: the file reads to its end without the day.
  dir.write("DUMP.POT", good.substr(0, pair2));
  // Asserted first because the next line dereferences the result.
  ASSERT_TRUE(load(180));
  EXPECT_EQ(load(180)->lines[0], "Load date requested could not be found");
  EXPECT_FALSE(load(150)) << "the dump before the cut is whole";

  // Takes samples: every third byte from 0 to 66, then steps of 7919 (7985, 15904, ...). Day 180
  // is the second dump, so a flip in the first one must be refused too, although its day is not
  // the one asked for.
  for (size_t at = 0; at < good.size(); at += (at < 64 ? 3 : 7919)) {
    std::string bad = good;
    bad[at] = static_cast<char>(bad[at] ^ 0x10);
    dir.write("DUMP.POT", bad);
    const auto stop = load(180);
    ASSERT_TRUE(stop) << "flipped byte " << at;
    EXPECT_EQ(stop->status, 1) << at;
    EXPECT_NE(stop->lines[0].find("Problems reading Load file"), std::string::npos)
        << at << ": " << stop->lines[0];
  }
}

TEST_F(DumpFile, AFailedWriteIsNotSuccess) {
  // Writes to this device fail as if the disk were full; where it does not exist the test is
  // skipped.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  auto s = state();
  // Marks the dump as already open and supplies the stream, so DUMPSTATE writes to the full device
  // instead of opening DUMP.POT.
  s->rst.DUMPOPEN = 1;
  s->rst.file = std::make_shared<std::ofstream>("/dev/full", std::ios::binary);
  s->rst.file->rdbuf()->pubsetbuf(nullptr, 0);
  try {
    DUMPSTATE(*s);
    FAIL() << "no stop";
  } catch (const ProgramStop& p) {
    EXPECT_EQ(p.lines, std::vector<std::string>{"Problems writing Dump file"});
    EXPECT_EQ(p.status, 1);
  }
}

}  // namespace
}  // namespace tv
