// Working-file extraction: what each kind copies from its source file, and how a bad source
// stops the program with the working file left as it was.
#include "config/extract.h"

#include <gtest/gtest.h>

#include "tests/selection_fixture.h"

namespace {

using tvtest::Rec;
using tvtest::stopOf;
using Extraction = void (*)(tv::State&, tv::Selection&, tv::WorkFiles&);

// Works in both directions: shorter text is filled with blanks and longer text is cut at the
// width. It builds expected fixed-column lines and the 12-column name slots of the selection,
// where "WTH.W22" gets 5 trailing blanks.
std::string padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

class Extract : public tvtest::SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    choose(1, 1);  // trial A, treatment 3 of experiment 7: soil 2, variety 5, one profile
  }
  // Runs one extraction and renames its working file into place.
  void extract(Extraction ext) {
    // The extraction works on a temporary file until commit() puts it in place, and an empty
    // string from commit() means success. ASSERT_EQ returns from this helper alone, so after a
    // failed commit the calling test still goes on to its own checks.
    tv::WorkFiles files(dir);
    ext(*s, sel, files);
    ASSERT_EQ(files.commit(), "");
  }
};

// The first data line is written without padded() because its fields already fill the 63 columns.
// The heading and the day with missing values are shorter and must come out filled with blanks to
// the same width.
TEST_F(Extract, WeatherEveryLineIn63Columns) {
  extract(tv::EXTWEATHER);
  EXPECT_EQ(
      readLines("WEATHER.P"),
      (std::vector<std::string>{padded("TEST  45.20  WEATHER OF 2023", 63),
                                "TEST2023  1  3.36   1.2  -9.1   6.9  -10.0   3.16  90.86   0.31",
                                padded("TEST2023  2  5.43   4.8  -9.3   0.0", 63)}));
}

// A profile has two widths: its two heading lines take 80 columns, its layer lines and the -1 end
// mark take 68. Thickness sits in columns 1-6 as a whole number with a point, such as "   16.". A
// layer with few values is still filled to 68.
TEST_F(Extract, SoilProfileWithLayersInWholeCentimetres) {
  // The tests that check a heading field of sel.header set KAVRIL to 1 before extracting.
  s->ik.KAVRIL = 1;
  extract(tv::EXTSOIL);
  EXPECT_EQ(
      readLines("SPROFILE.P"),
      (std::vector<std::string>{
          padded(" 02 SILT LOAM   river terrace, 35 cm", 80), padded("  0.12  8.00   0.40", 80),
          "   16.  0.120  0.320  0.480  0.310  1.000  1.25  2.10  1.6  9.0  6.2",
          padded("   20.  0.130", 68), padded("   -1.", 68)}));
  EXPECT_EQ(sel.header.field[6], padded(" SOIL    : SILT LOAM   river terrace, 35 cm", 60));
}

// Further profiles are taken in file order, not by soil number: soil 01 follows the selected soil
// 02. The first profile gives 5 lines (two headings, two layers, end mark) and the second gives 4,
// having one layer, so index 5 is the second heading and index 8 the last end mark.
TEST_F(Extract, SoilProfilesThatFollowTheSelectedOne) {
  sel.rec.NPROF = 2;
  extract(tv::EXTSOIL);
  const auto lines = readLines("SPROFILE.P");
  ASSERT_EQ(lines.size(), 5u + 4u);
  EXPECT_EQ(lines[5], padded(" 01 SANDY LOAM  shallow", 80));
  EXPECT_EQ(lines[8], padded("   -1.", 68));
}

// The treatment number alone picks the line, so a source line of experiment 6 serves experiment 7
// once its number is rewritten. This differs from the post-harvest file, where both numbers must
// match.
TEST_F(Extract, ResidueLineThroughTheRootResidueCN) {
  extract(tv::EXTSTRAW);
  // The source's experiment number 6 becomes the selected 7; columns past 41 are dropped.
  EXPECT_EQ(readLines("STRAW.P"),
            std::vector<std::string>{"STRAW  7  3 2500.   20.   60.  800.   40."});
  file("RES.A", {"STRAW  6  3 2500.   20.   60."});  // a short line stays short in value
  extract(tv::EXTSTRAW);
  EXPECT_EQ(readLines("STRAW.P"),
            std::vector<std::string>{padded("STRAW  7  3 2500.   20.   60.", 41)});
}

