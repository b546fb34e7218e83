// Experiment and treatment selection: the batch file, the menus, PARM.P, the run header and
// the run title.
#include "config/selection.h"

#include <gtest/gtest.h>

#include "common/fixed.h"
#include "common/units.h"
#include "tests/selection_fixture.h"

namespace {

using tvtest::kTrtLine;
using tvtest::Rec;
using tvtest::stopOf;

class BatchFile : public tvtest::SelectionTest {};

// A missing file or one that lists no run is not a fault: BATCHRD returns one run and sets BATCH
// to 0. Otherwise the list ends at a blank line or at a zero or negative position, and the lines
// after that do not count, as the 2/2 after -1 shows.
TEST_F(BatchFile, ListsRunsUpToTheClosingLine) {
  struct Row {
    const char* what;
    std::vector<std::string> lines;                  // empty: no BATCH.P
    int32_t runs, batch;                             // returned runs and BATCH afterwards
    std::vector<std::pair<int32_t, int32_t>> first;  // the first runs
  };
  // Entry i names experiment 1 + i % 3 and treatment i, so the first two runs are 2/1 and 3/2.
  // There is no closing line, yet the list ends normally once 69 runs are taken, while a list of
  // three runs without one stops in FaultsStop.
  std::vector<std::string> many = {"SEVENTY-FIVE RUNS"};
  for (int i = 1; i <= 75; ++i) many.push_back(tv::fx::I(1 + i % 3, 4) + tv::fx::I(i, 4));
  const Row rows[] = {
      {"no file", {}, 1, 0, {}},
      {"only a title and a blank line", {"TITLE", ""}, 1, 0, {}},
      {"three runs and a zero line",
       {"TITLE", "   1   3", "   2   1", "  12  7", "   0   0"},
       3,
       1,
       {{1, 3}, {2, 1}, {12, 7}}},
      {"a negative position ends the list",
       {"TITLE", "   1   2", "  -1   4", "   2   2"},
       1,
       1,
       {{1, 2}}},
      {"blanks inside the columns are ignored", {"TITLE", " 1 0   2", ""}, 1, 1, {{10, 2}}},
      {"75 lines: 69 runs, the 70th line unread", many, 69, 1, {{2, 1}, {3, 2}}},
  };
  for (const Row& r : rows) {
    // Rows without lines need the file absent, whichever row ran before them.
    std::filesystem::remove(dir / "BATCH.P");
    if (!r.lines.empty()) file("BATCH.P", r.lines);
    tv::BatchList list;
    // Starts at 1 for each row, so a 0 afterwards can only have been set by BATCHRD.
    int32_t batch = 1;
    EXPECT_EQ(tv::BATCHRD(dir, batch, list), r.runs) << r.what;
    EXPECT_EQ(batch, r.batch) << r.what;
    for (size_t k = 0; k < r.first.size(); ++k) {
      // The run arrays are filled from index 1, while the expected pairs count from 0.
      EXPECT_EQ(list.RUNEXP[k + 1], r.first[k].first) << r.what;
      EXPECT_EQ(list.RUNTRT[k + 1], r.first[k].second) << r.what;
    }
  }
}

TEST_F(BatchFile, FaultsStop) {
  const tvtest::BadCase cases[] = {
      {"empty file", {}, {"Problems reading Batch Command file, LINE= 1"}},
      {"no closing line after three runs",
       {"TITLE", "   1   1", "   1   2", "   1   3"},
       {"Problems reading Batch Command file, LINE= 5"}},
      {"letters in the columns",
       {"TITLE", "   1   1", "   1  x2"},
       {"Problems Translating the Batch Command file, LINE= 3",
        " BATCH.P line 3, treatment position: columns 5-8 (\"x2\") are not a number"}},
  };
  for (const auto& c : cases) {
    // Here no lines means a file of zero bytes, which is a fault; in ListsRunsUpToTheClosingLine
    // it means no file, which is not.
    if (c.lines.empty())
      rawFile("BATCH.P", "");
    else
      file("BATCH.P", c.lines);
    tv::BatchList list;
    int32_t batch = 1;
    tvtest::expectStop(stopOf([&] { tv::BATCHRD(dir, batch, list); }), c);
  }
}

class Menu : public tvtest::SelectionTest {
 protected:
  // Four items, so 5 is the smallest answer above the count.
  const std::vector<std::string> items = {"ONE", "TWO", "THREE", "FOUR"};
  // Feeds the answers to one menu call. Setting new text does not reset the end-of-file state an
  // earlier call may have left, so clear() is needed before the next read can succeed. Emptying
  // the screen makes drawings() count this call alone.
  int32_t choose(const std::string& answers) {
    in.clear();
    in.str(answers);
    out.str("");
    return tv::MENUCHOICE(con, "Experiment Selection Menu", items, "the experiment menu");
  }
  // Counts title lines, since the title appears once in each drawing. It still works after a stop,
  // because the screen text outlives the exception.
  int drawings() const {
    int n = 0;
    for (const auto& l : screenLines())
      if (l.find("Experiment Selection Menu") != std::string::npos) ++n;
    return n;
  }
};

// Only columns 1-2 are read, so "2 and more" is 2 but "123" is 12 and is refused. Zero and a blank
// line both mean item 1. A refused answer draws the menu again and the next line is read, hence
// two drawings in those rows.
TEST_F(Menu, AnswersFromTheFirstTwoColumns) {
  struct Row {
    const char* answers;
    int32_t choice;
    int drawings;
  };
  const Row rows[] = {
      {"0\n", 1, 1},      {"\n", 1, 1},           {"4\n", 4, 1},
      {" 3\n", 3, 1},     {"2 and more\n", 2, 1}, {"5\n2\n", 2, 2},   // above the count
      {"-1\n3\n", 3, 2},  {"ab\n1\n", 1, 2},      {"1x\n4\n", 4, 2},  // letters
      {"123\n1\n", 1, 2},                                             // columns 1-2 hold 12
  };
  for (const Row& r : rows) {
    EXPECT_EQ(choose(r.answers), r.choice) << r.answers;
    // Must follow choose(), which empties the screen before the menu is drawn.
    EXPECT_EQ(drawings(), r.drawings) << r.answers;
  }
}

// 99 is accepted although it is above the item count, and it ends the program with status 0.
// Running out of input is a failure with status 1, and its message carries the menu description
// passed as the last argument. In both calls the first answer is refused, which gives the second
// drawing.
TEST_F(Menu, NinetyNineQuitsAndTheEndOfInputStops) {
  const auto quit = stopOf([&] { choose("7\n99\n"); });
  EXPECT_EQ(quit.lines, std::vector<std::string>{"Stop - Program terminated."});
  EXPECT_EQ(quit.status, 0);
  EXPECT_EQ(drawings(), 2);
  const auto ended = stopOf([&] { choose("x\n"); });
  EXPECT_EQ(ended.status, 1);
  ASSERT_EQ(ended.lines.size(), 1u);
  EXPECT_NE(ended.lines[0].find("the experiment menu"), std::string::npos) << ended.lines[0];
  EXPECT_EQ(drawings(), 2);
}

TEST_F(Menu, FillsTwentyFiveLines) {
  choose("1\n");
  const auto lines = screenLines();
  const std::string pad(11, ' ');
  // The second 25 lines are the title, an empty line, four items, 17 empty lines, the quit line
  // and the prompt: 1 + 1 + 4 + 17 + 1 + 1. More items would leave fewer empty lines.
  ASSERT_EQ(lines.size(), 25u + 25u);  // the clearing lines, the menu and the prompt line
  for (int i = 0; i < 25; ++i) EXPECT_EQ(lines[i], "");
  EXPECT_EQ(lines[25], pad + "Experiment Selection Menu");
  EXPECT_EQ(lines[26], "");
  EXPECT_EQ(lines[27], pad + " 1   ONE");
  EXPECT_EQ(lines[30], pad + " 4   FOUR");
  for (int i = 31; i < 48; ++i) EXPECT_EQ(lines[i], "") << i;
  EXPECT_EQ(lines[48], pad + "99   Quit without selection");
  EXPECT_EQ(lines[49], pad + "Enter Option: ");
}

class TreatmentSelection : public tvtest::SelectionTest {};

// PARM.P line 1 as the treatment line's layout: codes, experiment and treatment numbers,
// title in 13-50, soil profiles in 51-52, soil in 54-57, variety in 59-62.
std::string parmHead(const std::string& start, const std::string& title, const char* tail) {
  // Start must be 12 characters long, so that the title begins in column 13 and the tail in column
  // 51. The title may have at most 38 characters; a longer one would make the unsigned subtraction
  // wrap around.
  return start + title + std::string(38 - title.size(), ' ') + tail;
}

TEST_F(TreatmentSelection, WritesParmPFromTheTreatmentLine) {
  struct Row {
    int32_t trt;  // batch position in TRT.A
    std::string head;
    int32_t trtNo, soil, nprof, variety;
  };
  // Positions 1, 2 and 3 of TRT.A hold treatments numbered 3, 1 and 2, so a mix-up of position and
  // number shows in each row. The profile count is rewritten in PARM.P as well as in the record:
  // both " *" and " 0" become " 1".
  const Row rows[] = {
      {1, parmHead("XXYY23 7  3 ", "ALPHA", " 1    2    5"), 3, 2, 1, 5},  // '*': one profile
      {2, parmHead("XXYY23 7  1 ", "BETA", " 1    1    4"), 1, 1, 1, 4},   // 0: one profile
      {3, parmHead("XXYY23 7  2 ", "GAMMA", " 2    1    5"), 2, 1, 2, 5},
  };
  for (const Row& r : rows) {
    tv::WorkFiles files(dir);
    // SELECTEXP comes first because it fills in the file names, among them that of the treatment
    // directory SELECTTRT reads.
    tv::SELECTEXP(*s, sel, 1);
    tv::SELECTTRT(*s, sel, r.trt, files);
    // An empty string reports success. PARM.P is read back only after this commit.
    EXPECT_EQ(files.commit(), "");
    // The parameter line is expected padded with blanks to 80 columns, the heading line only up to
    // the variety number in column 62.
    EXPECT_EQ(readLines("PARM.P"),
              (std::vector<std::string>{r.head, kTrtLine + std::string(80 - kTrtLine.size(), ' ')}))
        << r.trt;
    EXPECT_EQ(sel.rec.EXPNO, 7);
    EXPECT_EQ(sel.rec.TRTNO, r.trtNo);
    EXPECT_EQ(sel.rec.SOILNO, r.soil);
    EXPECT_EQ(sel.rec.NPROF, r.nprof);
    EXPECT_EQ(sel.rec.VARNO, r.variety);
    EXPECT_EQ(sel.rec.TRTPOS, r.trt);
  }
}

TEST_F(TreatmentSelection, PositionsCountEntriesNotNumbers) {
  // The second entry of PTEXP.DIR is experiment 12, and the second entry of its TRT.B is treatment
  // 22.
  choose(2, 2);
  EXPECT_EQ(sel.rec.EXPPOS, 2);
  EXPECT_EQ(sel.rec.EXPNO, 12);
  EXPECT_EQ(sel.rec.TRTNO, 22);
  EXPECT_EQ(sel.FILES[1], "WTH.W24     ");
  EXPECT_EQ(sel.FILES[7], "TRT.B       ");
  // Trial B leaves its tenth slot empty. That gives twelve blanks and no fault, unlike the blank
  // weather file name in FaultsStopAndKeepParmP.
  EXPECT_EQ(sel.FILES[10], std::string(12, ' '));
}

TEST_F(TreatmentSelection, ReadsTheFileList) {
  choose(1, 1);
  // The leading empty string fills index 0, because FILES is counted from 1. Slot 4 is really
  // blank in the entry.
  const char* expected[] = {"",       "WTH.W23", "SOILS.SOL", "RES.A", "",     "IRR.A",
                            "FERT.A", "TRT.A",   "CUL.GEN",   "PRE.A", "PER.A"};
  for (int k = 1; k <= tv::NSLOTS; ++k) EXPECT_EQ(sel.FILES[k], tv::fx::A(expected[k], 12)) << k;
}

TEST_F(TreatmentSelection, FaultsStopAndKeepParmP) {
  // Only the first two of these three lines are used, to build an entry that breaks off before its
  // last line.
  const std::vector<std::string> entryA = tvtest::experimentEntry(
      "FIRST TRIAL",
      {"WTH.W23", "SOILS.SOL", "RES.A", "", "IRR.A", "FERT.A", "TRT.A", "CUL.GEN", "PRE.A", ""});
  struct Row {
    const char* what;
    const char* name;  // file replaced (nullptr: removed is `removed`)
    std::vector<std::string> lines;
    bool remove;
    int32_t exp, trt;
    std::vector<std::string> message;
  };
  const Row rows[] = {
      {"no experiment directory",
       "PTEXP.DIR",
       {},
       true,
       1,
       1,
       {"Problems opening Experiment Directory file"}},
      {"experiment beyond the directory",
       nullptr,
       {},
       false,
       3,
       1,
       {"Selected Experiment not found in reading Experiment Directory file, IE= 3"}},
      // The entry number in two columns is followed at once by "LINE=" and the line.
      {"experiment entry cut short",
       "PTEXP.DIR",
       {entryA[0], entryA[1]},
       false,
       1,
       1,
       {"Problems reading Experiment Directory file, IE= 1LINE=3"}},
      {"blank weather file name",
       "PTEXP.DIR",
       tvtest::experimentEntry("NO WEATHER", {"", "SOILS.SOL", "RES.A", "", "IRR.A", "FERT.A",
                                              "TRT.A", "CUL.GEN", "PRE.A", ""}),
       false,
       1,
       1,
       {"Selected Experiment  has File Names blank File Names"}},
      {"no treatment directory",
       "TRT.A",
       {},
       true,
       1,
       1,
       {"Problems opening Treatment Directory file"}},
      {"treatment directory outside the working directory",
       "PTEXP.DIR",
       tvtest::experimentEntry("ESCAPE", {"WTH.W23", "SOILS.SOL", "RES.A", "", "IRR.A", "FERT.A",
                                          "../TRT.A", "CUL.GEN", "PRE.A", ""}),
       false,
       1,
       1,
       {"Problems opening Treatment Directory file",
        " \"../TRT.A    \" does not name a file of the working directory"}},
      {"treatment beyond the directory",
       nullptr,
       {},
       false,
       1,
       4,
       {"Selected Treatment not found in reading Treatment file, IE= 4"}},
      {"treatment entry cut short",
       "TRT.A",
       {tvtest::treatmentLine("XXYY23", 7, 3, "ALPHA", " 1", 2, 5)},
       false,
       1,
       1,
       {"Problems reading Treatment Directory file, IEXP 1 2"}},
      {"letters in the soil number",
       "TRT.A",
       {Rec().at(1, tvtest::treatmentLine("XXYY23", 7, 3, "ALPHA", " 1", 2, 5)).at(54, " S2 "),
        kTrtLine},
       false,
       1,
       1,
       {"Problems reading Treatment Directory file, IEXP 1 1",
        " TRT.A line 1, soil number: columns 54-57 (\"S2\") are not a number"}},
  };
  for (const Row& r : rows) {
    // Puts back whatever the row before removed or replaced, so that each row has one fault only.
    writeExperiment();
    if (r.name && r.remove) std::filesystem::remove(dir / r.name);
    if (r.name && !r.remove) file(r.name, r.lines);
    // Stands for an earlier run's file; the same two lines must still be there after the stop.
    file("PARM.P", {"THE EARLIER RUN'S", "TREATMENT"});
    const auto stop = stopOf([&] { choose(r.exp, r.trt); });
    EXPECT_EQ(stop.lines, r.message) << r.what;
    EXPECT_EQ(stop.status, 1) << r.what;
    EXPECT_EQ(readLines("PARM.P"), (std::vector<std::string>{"THE EARLIER RUN'S", "TREATMENT"}))
        << r.what;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "PARM.P.tmp"));
}

