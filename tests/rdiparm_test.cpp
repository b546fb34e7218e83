/*
 * Runs RDIPARM on small IPARM.P texts and compares what it leaves behind: the integer and real
 * keys, the echo in POT.LIS, the messages in POT.ERR, the console text and the stop. The fixture
 * gives a test its own directory, and run() writes the input there and turns a thrown ProgramStop
 * into a return value. Many inputs start from iparmText(), a complete file of 40 keywords, with a
 * line put in front or keywords left out. The last tests call GETTOK, KEYLOOK and makeKeyTable on
 * their own, without files.
 */
#include "config/rdiparm.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/stop.h"
#include "tests/iparm_fixture.h"
#include "tests/run_fixture.h"

namespace fs = std::filesystem;
using tv::fixture::iparmText;
using tv::fixture::iparmValues;

namespace {

// Cuts as well as fills: pad("OUTPUT_FREQUENCY", 12) gives "OUTPUT_FREQU", which is how the
// reader's fixed-width columns show long names.
std::string pad(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

// A file that does not exist gives an empty list, just like an empty file; use errKept() where the
// difference matters.
std::vector<std::string> readLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each test reads its IPARM.P in a directory of its own.
class Rdiparm : public ::testing::Test {
 protected:
  // Reads `text` as IPARM.P; the stop, if the reader stopped.
  std::optional<tv::ProgramStop> run(const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before RDIPARM opens it. Binary mode keeps the carriage returns and NUL characters of the
    // test lines as they are.
    std::ofstream(dir / "IPARM.P", std::ios::binary) << text;
    try {
      tv::RDIPARM(ik, rk, con, dir);
    } catch (const tv::ProgramStop& s) {
      return s;
    }
    return std::nullopt;
  }
  std::vector<std::string> lis() const { return readLines(dir / "POT.LIS"); }
  std::vector<std::string> err() const { return readLines(dir / "POT.ERR"); }
  bool errKept() const { return fs::exists(dir / "POT.ERR"); }

  // What the console shows.
  std::string shown() const { return out.str(); }

  // Members are initialised in the order they are declared: tmp must come before dir, which takes
  // its path, and in and out before con, which is built on them.
  tv::fixture::TempDir tmp{"rdiparm"};
  fs::path dir = tmp.path();
  std::istringstream in;
  std::ostringstream out;
  tv::Console con{in, out};
  tv::IKeys ik;
  tv::RKeys rk;
};

const std::string kIncomplete = " Fatal error reading IPARM.P.  Please refer to POT.ERR\n";

TEST_F(Rdiparm, ValidFileInAnyOrderWithCommentsAndBlankLines) {
  // Leftovers of an earlier run. The reader must remove the old POT.ERR and start POT.LIS afresh,
  // or the echo would not have exactly 40 lines.
  std::ofstream(dir / "POT.ERR") << "old errors\n";
  std::ofstream(dir / "POT.LIS") << "old echo\n";
  std::string text = "! options of the test run\n\n";
  auto values = iparmValues();
  for (auto it = values.rbegin(); it != values.rend(); ++it) {
    text += "   " + it->first + " = " + it->second + "\n";
    if (it->first == "MXIEFF") text += "  ! efficiencies\n   \n";
  }

  ASSERT_FALSE(run(text));
  EXPECT_FALSE(errKept());
  auto echo = lis();
  ASSERT_EQ(echo.size(), 40u);
  for (size_t i = 0; i < 40; ++i)  // file order: the keywords from 40 down to 1
    EXPECT_EQ(echo[i].substr(3, 15), pad(values[39 - i].first, 15)) << i;
  EXPECT_EQ(echo[39], "   VIEW_DAY        =          200");
  EXPECT_EQ(echo[13], "   MAXIRR          =  25.0000    ");
  EXPECT_EQ(ik.VIEW_DAY, 200);
  EXPECT_EQ(ik.IIRR, 2);
  EXPECT_EQ(ik.REP_FREQ, 50);
  EXPECT_EQ(rk.MAXIRR, 25.0f);
  EXPECT_EQ(rk.NUCOFF, 0.004f);
  EXPECT_EQ(rk.MNRATE, 1.0f);
}

// One line in front of a complete file that lacks `omit`. With an echo the line is accepted
// (its echo is the first POT.LIS line); without one it is rejected and, when it stood for a
// keyword, the run stops for that keyword. `err` is what POT.ERR begins with; empty means
// POT.ERR is gone at the end.
struct LineCase {
  std::string line;
  // Either empty or the full name of a keyword in iparmValues(): OneLine searches for it there and
  // relies on finding it.
  std::string omit;
  std::string echo;
  std::vector<std::string> err;
};

// The line as a test name: a run of blanks as its count, a carriage return as \r.
void PrintTo(const LineCase& c, std::ostream* os) {
  std::string shown;
  for (size_t i = 0; i < c.line.size();) {
    // A character other than a blank gives a run of 0 and is copied alone, as are blanks in runs
    // of up to three. pad("IIRR", 131) + "=" prints as IIRR<127 blanks>=, and blanks that reach
    // the end of the line count up to its size.
    size_t run = c.line.find_first_not_of(' ', i);
    run = (run == std::string::npos ? c.line.size() : run) - i;
    if (run > 3) {
      shown += "<" + std::to_string(run) + " blanks>";
      i += run;
    } else {
      shown += c.line[i] == '\r' ? std::string("\\r") : std::string(1, c.line[i]);
      ++i;
    }
  }
  *os << '"' << shown << '"';
}

class RdiparmLine : public Rdiparm, public ::testing::WithParamInterface<LineCase> {};

// value12 must already be 12 columns wide, with integers right-aligned in it; only the name is
// padded here.
std::string echoOf(const std::string& name, const std::string& value12) {
  return "   " + pad(name, 15) + " = " + value12;
}

const std::string kNoName = " ERROR - No valid varible name found in line number#  1";
const std::string kNoEqual = " ERROR - No equal symbol found in line number#  1";
const std::string kNoNumber =
    " ERROR - No legal numeric value after equal symbol found in line number#  1";

// An accepted line is the only source of its omitted keyword, so the run can finish only if the
// line was really taken. Two cases mark the right edge: an '=' in column 132 counts as missing,
// while one in column 131 with its value in column 132 is accepted. Numbers too large for their
// type, such as 1E99 or 99999999999, get the same message as text that is no number.
const LineCase kLineCases[] = {
    // abbreviations, case, signs
    {"NUM = 3", "NUM_FIELDS", echoOf("NUM_FIELDS", "           3"), {}},
    {"REP = 5",
     "REPORT",
     echoOf("REPORT", "           5"),
     {" WARNING - The input variable abrivation: REP        has more than one meaning.  It was "
      "taken to mean: REPORT          in line number#  1"}},
    {"nnrr = 2", "NNRR", echoOf("NNRR", "           2"), {}},
    {"IIRR = -1", "IIRR", echoOf("IIRR", "          -1"), {}},
    {"IIRR = +3", "IIRR", echoOf("IIRR", "           3"), {}},
    // kind of the number
    {"EFFIRR = 1",
     "EFFIRR",
     "",
     {" ERROR - Wrong data type for EFFIRR      Type: I was found when type should be: R in line "
      "number#  1"}},
    {"EFFIRR = 1.", "EFFIRR", echoOf("EFFIRR", " 1.00000    "), {}},
    {"IIRR = 2.",
     "IIRR",
     "",
     {" ERROR - Wrong data type for IIRR        Type: R was found when type should be: I in line "
      "number#  1"}},
    {"REDIST_RUNOFF = 1.",
     "REDIST_RUNOFF",
     "",
     {" ERROR - Wrong data type for REDIST_RUNOFType: R was found when type should be: I in line "
      "number#  1"}},
    // bounds, inclusive and in single precision
    {"VIEW_DAY = 366", "VIEW_DAY", echoOf("VIEW_DAY", "         366"), {}},
    {"VIEW_DAY = 367",
     "VIEW_DAY",
     "",
     {" ERROR - Upper Bound of 366.00 exceed in VIEW_DAY  in line number#  1"}},
    {"VIEW_DAY = 0",
     "VIEW_DAY",
     "",
     {" ERROR - Lower Bounds of   1.00 exceed in VIEW_DAY  in line number#  1"}},
    {"OUTPUT_FREQUENCY = 32",
     "OUTPUT_FREQUENCY",
     "",
     {" ERROR - Upper Bound of  31.00 exceed in OUTPUT_FREin line number#  1"}},
    {"WPYIELD = 0.01", "WPYIELD", echoOf("WPYIELD", "0.100000E-01"), {}},
    {"WPYIELD = 0.0099",
     "WPYIELD",
     "",
     {" ERROR - Lower Bounds of   0.01 exceed in WPYIELD   in line number#  1"}},
    {"NUCOFF = 0.008", "NUCOFF", echoOf("NUCOFF", "0.800000E-02"), {}},
    // the echo's fixed notation starts at a magnitude of 0.1: zero and values just below
    // 0.1 take the exponent form even where six digits round them to 0.100000
    {"PWATER = 0.", "PWATER", echoOf("PWATER", "0.000000E+00"), {}},
    {"IMML = 0.09999999", "IMML", echoOf("IMML", "0.100000E+00"), {}},
    {"IMML = 0.1", "IMML", echoOf("IMML", "0.100000    "), {}},
    {"MAXIRR = 400.", "MAXIRR", echoOf("MAXIRR", " 400.000    "), {}},
    {"MAXIRR = 400.1",
     "MAXIRR",
     "",
     {" ERROR - Upper Bound of 400.00 exceed in MAXIRR    in line number#  1"}},
    {"MAXIRR = -50.",
     "MAXIRR",
     "",
     {" ERROR - Lower Bounds of   1.00 exceed in MAXIRR    in line number#  1"}},
    // the value must end the line; anything may stand before it
    {"MAXIRR = 50. ! mm", "MAXIRR", "", {kNoNumber}},
    {"MAXIRR = mm 50.", "MAXIRR", echoOf("MAXIRR", " 50.0000    "), {}},
    {"VIEW_DAY (julian) = 120", "VIEW_DAY", echoOf("VIEW_DAY", "         120"), {}},
    {"IIRR = 2;", "IIRR", "", {kNoNumber}},  // only blanks may follow the value
    {"MAXIRR =", "MAXIRR", "", {kNoNumber}},
    // number forms
    {"MAXIRR = 5e1", "MAXIRR", echoOf("MAXIRR", " 50.0000    "), {}},
    {"MAXIRR = +.5E2", "MAXIRR", echoOf("MAXIRR", " 50.0000    "), {}},
    {"MAXIRR = 1.2.3", "MAXIRR", "", {kNoNumber}},
    {"MAXIRR = 1E+-5", "MAXIRR", "", {kNoNumber}},
    {"MAXIRR = 1E99", "MAXIRR", "", {kNoNumber}},
    {"IIRR = 99999999999", "IIRR", "", {kNoNumber}},
    // the '=' and the name
    {"IIRR 2", "IIRR", "", {kNoEqual}},
    {pad("IIRR", 131) + "=", "IIRR", "", {kNoEqual}},
    {pad("IIRR", 130) + "=2", "IIRR", echoOf("IIRR", "           2"), {}},
    {"3 = IIRR", "IIRR", "", {kNoName}},
    {"FOO = 1", "", "", {}},  // no keyword changes, and the error vanishes with POT.ERR
    // an error on an ambiguous abbreviation is followed by the warning
    {"REP = 99",
     "REPORT",
     "",
     {" ERROR - Upper Bound of  31.00 exceed in REP       in line number#  1",
      " WARNING - The input variable abrivation: REP        has more than one meaning.  It was "
      "taken to mean: REPORT          in line number#  1"}},
    // the file itself: long lines are cut at column 132, DOS line ends are read as ends
    {pad("IIRR = 2", 132) + "JUNK", "IIRR", echoOf("IIRR", "           2"), {}},
    {"IIRR = 2\r", "IIRR", echoOf("IIRR", "           2"), {}},
};

TEST_P(RdiparmLine, OneLine) {
  const LineCase& c = GetParam();
  // An empty value makes iparmText leave the keyword's line out altogether, so the file itself
  // adds no message of its own.
  std::map<std::string, std::string> omitted;
  if (!c.omit.empty()) omitted[c.omit] = "";
  auto stopped = run(c.line + "\n" + iparmText(omitted));

  bool accepted = !c.echo.empty();
  // FOO = 1 also comes here: it is rejected, but no keyword was omitted, so the file behind it
  // still supplies all 40 and the run goes on.
  if (accepted || c.omit.empty()) {
    ASSERT_FALSE(stopped);
    ASSERT_EQ(lis().size(), 40u);
    if (accepted) {
      EXPECT_EQ(lis()[0], c.echo);
    }
  } else {
    ASSERT_TRUE(stopped);
    EXPECT_EQ(stopped->status, 1);
    EXPECT_TRUE(stopped->lines.empty());
    EXPECT_EQ(shown(), kIncomplete);
    // The rejected line is not echoed, which leaves the 39 keywords of the file behind it.
    EXPECT_EQ(lis().size(), 39u);
    auto values = iparmValues();
    size_t n = 1;
    while (values[n - 1].first != c.omit) ++n;
    // Keyword numbers count from 1 and are right-aligned in three columns: VIEW_DAY gives "     #
    // 1   VIEW_DAY    " and OUTPUT_FREQUENCY gives "     # 17   OUTPUT_FREQU".
    std::string num = std::to_string(n);
    EXPECT_EQ(err().back(),
              "     #" + std::string(3 - num.size(), ' ') + num + "   " + pad(c.omit, 12));
  }
  // A warning outlives a complete run while an error does not: REP = 5 leaves its warning in
  // POT.ERR, but after FOO = 1 the file is gone.
  if (c.err.empty()) {
    EXPECT_FALSE(errKept());
  } else {
    auto lines = err();
    // Only the beginning is compared, because the list of missing keywords follows the messages
    // when the run stops. The size check must be fatal, as the range below would otherwise run
    // past the end of lines.
    ASSERT_GE(lines.size(), c.err.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + c.err.size()), c.err);
  }
}

// GoogleTest builds a new fixture for each case, so no POT.ERR or POT.LIS carries over from one
// line to the next.
INSTANTIATE_TEST_SUITE_P(Cases, RdiparmLine, ::testing::ValuesIn(kLineCases));

TEST_F(Rdiparm, MissingKeywordsAreListedAndTheRunStops) {
  auto stopped = run(iparmText({{"VIEW_DAY", ""}, {"OUTPUT_FREQUENCY", ""}}));
  ASSERT_TRUE(stopped);
  EXPECT_EQ(stopped->status, 1);
  EXPECT_TRUE(stopped->lines.empty());
  EXPECT_EQ(shown(), kIncomplete);
  EXPECT_EQ(err(), (std::vector<std::string>{
                       " Incomplete list of parameter data found in input file.",
                       " You are missing the following Dictionary entries or they had invalid "
                       "values:",
                       "     #  1   VIEW_DAY    ",
                       "     # 17   OUTPUT_FREQU",
                   }));
  EXPECT_EQ(lis().size(), 38u);
}

TEST_F(Rdiparm, EmptyFileMissesEveryKeyword) {
  // Two heading lines and 40 entries make 42 lines, so keyword n stands at index n + 1.
  ASSERT_TRUE(run(""));
  auto lines = err();
  ASSERT_EQ(lines.size(), 42u);
  EXPECT_EQ(lines[2], "     #  1   VIEW_DAY    ");
  EXPECT_EQ(lines[41], "     # 40   MNRATE      ");
  EXPECT_TRUE(lis().empty());
}

TEST_F(Rdiparm, MessagesGiveTheLineNumber) {
  auto stopped = run("! header\n\n, leading delimiter\nIIRR 2\n" + iparmText({{"IIRR", ""}}));
  ASSERT_TRUE(stopped);
  EXPECT_EQ(err()[0], " ERROR - No equal symbol found in line number#  4");
}

TEST_F(Rdiparm, LaterLineSuppliesARejectedKeyword) {
  // A rejected value does not settle its keyword: the reader goes on, takes the valid VIEW_DAY
  // further down and drops the earlier error together with POT.ERR.
  ASSERT_FALSE(run("VIEW_DAY = 367\n" + iparmText()));
  EXPECT_EQ(ik.VIEW_DAY, 200);
  EXPECT_FALSE(errKept());
  EXPECT_EQ(lis().size(), 40u);
}

TEST_F(Rdiparm, RepeatedKeywordIsTakenAgainAndEchoedAgain) {
  // The later value wins. The repeat does not count towards the 40 keywords, so reading still goes
  // on to the last one and the echo has 41 lines.
  ASSERT_FALSE(run("VIEW_DAY = 100\n" + iparmText()));
  EXPECT_EQ(ik.VIEW_DAY, 200);
  auto echo = lis();
  ASSERT_EQ(echo.size(), 41u);
  EXPECT_EQ(echo[0], "   VIEW_DAY        =          100");
  EXPECT_EQ(echo[1], "   VIEW_DAY        =          200");
}

TEST_F(Rdiparm, LinesAfterTheLastKeywordAreIgnored) {
  // Reading ends once all 40 keywords have been supplied. If these lines were read, the first two
  // would change VIEW_DAY and REPORT, and REP would also leave its ambiguity warning in POT.ERR.
  ASSERT_FALSE(run(iparmText() + "VIEW_DAY = 5\nREP = 5\n3 = garbage\n"));
  EXPECT_EQ(ik.VIEW_DAY, 200);
  EXPECT_EQ(ik.REPORT, 0);
  EXPECT_EQ(lis().size(), 40u);
  EXPECT_FALSE(errKept());
}

TEST_F(Rdiparm, MissingDataFileFails) {
  try {
    // Called directly, since run() would create the IPARM.P whose absence is tested.
    tv::RDIPARM(ik, rk, con, dir);
    FAIL() << "no stop";
  } catch (const tv::ProgramStop& s) {
    EXPECT_EQ(s.status, 1);
    EXPECT_TRUE(s.lines.empty());
    EXPECT_EQ(shown(), " Problems opening data file\n");
  }
}

// Lines made of the characters the reader treats specially, and some it does not know:
// every line gets its message (or none) and the reading goes on to the end of the file.
TEST_F(Rdiparm, ArbitraryLinesNeverStopTheReading) {
  const std::string alphabet = "IIRR=VIEW_DAYREP.E+-,;:!0123456789 \t\r\x80\xff";
  // The C++ standard fixes the output of mt19937 for a given seed, so the same 2000 lines come up
  // on every platform and a failure can be repeated.
  std::mt19937 gen(12345);
  std::string text;
  for (int n = 0; n < 2000; ++n) {
    std::string line(gen() % 150, ' ');
    for (char& c : line) c = alphabet[gen() % alphabet.size()];
    // The index may equal line.size(), also when the line is empty. std::string allows '\0' to be
    // written there, and the line then stays as it was.
    if (n % 7 == 0) line[gen() % (line.size() + 1)] = '\0';
    text += line + "\n";
  }
  auto stopped = run(text);
  if (!stopped) return;  // the lines happened to give all 40 keywords
  EXPECT_EQ(stopped->status, 1);
  EXPECT_EQ(shown(), kIncomplete);
  for (const auto& line : err()) {
    bool known = line.rfind(" ERROR - ", 0) == 0 || line.rfind(" WARNING - ", 0) == 0 ||
                 line.rfind("     #", 0) == 0 || line.rfind(" Incomplete", 0) == 0 ||
                 line.rfind(" You are missing", 0) == 0;
    EXPECT_TRUE(known) << line;
  }
}

// GETTOK on an upper-cased line: the tokens in order, up to the end of the line.
struct TokenCase {
  std::string line;
  std::vector<std::pair<char, std::string>> tokens;  // kind, text without padding
};

TEST(Gettok, TokensOfALine) {
  // Kind N has two meanings: with empty text it is the end of the line, and with text it is a
  // malformed number cut where it went wrong, as 1.2 for 1.2.3. 4E+-1 still passes as R here; the
  // line case 1E+-5 shows that RDIPARM refuses such a value later.
  const TokenCase cases[] = {
      {"  IIRR = 2", {{'A', "IIRR"}, {'D', ""}, {'I', "2"}, {'N', ""}}},
      {"A, B;C", {{'A', "A"}, {'A', "B"}, {'A', "C"}, {'N', ""}}},
      {",X", {{'D', ""}, {'A', "X"}, {'N', ""}}},
      {"ABC_1X", {{'A', "ABC_1X"}, {'N', ""}}},
      {"ABCDEFGHIJKLMNOPQRSTUVWXY Z", {{'A', "ABCDEFGHIJKLMNOPQRST"}, {'A', "Z"}, {'N', ""}}},
      {".5 5. +.5 -7", {{'R', ".5"}, {'R', "5."}, {'R', "+.5"}, {'I', "-7"}, {'N', ""}}},
      {"1E5 2E-3 4E+-1", {{'R', "1E5"}, {'R', "2E-3"}, {'R', "4E+-1"}, {'N', ""}}},
      {"- 5", {{'S', "-"}, {'I', "5"}, {'N', ""}}},
      {".X", {{'S', "."}, {'A', "X"}, {'N', ""}}},
      {"1.2.3", {{'N', "1.2"}}},
      {"50MM", {{'I', "50"}, {'A', "MM"}, {'N', ""}}},
      {"! NOTE", {{'S', "!"}, {'A', "NOTE"}, {'N', ""}}},
      {"", {{'N', ""}}},
  };
  for (const auto& c : cases) {
    std::string line = pad(c.line, tv::IPARM_LINE);
    // Positions count from 1. GETTOK moves p past the token it returns, so the same variable must
    // go through all calls for one line.
    int p = 1;
    std::vector<std::pair<char, std::string>> got;
    for (size_t i = 0; i < c.tokens.size(); ++i) {
      tv::Token t = tv::GETTOK(line, p);
      ASSERT_EQ(t.text.size(), size_t(tv::KEYLEN));
      // For a token of blanks only, find_last_not_of returns npos, and npos + 1 wraps to 0, which
      // gives the empty text the cases expect.
      got.emplace_back(t.kind, t.text.substr(0, t.text.find_last_not_of(' ') + 1));
    }
    EXPECT_EQ(got, c.tokens) << c.line;
  }
}

TEST(Gettok, EndOfLineLeavesThePositionAlone) {
  std::string line = pad("X", tv::IPARM_LINE);
  int p = 0;  // raised to 1
  EXPECT_EQ(tv::GETTOK(line, p).kind, 'A');
  // The blanks after X are passed over with the token, which puts p one past column 132. From
  // there each further call reports the end again.
  EXPECT_EQ(p, 133);
  EXPECT_EQ(tv::GETTOK(line, p).kind, 'N');
  EXPECT_EQ(p, 133);
}

TEST(Keylook, WholeNamesAndAbbreviations) {
  struct Case {
    std::string typed;
    int key;
    bool ambiguous;
    std::string after;  // the identifier after the lookup
  };
  // A unique abbreviation is replaced by the full name, while an ambiguous one stays as typed,
  // which is why the bound message for REP = 99 names REP. The choice among several goes by sort
  // order and not by number: REP_ gives 15 although REP_FREQ is 14. Text longer than a keyword,
  // such as STOPX, does not match it.
  const Case cases[] = {
      {"VIEW_DAY", 1, false, "VIEW_DAY"},
      {"OUTPUT_FREQUENCY", 17, false, "OUTPUT_FREQUENCY"},
      {"MNRATE", 40, false, "MNRATE"},
      {"APPEND_OUT", 16, false, "APPEND_OUT"},
      {"NUM", 5, false, "NUM_FIELDS"},
      {"A", 16, false, "APPEND_OUT"},
      {"IRR", 19, false, "IRR_EFF_TYPE"},
      {"STO", 3, false, "STOP"},
      {"REP_F", 14, false, "REP_FREQ"},
      {"REP", 13, true, "REP"},  // '_' sorts after the letters: REPORT before REP_DAILY
      {"REP_", 15, true, "REP_"},
      {"S", 2, true, "S"},
      {"ST", 35, true, "ST"},
      {"I", 38, true, "I"},
      {"MN", 37, true, "MN"},
      {"NU", 34, true, "NU"},
      {"STOPX", 0, false, "STOPX"},
      {"AAA", 0, false, "AAA"},
      {"ZZZ", 0, false, "ZZZ"},
      {"FOO", 0, false, "FOO"},
  };
  const tv::KeyTable table = tv::makeKeyTable();
  for (const auto& c : cases) {
    std::string t = pad(c.typed, tv::KEYLEN);
    tv::KeyMatch m = tv::KEYLOOK(t, table);
    EXPECT_EQ(m.key, c.key) << c.typed;
    EXPECT_EQ(m.ambiguous, c.ambiguous) << c.typed;
    EXPECT_EQ(t, pad(c.after, tv::KEYLEN)) << c.typed;
  }
}

TEST(Keylook, EveryKeywordFindsItself) {
  const tv::KeyTable table = tv::makeKeyTable();
  // KEYLOOK numbers keywords from 1 and returns 0 for no match, while table.keys is indexed from
  // 0.
  for (int n = 1; n <= tv::NKEYWORDS; ++n) {
    std::string t = table.keys[n - 1].name;
    EXPECT_EQ(tv::KEYLOOK(t, table).key, n) << t;
  }
}

TEST(KeyTable, KindsSlotsAndSinglePrecisionBounds) {
  const tv::KeyTable table = tv::makeKeyTable();
  EXPECT_EQ(table.keys[0].kind, 'I');
  // Slots count separately for the two kinds. Keyword 24 has integer slot 24, the reals start
  // again at slot 1 with keyword 25, and keyword 40 therefore has slot 40 - 24 = 16.
  EXPECT_EQ(table.keys[23].slot, 24);
  EXPECT_EQ(table.keys[24].kind, 'R');
  EXPECT_EQ(table.keys[24].slot, 1);
  EXPECT_EQ(table.keys[39].slot, 16);
  // Bounds are floats like the values read, so a value typed exactly at a limit, such as NUCOFF =
  // 0.008, compares equal to it and is accepted.
  EXPECT_EQ(table.keys[33].lower, 0.001f);
  EXPECT_EQ(table.keys[33].upper, 0.008f);
  EXPECT_EQ(table.keys[3].lower, -1.0f);
}

}  // namespace