// Lines are 11 columns wide. The heading " 3 IRRIG  2" fills them exactly, while " 160 25.0" needs
// two blanks and the end mark is padded as well. Copying stops at the first -1, so a second record
// for the same treatment adds nothing.
TEST_F(Extract, IrrigationTheFirstOfTwoRecords) {
  extract(tv::EXTIRR);
  EXPECT_EQ(readLines("IRR.P"), (std::vector<std::string>{" 3 IRRIG  2", " 160 25.0  ",
                                                          " 170 30.0  ", padded("  -1", 11)}));
}

// The 19 columns apply to the data lines and the end mark: 4 for the day, 6 and 6 for the two
// amounts and 3 for the type. The heading keeps its own 11 columns and is not padded.
TEST_F(Extract, FertilizationRecordIn19Columns) {
  extract(tv::EXTFERT);
  EXPECT_EQ(readLines("FERT.P"),
            (std::vector<std::string>{" 3 FERT   2", " 121 100.0  10.0  2", " 168  50.0   5.0  6",
                                      padded("  -1", 19)}));
}

// The working file keeps the whole 17-character name, which runs straight into the next number,
// while the heading field has room for 15 characters and so ends in "NA".
TEST_F(Extract, GeneticsLineAndVarietyName) {
  s->ik.KAVRIL = 1;
  extract(tv::EXTGENET);
  EXPECT_EQ(readLines("GENETICS.P"),
            std::vector<std::string>{padded("   5 LATE VARIETY NAME350.0   3.5", 93)});
  EXPECT_EQ(sel.header.field[7], " VARIETY :LATE VARIETY NA");
}

// A record is two lines of different widths, 67 and 24 columns, and it is found by experiment and
// treatment together.
TEST_F(Extract, PostHarvestOfTheExperimentAndTreatment) {
  extract(tv::EXTPRE);  // experiment 6's treatment 3 comes first and is skipped
  EXPECT_EQ(readLines("PRE.P"),
            (std::vector<std::string>{padded("PREHAR 7  3   8000.  40.0000", 67),
                                      padded("  1.10 150.0", 24)}));
}

// Periodic data are optional: a missing source or a blank name is no fault here, unlike for the
// other kinds. An existing PERIOD.P must then be removed, or another treatment's observations
// would stay behind for this one. In the heading the experiment number starts at column 36 and the
// treatment number at column 61, which is why it is 63 columns wide.
TEST_F(Extract, PeriodicDataOrNoPeriodP) {
  extract(tv::EXTPERIOD);
  EXPECT_EQ(readLines("PERIOD.P"),
            (std::vector<std::string>{
                padded(Rec().at(1, "PERIODIC DATA").at(36, "  7").at(61, "  3"), 63),
                padded(" 160  2.0", 80), padded(" 170  3.0", 80), padded(" -1", 80)}));
  std::filesystem::remove(dir / "PER.A");  // no source: the earlier treatment's PERIOD.P goes
  extract(tv::EXTPERIOD);
  EXPECT_FALSE(std::filesystem::exists(dir / "PERIOD.P"));
  // The step before has already removed PERIOD.P, so a new one is written to show that a blank
  // name removes it too.
  file("PERIOD.P", {"EARLIER"});
  sel.FILES[10] = std::string(12, ' ');  // no name in the file list: the same
  extract(tv::EXTPERIOD);
  EXPECT_FALSE(std::filesystem::exists(dir / "PERIOD.P"));
}