TEST_F(TreatmentSelection, InteractiveMenusChooseExperimentAndTreatment) {
  // The fixture sets BATCH to 1; with 0 the two positions come from the menus and not from the
  // arguments of choose().
  s->ik.BATCH = 0;
  in.str("x\n2\n3\n0\n");  // a letter redraws; experiment 2; treatment 3 of 2 redraws; 0 = 1
  choose(0, 0);
  EXPECT_EQ(sel.rec.EXPPOS, 2);
  EXPECT_EQ(sel.rec.TRTNO, 21);
  const auto lines = screenLines();
  int menus = 0;
  for (const auto& l : lines)
    if (l.find("Selection Menu") != std::string::npos) ++menus;
  // Each of the two menus is drawn twice, because each gets one refused answer.
  EXPECT_EQ(menus, 4);
  EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(11, ' ') + " 2   SECOND TRIAL"),
            lines.end());
  // Treatment items: the 40 columns from column 13 (the title and the soil-profile count).
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      std::string(11, ' ') + " 1   DELTA" + std::string(33, ' ') + " 1"),
            lines.end());
}

// The whole selection of a run with the network output on: the experiment line, the seven
// header lines and the run title.
class RunHeader : public tvtest::SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    // A nonzero value turns on the header lines and the run title;
    // WithoutNetworkOutputOnlyTheExperimentLine sets it to 0 and gets neither.
    s->ik.KAVRIL = 7;
    openOut1();
    tv::OPENOUT(units, 0, dir, "OUT2", tv::unit::OUT2);
  }
};