TEST_F(Extract, StationFromWthDirOrAMessageAndAnEnterWait) {
  s->ik.KAVRIL = 1;
  // Two empty lines are supplied, one for each of the two messages expected below. The first two
  // extractions find their station and must use neither.
  in.str("\n\n");
  extract(tv::EXTWEATHER);
  EXPECT_EQ(sel.header.field[5], padded(" WEATHER :TEST STATION 2023", 50));
  EXPECT_TRUE(screenLines().empty());
  sel.FILES[1] = padded("WTH.W22", 12);  // listed in WTH.DIR but not present
  file("WTH.W22", {"TEST  45.20", "TEST2022  1  3.00"});
  extract(tv::EXTWEATHER);
  EXPECT_EQ(sel.header.field[5], padded(" WEATHER :TEST STATION 2022", 50));
  // The directory now lists just OTHER.W23, so the lookup for WTH.W22 fails. That costs a message
  // and leaves the heading without a station name, but the weather itself is still extracted.
  file("WTH.DIR", {Rec().at(1, "OTHR").at(6, "ANOTHER PLACE").at(64, "OTHER.W23")});
  extract(tv::EXTWEATHER);
  EXPECT_EQ(sel.header.field[5], padded(" WEATHER :", 50));
  std::filesystem::remove(dir / "WTH.DIR");
  extract(tv::EXTWEATHER);
  EXPECT_EQ(screenLines(),
            (std::vector<std::string>{"Weather filename not found in WTH.DIR, press <CR>",
                                      "file WTH.DIR not found, press <CR> to continue"}));
  // The position is checked before the next extraction because that one reads past the end of the
  // input, after which tellg() would return -1 instead of a position.
  EXPECT_EQ(in.tellg(), 2);  // each message waited for one line
  extract(tv::EXTWEATHER);   // at the end of the input the run goes on
  EXPECT_TRUE(std::filesystem::exists(dir / "WEATHER.P"));
}

// A bad source: the kind's message (with the line where it has one), status 1, and the
// working file it was to replace unchanged.
struct Bad {
  // Label printed with a failed check, to tell the rows of a table apart.
  const char* what;
  Extraction ext;
  const char* work;    // working file
  const char* source;  // source file name in the fixture
  // Index in the selection's FILES of the name for this kind of source, from 1 for weather to 10
  // for periodic data. It is used when the row blanks or replaces that name.
  int slot;
  std::vector<std::string> lines;  // the source; empty = no file (or, with `blank`, no name)
  // The complete screen output, compared line by line: an extra or missing line fails the row as
  // much as a wrong one.
  std::vector<std::string> message;
  bool blank = false;          // the file list slot is blank
  // Null keeps the name the fixture put in the slot. This member and the one before have defaults,
  // so most rows can leave them out.
  const char* name = nullptr;  // another name in the slot
};

class ExtractFaults : public Extract {
 protected:
  // Runs one row from a fresh start: the fixture's files are written again, a marker text takes
  // the place of the working file, and the source is replaced or removed. After the stop, the
  // marker must still be there and no temporary file may be left.
  void expectFault(const Bad& b) {
    writeExperiment();
    file(b.work, {"THE EARLIER RUN'S FILE"});
    // The source is removed first so that a row without lines really has no file, instead of the
    // good one just written by writeExperiment().
    std::filesystem::remove(dir / b.source);
    if (!b.lines.empty()) file(b.source, b.lines);
    // Changes to the name slot go into a copy, so a blank or replaced name does not carry over to
    // the next row.
    tv::Selection copy = sel;
    if (b.blank) copy.FILES[b.slot] = std::string(12, ' ');
    if (b.name) copy.FILES[b.slot] = padded(b.name, 12);
    const auto stop = stopOf([&] {
      // The object is local to the lambda, so it has been destroyed by the time the check for a
      // leftover ".tmp" file runs.
      tv::WorkFiles files(dir);
      b.ext(*s, copy, files);
      // Not reached when the extraction stops as expected. If a fault went unnoticed, this would
      // replace the marker file and the check on its content would fail as well.
      files.commit();
    });
    EXPECT_EQ(stop.lines, b.message) << b.what;
    EXPECT_EQ(stop.status, 1) << b.what;
    EXPECT_EQ(readLines(b.work), std::vector<std::string>{"THE EARLIER RUN'S FILE"}) << b.what;
    EXPECT_FALSE(std::filesystem::exists(dir / (std::string(b.work) + ".tmp"))) << b.what;
  }
};

// Second screen line for a blank slot. The first line quotes the name in its 12 columns, so for a
// blank slot it ends in 12 blanks.
const std::string kNoName = " The experiment's file list has no file name in this place";

TEST_F(ExtractFaults, Weather) {
  const Bad cases[] = {
      {"missing file",
       tv::EXTWEATHER,
       "WEATHER.P",
       "WTH.W23",
       1,
       {},
       {"Problems openning weather input file: WTH.W23     "}},
      {"blank name",
       tv::EXTWEATHER,
       "WEATHER.P",
       "WTH.W23",
       1,
       {},
       {"Problems openning weather input file: " + std::string(12, ' '), kNoName},
       true},
  };
  for (const auto& b : cases) expectFault(b);
  // An empty source: the reading message with line 1.
  writeExperiment();
  file("WEATHER.P", {"THE EARLIER RUN'S FILE"});
  // An empty file cannot go through expectFault(), where an empty list of lines means that there
  // is no file, so this case is set up by hand.
  rawFile("WTH.W23", "");
  const auto stop = stopOf([&] {
    tv::WorkFiles files(dir);
    tv::EXTWEATHER(*s, sel, files);
  });
  EXPECT_EQ(stop.lines, (std::vector<std::string>{"Problems reading weather input file, LINE   1",
                                                  " WTH.W23 is empty"}));
  EXPECT_EQ(readLines("WEATHER.P"), std::vector<std::string>{"THE EARLIER RUN'S FILE"});
}

TEST_F(ExtractFaults, Soil) {
  const auto E = tv::EXTSOIL;
  const Bad cases[] = {
      {"missing file",
       E,
       "SPROFILE.P",
       "SOILS.SOL",
       2,
       {},
       {"Problems openning soil input file: SOILS.SOL   "}},
      {"soil absent",
       E,
       "SPROFILE.P",
       "SOILS.SOL",
       2,
       {" 09 CLAY PIT", "  0.10", "   20.", "   -1."},
       {"Requested Soil not found"}},
      {"profile cut short",
       E,
       "SPROFILE.P",
       "SOILS.SOL",
       2,
       {" 02 SILT LOAM", "  0.12", "   20.  0.130"},
       {"Requested Soil not found"}},
      {"letters in a soil number",
       E,
       "SPROFILE.P",
       "SOILS.SOL",
       2,
       {" 09 CLAY PIT", "  0.10", "   -1.", " 0x SILT LOAM"},
       {"Problems reading soil input file, LINE   4",
        " SOILS.SOL line 4, soil number: columns 2-3 (\"0x\") are not a number"}},
      {"letters in a thickness",
       E,
       "SPROFILE.P",
       "SOILS.SOL",
       2,
       {" 02 SILT LOAM", "  0.12", "  1a.5  0.120"},
       {"Problems reading soil input file, LINE   3",
        " SOILS.SOL line 3, thickness: columns 1-6 (\"1a.5\") are not a number"}},
      {"blank name",
       E,
       "SPROFILE.P",
       "SOILS.SOL",
       2,
       {},
       {"Problems openning soil input file: " + std::string(12, ' '), kNoName},
       true},
  };
  for (const auto& b : cases) expectFault(b);
  // Fewer profiles after the selected soil than the treatment asks for.
  sel.rec.SOILNO = 1;
  // Set after the table because its rows are built around soil 2. Soil 1 is the last profile in
  // this source, so asking for two profiles from there runs into the end of the file. The soil
  // itself exists, yet the message is the one for a soil not found.
  sel.rec.NPROF = 2;
  expectFault(
      {"too few profiles",
       E,
       "SPROFILE.P",
       "SOILS.SOL",
       2,
       {" 02 SILT LOAM", "  0.12", "   -1.", " 01 SANDY LOAM", "  0.15", "   10.", "   -1."},
       {"Requested Soil not found"}});
}