// A blank line of 108 columns with texts placed at their columns.
std::string title(std::initializer_list<std::pair<int, std::string>> parts) {
  Rec r;
  // Placing a blank in column 108 stretches the record to full width first; later texts overwrite
  // the blanks.
  r.at(108, " ");
  for (const auto& [col, text] : parts) r.at(col, text);
  return r;
}

TEST_F(RunHeader, HeaderLinesAndRunTitle) {
  tv::SELECTRUN(*s, sel, 1, 1);
  tv::SELECTRUN(*s, sel, 1, 1);  // the run counter goes on
  // Flushed so that the lines written so far can be read back from the files.
  units.flushAll();
  // The header of the second run. Codes "XXYY23" split into XX, YY and year 23, printed as 1923.
  // The station title is that of the record naming WTH.W23, not of the first TEST record, which
  // belongs to 2022. The variety name is cut to 15 characters here and to 11 in the run title.
  const std::vector<std::string> header = {
      " RUN  2",
      " INST_ID :XX  SITE_ID: YY  EXPT_NO:  7  YEAR : 1923  TRT_NO:  3",
      " EXP.    :FIRST TRIAL" + std::string(29, ' '),
      " TRT.    :ALPHA" + std::string(35, ' '),
      " WEATHER :TEST STATION 2023" + std::string(23, ' '),
      " SOIL    : SILT LOAM   river terrace, 35 cm" + std::string(17, ' '),
      " VARIETY :LATE VARIETY NA"};
  // Both runs are the same treatment, so their blocks differ only in the run line; the first
  // therefore takes the other six lines from header.
  auto expected = std::vector<std::string>{" EXP= 1 TRT= 3 SOIL=  2 VARIETY=  5"};
  expected.push_back(" RUN  1");
  expected.insert(expected.end(), header.begin() + 1, header.end());
  expected.push_back(" EXP= 1 TRT= 3 SOIL=  2 VARIETY=  5");
  expected.insert(expected.end(), header.begin(), header.end());
  EXPECT_EQ(readLines("OUT1"), expected);
  // Two runs of seven header lines: the experiment line goes to OUT1 but not to OUT2.
  EXPECT_EQ(readLines("OUT2").size(), 14u);
  // Columns 42-44 hold the run counter, here 2, so the title is that of the latest run. The last
  // field ends the 108 columns with 0.750 from the treatment's parameter line.
  EXPECT_EQ(s->inv.TITLE, title({{1, "ALPHA"},
                                 {42, "  2"},
                                 {45, " XX YY 1923  7  3"},
                                 {63, "5"},
                                 {65, "LATE VARIET"},
                                 {77, "WTH.W23"},
                                 {90, " SILT LOAM  "},
                                 {102, "  0.750"}}));
  EXPECT_EQ(s->inv.TITLE.size(), 108u);
  EXPECT_EQ(s->inv.WTHFILE, "WTH.W23     ");
  EXPECT_TRUE(screenLines().empty());  // SCROUT = 0
}