TEST_F(ExtractFaults, ResidueIrrigationFertilization) {
  // Records that are passed over are still checked: the irrigation row fails on a letter O in a
  // day of treatment 1, though treatment 3 is wanted. The residue row with treatment 13 shows that
  // the number is compared as a whole, since its last digit alone would match 3. A record that
  // lacks its -1 is reported as not found, even when its heading matches.
  const Bad cases[] = {
      {"residue missing file",
       tv::EXTSTRAW,
       "STRAW.P",
       "RES.A",
       3,
       {},
       {"Problems openning residue input file: RES.A       "}},
      {"residue treatment absent",
       tv::EXTSTRAW,
       "STRAW.P",
       "RES.A",
       3,
       {"STRAW  6  5 1800.", "STRAW  7 13 1800."},
       {"Requested residue treatment not found"}},
      {"residue letters in the treatment number",
       tv::EXTSTRAW,
       "STRAW.P",
       "RES.A",
       3,
       {"STRAW  6  5 1800.", "STRAW  6  T 1800."},
       {"Problems reading residue input file, LINE   2",
        " RES.A line 2, treatment number: columns 10-11 (\"T\") are not a number"}},
      {"residue blank name",
       tv::EXTSTRAW,
       "STRAW.P",
       "RES.A",
       3,
       {},
       {"Problems openning residue input file: " + std::string(12, ' '), kNoName},
       true},
      {"irrigation missing file",
       tv::EXTIRR,
       "IRR.P",
       "IRR.A",
       5,
       {},
       {"Problems openning irrigation input file: IRR.A       "}},
      {"irrigation treatment absent",
       tv::EXTIRR,
       "IRR.P",
       "IRR.A",
       5,
       {" 1 IRRIG  1", " 150 20.0", "  -1"},
       {"Requested irrigation treatment not found"}},
      {"irrigation record cut short",
       tv::EXTIRR,
       "IRR.P",
       "IRR.A",
       5,
       {" 3 IRRIG  2", " 160 25.0", " 170 30.0"},
       {"Requested irrigation treatment not found"}},
      {"irrigation letters in a day",
       tv::EXTIRR,
       "IRR.P",
       "IRR.A",
       5,
       {" 1 IRRIG  1", " 15O 20.0", "  -1"},
       {"Problems reading irrigation input file, LINE   2",
        " IRR.A line 2, day: columns 1-4 (\"15O\") are not a number"}},
      {"irrigation blank name",
       tv::EXTIRR,
       "IRR.P",
       "IRR.A",
       5,
       {},
       {"Problems openning irrigation input file: " + std::string(12, ' '), kNoName},
       true},
      {"fertilization missing file",
       tv::EXTFERT,
       "FERT.P",
       "FERT.A",
       6,
       {},
       {"Problems openning fertilization input file: FERT.A      "}},
      {"fertilization treatment absent",
       tv::EXTFERT,
       "FERT.P",
       "FERT.A",
       6,
       {" 9 FERT   1", " 100  80.0  10.0  2", "  -1"},
       {"Requested fertilization treatment not found"}},
      {"fertilization record cut short",
       tv::EXTFERT,
       "FERT.P",
       "FERT.A",
       6,
       {" 3 FERT   2", " 121 100.0  10.0  2"},
       {"Requested fertilization treatment not found"}},
      {"fertilization letters in a treatment number",
       tv::EXTFERT,
       "FERT.P",
       "FERT.A",
       6,
       {" 9 FERT   1", " 100  80.0  10.0  2", "  -1", "x3 FERT   2"},
       {"Problems reading fertilization input file, LINE   4",
        " FERT.A line 4, treatment number: columns 1-2 (\"x3\") are not a number"}},
      {"fertilization blank name",
       tv::EXTFERT,
       "FERT.P",
       "FERT.A",
       6,
       {},
       {"Problems openning fertilization input file: " + std::string(12, ' '), kNoName},
       true},
  };
  for (const auto& b : cases) expectFault(b);
}