TEST_F(RunHeader, ToTheConsoleWithScreenOutput) {
  s->ik.SCROUT = 1;
  tv::SELECTRUN(*s, sel, 2, 1);
  const auto lines = screenLines();
  // The experiment line is not shown on the screen. No menu appears either, because the fixture
  // selects in batch mode.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], " RUN  1");
  EXPECT_EQ(lines[1], " INST_ID :XX  SITE_ID: ZZ  EXPT_NO: 12  YEAR : 1924  TRT_NO: 21");
}

TEST_F(RunHeader, WithoutNetworkOutputOnlyTheExperimentLine) {
  s->ik.KAVRIL = 0;
  tv::SELECTRUN(*s, sel, 2, 2);
  units.flushAll();
  EXPECT_EQ(readLines("OUT1"), std::vector<std::string>{" EXP= 2 TRT=22 SOIL=  1 VARIETY=  4"});
  // The title is still set to its full width in blanks, not left empty.
  EXPECT_EQ(s->inv.TITLE, std::string(108, ' '));
}

TEST_F(RunHeader, AFailedExtractionKeepsEveryWorkingFile) {
  const char* names[] = {"PARM.P", "WEATHER.P", "SPROFILE.P", "STRAW.P",
                         "IRR.P",  "FERT.P",    "GENETICS.P", "PRE.P"};
  // Each file gets its own text, so a replaced or swapped file would show.
  for (const char* n : names) file(n, {std::string("EARLIER ") + n});
  file("CUL.GEN", {"   8 NOT THIS ONE"});  // variety 5 is missing: genetics fails late
  const auto stop = stopOf([&] { tv::SELECTRUN(*s, sel, 1, 1); });
  EXPECT_EQ(stop.lines, std::vector<std::string>{"Requested genetic coefficents not found"});
  EXPECT_EQ(stop.status, 1);
  for (const char* n : names) {
    EXPECT_EQ(readLines(n), std::vector<std::string>{std::string("EARLIER ") + n}) << n;
    EXPECT_FALSE(std::filesystem::exists(dir / (std::string(n) + ".tmp"))) << n;
  }
  units.flushAll();
  // OUT1 was opened in SetUp, so it exists and is empty; the experiment line may be written only
  // once the extractions have succeeded.
  EXPECT_TRUE(readLines("OUT1").empty());  // no experiment line for a run that did not start
}

}  // namespace