TEST_F(ExtractFaults, GeneticsPostHarvestPeriodic) {
  const Bad cases[] = {
      {"genetics missing file",
       tv::EXTGENET,
       "GENETICS.P",
       "CUL.GEN",
       8,
       {},
       {"Problems openning genetics input file: CUL.GEN     "}},
      {"variety absent",
       tv::EXTGENET,
       "GENETICS.P",
       "CUL.GEN",
       8,
       {"   4 EARLY ONE"},
       {"Requested genetic coefficents not found"}},
      {"genetics letters in a variety number",
       tv::EXTGENET,
       "GENETICS.P",
       "CUL.GEN",
       8,
       {"  V5 LATE"},
       {"Problems reading genetics input file, LINE   1",
        " CUL.GEN line 1, variety number: columns 1-4 (\"V5\") are not a number"}},
      {"genetics blank name",
       tv::EXTGENET,
       "GENETICS.P",
       "CUL.GEN",
       8,
       {},
       {"Problems openning genetics input file: " + std::string(12, ' '), kNoName},
       true},
      {"post harvest missing file",
       tv::EXTPRE,
       "PRE.P",
       "PRE.A",
       9,
       {},
       {"Problems openning post harvest input file: PRE.A       "}},
      {"post harvest only another experiment's record",
       tv::EXTPRE,
       "PRE.P",
       "PRE.A",
       9,
       {"PREHAR 6  3   9400.", "  1.35"},
       {"Requested  post harvest treatment not found"}},
      {"post harvest record cut short",
       tv::EXTPRE,
       "PRE.P",
       "PRE.A",
       9,
       {"PREHAR 6  3   9400.", "  1.35", "PREHAR 7  3   8000."},
       {"Requested  post harvest treatment not found"}},
      {"post harvest letters in an experiment number",
       tv::EXTPRE,
       "PRE.P",
       "PRE.A",
       9,
       {"PREHAR 6  3   9400.", "  1.35", "PREHARX7  3   8000.", "  1.10"},
       {"Problems reading  post harvest input file, LINE   3",
        " PRE.A line 3, experiment number: columns 7-8 (\"X7\") are not a number"}},
      {"post harvest blank name",
       tv::EXTPRE,
       "PRE.P",
       "PRE.A",
       9,
       {},
       {"Problems openning post harvest input file: " + std::string(12, ' '), kNoName},
       true},
      {"periodic record absent",
       tv::EXTPERIOD,
       "PERIOD.P",
       "PER.A",
       10,
       {Rec().at(1, "PERIODIC DATA").at(36, "  6").at(61, "  3"), " 150  1.0", " -1"},
       {"Requested periodic observed data not found"}},
      {"periodic record cut short",
       tv::EXTPERIOD,
       "PERIOD.P",
       "PER.A",
       10,
       {Rec().at(1, "PERIODIC DATA").at(36, "  7").at(61, "  3"), " 150  1.0"},
       {"Requested periodic observed data not found"}},
      {"periodic letters in a data line's mark",
       tv::EXTPERIOD,
       "PERIOD.P",
       "PER.A",
       10,
       {Rec().at(1, "PERIODIC DATA").at(36, "  7").at(61, "  3"), "  a 150  1.0"},
       // the line number in 4 columns, then the line's first 40 columns at once
       {"Problems reading periodic data infile, LINE   2  a 150  1.0" + std::string(28, ' '),
        " PER.A line 2, end mark: columns 1-3 (\"a\") are not a number"}},
  };
  for (const auto& b : cases) expectFault(b);
}

// Covers parent paths, absolute paths, subdirectories with either slash, a drive prefix and the
// two dot entries. The names have at most 12 characters, so padded() cuts none of them and the
// full text reaches the check.
TEST_F(ExtractFaults, FileNamesStayInTheWorkingDirectory) {
  const char* names[] = {
      "../SOILS.SOL", "/etc/passwd", "SUB/SOIL.SOL", "..", "C:SOILS.SOL", "SUB\\SOIL.SOL", "."};
  std::filesystem::create_directories(dir / "SUB");
  // This file exists and holds a complete profile of the wanted soil 2, so the extraction would
  // succeed if the path were followed. The stop therefore comes from the form of the name, not
  // from a missing file.
  file("SUB/SOIL.SOL", {" 02 SILT", "  0.12", "   20.", "   -1."});
  for (const char* n : names) {
    // The name serves both as the row's label and as the slot's content. The second message line
    // sets this refusal apart from a plain missing file, which gives the first line alone.
    expectFault({n,
                 tv::EXTSOIL,
                 "SPROFILE.P",
                 "SOILS.SOL",
                 2,
                 {},
                 {"Problems openning soil input file: " + padded(n, 12),
                  " \"" + padded(n, 12) + "\" does not name a file of the working directory"},
                 false,
                 n});
  }
}

}  // namespace
