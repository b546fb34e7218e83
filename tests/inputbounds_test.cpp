// Impossible input values: each stops the run before the first simulated day, naming the
// file, the line, the columns, the value and the bounds, with a failure status. Every case is
// the bundled example season with one field of one line changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/example_inputs.h"
#include "tests/run_fixture.h"

namespace {

namespace ex = tv::example;

// The text overwrites columns and never inserts any, so its length decides how far the edit
// reaches. "  0.00" at column 10 covers columns 10 to 15, and what follows from column 16 stays
// where it was. To change a field cleanly, the text must be as wide as the field, with leading
// blanks where the value is shorter.
struct Edit {
  const char* file;
  // Counts every line of the file, titles and headers included. A number below 1 or past the last
  // line makes lines.at() in runWith throw, so the test fails instead of running an unedited
  // season.
  int line;          // 1-based
  int column;        // first column replaced, 1-based
  // Where the text has no decimal point, the decimals implied by the field's format still apply.
  // "1e+38" in TEMPX, read with one implied decimal, becomes 1e+37, while "1.0E38" with its point
  // is taken as typed. The expected messages depend on this difference.
  const char* text;  // the new columns
};

// The example season with one edit; returns the exit status and the last line printed.
struct Outcome {
  // What sim.run() returned. The refusals expected here give 1, except the genetics return code,
  // which gives 49.
  int status;
  // The whole captured screen in printed order, one entry per line without its newline. The tests
  // look at the end of it, since the reason for a stop is printed last.
  std::vector<std::string> screen;
};

// Builds a fresh season for each call, edits one file as text, runs the model and collects what it
// printed. No state passes from one case to the next, so the cases can run in any order or alone.
Outcome runWith(const Edit& e) {
  tv::fixture::TempDir dir("bounds");
  // The directory must hold the complete example before the edit, because the edit starts from the
  // prepared file. SCROUT is 0 to keep ordinary output off the screen; the stop messages still
  // reach sim.screen().
  ex::prepare(dir.path(), {{"SCROUT", "0"}});
  const std::string text = ex::readFile(dir / e.file);
  std::vector<std::string> lines;
  // Splits at newlines by hand. A newline at the very end of the file adds no empty last line,
  // because the loop ends as soon as b reaches the size of the text.
  for (size_t b = 0; b < text.size();) {
    const size_t n = text.find('\n', b);
    // On a last line without a newline, n is npos and n - b is a huge count, which substr cuts
    // down to what remains of the text.
    lines.push_back(text.substr(b, n - b));
    // Without the npos test, n + 1 would wrap round to 0 and the loop would start the file again
    // for ever.
    b = n == std::string::npos ? text.size() : n + 1;
  }
  // A reference, so the padding and replacement below change the entry in lines that is written
  // back.
  std::string& l = lines.at(static_cast<size_t>(e.line - 1));
  // The 1-based column becomes a 0-based offset: column 10 with six characters gives at = 9 and
  // len = 6, that is offsets 9 to 14.
  const size_t at = static_cast<size_t>(e.column - 1), len = std::string(e.text).size();
  // A line may end before the edited field, with its trailing blanks left out. Padding it first
  // keeps the new text in its own columns; without it, replace() would throw when the offset lies
  // beyond the end, or the text would join on too early.
  if (l.size() < at + len) l.resize(at + len, ' ');
  // As many characters go out as come in, so the fields to the right keep their columns and only
  // the intended value can cause the stop.
  l.replace(at, len, e.text);
  std::string out;
  // Every line gets a newline, also a last line that had none in the example file.
  for (const std::string& x : lines) out += x + "\n";
  ex::writeFile(dir / e.file, out);
  // Created only after the edited file is on disk, so whatever the simulation reads from the
  // directory already holds the impossible value.
  ex::Simulation sim(dir.path());
  // The run has to come before sim.screen() is read below, since it is the run that prints the
  // messages.
  Outcome o{sim.run(), {}};
  std::istringstream screen(sim.screen());
  for (std::string x; std::getline(screen, x);) o.screen.push_back(x);
  return o;
}

// One refused value together with the message it must cause. The edit covers exactly the columns
// that the message names, so the two have to be changed together.
struct BoundCase {
  Edit edit;
  // Compared in full, leading blank included. The value is quoted without its surrounding blanks,
  // then given as the number read: " -4.50" appears as (\"-4.50\") = -4.5. A change to a bound, a
  // unit or the wording of a reason therefore needs a change here too.
  const char* message;  // the whole line printed
};

// GoogleTest finds this overload through the namespace of BoundCase and uses it to describe a
// failing case. It has to stay in the same namespace as the type, or the output falls back to a
// dump of bytes.
void PrintTo(const BoundCase& c, std::ostream* os) {
  *os << c.edit.file << " line " << c.edit.line << " col " << c.edit.column << " \"" << c.edit.text
      << "\"";
}

class ImpossibleValue : public ::testing::TestWithParam<BoundCase> {};

// Runs one season per case. The message must be the very last line, so a run that complained and
// then went on printing would fail as well.
TEST_P(ImpossibleValue, StopsNamingFileLineColumnsValueAndBounds) {
  const BoundCase& c = GetParam();
  const Outcome o = runWith(c.edit);
  EXPECT_EQ(o.status, 1);
  // Has to be an ASSERT: back() on an empty vector is undefined, so the test must end here if
  // nothing was printed.
  ASSERT_FALSE(o.screen.empty());
  EXPECT_EQ(o.screen.back(), c.message);
}

// One impossible value per bound.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ImpossibleValue,
    ::testing::Values(
        BoundCase{{"PARM.P", 2, 10, "  0.00"},
                  " PARM.P line 2, PLANTS: columns 10-15 (\"0.00\") = 0 lies outside its bounds, "
                  "above 0 and at most 100 plants/m2 (a crop has plants, and no field holds more)"},
        BoundCase{{"PARM.P", 2, 10, " -4.50"},
                  " PARM.P line 2, PLANTS: columns 10-15 (\"-4.50\") = -4.5 lies outside its "
                  "bounds, above 0 and at most 100 plants/m2 (a crop has plants, and no field "
                  "holds more)"},
        BoundCase{{"PARM.P", 2, 24, "200.0"},
                  " PARM.P line 2, SEED_DEPTH: columns 24-28 (\"200.0\") = 200 lies outside its "
                  "bounds, 0 to 100 cm (deeper than any planting)"},
        BoundCase{{"PARM.P", 2, 56, " -1.00"},
                  " PARM.P line 2, SEED_WEIGHT: columns 56-61 (\"-1.00\") = -1 lies outside its "
                  "bounds, 0 to 2000 g/plant (heavier than any seed tuber)"},
        BoundCase{{"PARM.P", 2, 63, "-1.0"},
                  " PARM.P line 2, SPROUT_LENGTH: columns 63-66 (\"-1.0\") = -1 lies outside its "
                  "bounds, 0 to 1000 mm (longer than any sprout)"},
        BoundCase{{"PARM.P", 2, 68, "400"},
                  " PARM.P line 2, EMERGENCE_DAY: columns 68-70 (\"400\") = 400 lies outside its "
                  "bounds, 0 to 366 (a day of the year, or 0 when emergence is simulated)"},
        BoundCase{{"GENETICS.P", 1, 38, "1.0E38"},
                  " GENETICS.P line 1, TUBER_DEMAND: columns 38-43 (\"1.0E38\") = 1e+38 lies "
                  "outside its bounds, 0 to 10000 (far beyond any cultivar)"},
        BoundCase{{"GENETICS.P", 1, 74, "-2E+5"},
                  " GENETICS.P line 1, A7: columns 74-78 (\"-2E+5\") = -20000 lies outside its "
                  "bounds, -10000 to 10000 (far beyond any cultivar)"},
        BoundCase{{"WEATHER.P", 1, 6, " 90.00"},
                  " WEATHER.P line 1, LATITUDE: columns 6-11 (\"90.00\") = 90 lies outside its "
                  "bounds, strictly between -90 and 90 degrees (no field lies at a pole, where a "
                  "day lasts a season)"},
        BoundCase{{"WEATHER.P", 1, 6, "-95.00"},
                  " WEATHER.P line 1, LATITUDE: columns 6-11 (\"-95.00\") = -95 lies outside its "
                  "bounds, strictly between -90 and 90 degrees (no field lies at a pole, where a "
                  "day lasts a season)"},
        BoundCase{{"WEATHER.P", 100, 13, "-3.00"},
                  " WEATHER.P line 100, SOLAR: columns 13-17 (\"-3.00\") = -3 lies outside its "
                  "bounds, 0 to 50 MJ/m2/day (above the top of the atmosphere)"},
        BoundCase{{"WEATHER.P", 100, 19, "1e+38"},
                  " WEATHER.P line 100, TEMPX: columns 19-23 (\"1e+38\") = 1e+37 lies outside "
                  "its bounds, -60 to 60 C (beyond any air temperature measured)"},
        BoundCase{{"WEATHER.P", 100, 25, "-70.0"},
                  " WEATHER.P line 100, TEMPN: columns 25-29 (\"-70.0\") = -70 lies outside its "
                  "bounds, -60 to 60 C (beyond any air temperature measured)"},
        BoundCase{{"WEATHER.P", 100, 31, " -0.1"},
                  " WEATHER.P line 100, RAIN: columns 31-35 (\"-0.1\") = -0.1 lies outside its "
                  "bounds, 0 to 2000 mm/day (more than the greatest daily rainfall recorded)"},
        BoundCase{{"SPROFILE.P", 2, 1, "  1.13"},
                  " SPROFILE.P line 2, SOILALB: columns 1-6 (\"1.13\") = 1.13 lies outside its "
                  "bounds, 0 to 1 (a fraction of the light)"},
        BoundCase{{"SPROFILE.P", 2, 8, "-9.00"},
                  " SPROFILE.P line 2, U: columns 8-12 (\"-9.00\") = -9 lies outside its bounds, 0 "
                  "to 100 mm (more than any soil evaporates in its first stage)"},
        BoundCase{{"SPROFILE.P", 2, 14, "  1.50"},
                  " SPROFILE.P line 2, SWCON: columns 14-19 (\"1.50\") = 1.5 lies outside its "
                  "bounds, 0 to 1 per day (a fraction of the water)"},
        BoundCase{{"SPROFILE.P", 2, 21, "  0.00"},
                  " SPROFILE.P line 2, CURVENO: columns 21-26 (\"0.00\") = 0 lies outside its "
                  "bounds, above 0 and at most 100 (the scale of runoff curve numbers)"},
        BoundCase{{"SPROFILE.P", 2, 28, " 99.0"},
                  " SPROFILE.P line 2, TAIRAV: columns 28-32 (\"99.0\") = 99 lies outside its "
                  "bounds, -60 to 60 C (beyond any climate (-9 takes the weather's))"},
        BoundCase{{"SPROFILE.P", 2, 34, " -1.0"},
                  " SPROFILE.P line 2, TAIRAMP: columns 34-38 (\"-1.0\") = -1 lies outside its "
                  "bounds, 0 to 100 C (beyond any climate)"},
        BoundCase{{"SPROFILE.P", 2, 40, "-1.00"},
                  " SPROFILE.P line 2, MINFAC: columns 40-44 (\"-1.00\") = -1 lies outside its "
                  "bounds, 0 to 100 (a factor of the mineralisation rate)"},
        BoundCase{{"SPROFILE.P", 4, 1, "1.0E38"},
                  " SPROFILE.P line 4, LAYTHK: columns 1-6 (\"1.0E38\") = 1e+38 lies outside its "
                  "bounds, above 0 and at most 500 cm (thicker than any soil layer)"},
        BoundCase{{"SPROFILE.P", 3, 8, "-0.110"},
                  " SPROFILE.P line 3, LL: columns 8-13 (\"-0.110\") = -0.11 lies outside its "
                  "bounds, 0 to 1 cm3/cm3 (a fraction of the soil's volume)"},
        BoundCase{{"SPROFILE.P", 3, 36, " 1.500"},
                  " SPROFILE.P line 3, WR: columns 36-41 (\"1.500\") = 1.5 lies outside its "
                  "bounds, 0 to 1 (a weighting)"},
        BoundCase{{"SPROFILE.P", 3, 43, "-1.30"},
                  " SPROFILE.P line 3, BULKDEN: columns 43-47 (\"-1.30\") = -1.3 lies outside its "
                  "bounds, 0.1 to 2.65 g/cm3 (lighter than peat or denser than quartz)"},
        BoundCase{{"SPROFILE.P", 3, 43, " 0.00"},
                  " SPROFILE.P line 3, BULKDEN: columns 43-47 (\"0.00\") = 0 lies outside its "
                  "bounds, 0.1 to 2.65 g/cm3 (lighter than peat or denser than quartz)"},
        BoundCase{{"SPROFILE.P", 3, 49, "101.0"},
                  " SPROFILE.P line 3, OC: columns 49-53 (\"101.0\") = 101 lies outside its "
                  "bounds, 0 to 100 % (a percentage)"},
        BoundCase{{"SPROFILE.P", 3, 55, "-1.5"},
                  " SPROFILE.P line 3, NH4PPM: columns 55-58 (\"-1.5\") = -1.5 lies outside its "
                  "bounds, 0 to 10000 mg/kg (a percent of the soil's weight)"},
        BoundCase{{"SPROFILE.P", 3, 65, "-1.0"},
                  " SPROFILE.P line 3, PH: columns 65-68 (\"-1.0\") = -1 lies outside its bounds, "
                  "0 to 14 (the pH scale)"},
        BoundCase{{"IRR.P", 2, 6, "-5.0"},
                  " IRR.P line 2, amount: columns 6-9 (\"-5.0\") = -5 lies outside its bounds, 0 "
                  "to 2000 mm (not negative, and more than a field holds)"},
        BoundCase{{"FERT.P", 2, 12, "-10.0"},
                  " FERT.P line 2, depth: columns 12-16 (\"-10.0\") = -10 lies outside its "
                  "bounds, 0 to 500 cm (deeper than any placement)"},
        BoundCase{{"FERT.P", 2, 6, "1E+38"},
                  " FERT.P line 2, amount: columns 6-10 (\"1E+38\") = 1e+37 lies outside its "
                  "bounds, -10000 to 10000 kg N/ha (more than any field is given)"},
        BoundCase{{"STRAW.P", 1, 13, "-250."},
                  " STRAW.P line 1, RESIDUE: columns 13-17 (\"-250.\") = -250 lies outside its "
                  "bounds, 0 to 100000 kg/ha (more than any crop leaves)"},
        BoundCase{{"STRAW.P", 1, 19, " 999."},
                  " STRAW.P line 1, RESDEPTH: columns 19-23 (\"999.\") = 999 lies outside its "
                  "bounds, 0 to 500 cm (deeper than any tillage)"},
        BoundCase{{"STRAW.P", 1, 37, "2E+03"},
                  " STRAW.P line 1, ROOTRESCN: columns 37-41 (\"2E+03\") = 2000 lies outside its "
                  "bounds, 0 to 1000 (wider than any plant matter's (0: not given))"}));

// NaN, infinity and 1e38 for each kind of field: text that is no number stops with the
// system's own message of the file and a line naming the columns; 1e38 is outside the bounds.
struct KindCase {
  // Has the same meaning as in BoundCase; only the expectation differs, because these cases can
  // end in more than one line.
  Edit edit;
  // In printed order, with the last line of the run at the end. Text that is no number gives the
  // file's own message first and the column line after it; a number outside its bounds gives the
  // single bounds line.
  std::vector<std::string> lines;  // the last lines printed
};

// Borrows the printer of BoundCase, which shows the edit alone, so the empty message never appears
// in the output.
void PrintTo(const KindCase& c, std::ostream* os) { PrintTo(BoundCase{c.edit, ""}, os); }

class NotANumber : public ::testing::TestWithParam<KindCase> {};

// Compares as many lines from the end of the screen as the case lists, and ignores whatever was
// printed before them.
TEST_P(NotANumber, StopsWithTheFilesMessageAndTheColumns) {
  const KindCase& c = GetParam();
  const Outcome o = runWith(c.edit);
  EXPECT_EQ(o.status, 1);
  // Guards the iterator arithmetic below. With fewer printed lines than expected ones, end() minus
  // the count would point before the start of the vector.
  ASSERT_GE(o.screen.size(), c.lines.size());
  // The irrigation case lists four lines, the first of them empty, so the last four of the screen
  // are compared in order. A missing, additional or swapped line among them fails the test.
  EXPECT_EQ(
      std::vector<std::string>(o.screen.end() - static_cast<long>(c.lines.size()), o.screen.end()),
      c.lines);
}

// The field kinds differ in what counts as a number. "1E3" is refused in an integer field as not
// an integer, while an exponent is accepted in a real field. SOLAR has two implied decimals, so
// "1E+38" is reported as 1e+36, whereas RESIDUE reports the same text as 1e+38.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NotANumber,
    ::testing::Values(
        // A real field of the treatment.
        KindCase{{"PARM.P", 2, 10, "   NaN"},
                 {" Problems reading from the parameter file",
                  " PARM.P line 2, PLANTS: columns 10-15 (\"NaN\") are not a number"}},
        KindCase{{"PARM.P", 2, 10, "   inf"},
                 {" Problems reading from the parameter file",
                  " PARM.P line 2, PLANTS: columns 10-15 (\"inf\") are not a number"}},
        KindCase{{"PARM.P", 2, 10, "1.0E38"},
                 {" PARM.P line 2, PLANTS: columns 10-15 (\"1.0E38\") = 1e+38 lies outside its "
                  "bounds, above 0 and at most 100 plants/m2 (a crop has plants, and no field "
                  "holds more)"}},
        // An integer field.
        KindCase{{"PARM.P", 2, 68, "NaN"},
                 {" Problems reading from the parameter file",
                  " PARM.P line 2, EMERGENCE_DAY: columns 68-70 (\"NaN\") are not a number"}},
        KindCase{{"PARM.P", 2, 68, "inf"},
                 {" Problems reading from the parameter file",
                  " PARM.P line 2, EMERGENCE_DAY: columns 68-70 (\"inf\") are not a number"}},
        KindCase{{"PARM.P", 2, 68, "1E3"},
                 {" Problems reading from the parameter file",
                  " PARM.P line 2, EMERGENCE_DAY: columns 68-70 (\"1E3\") are not an integer"}},
        // A weather value, a soil layer value, a schedule amount and a residue value.
        KindCase{{"WEATHER.P", 100, 31, "  NaN"},
                 {" Problems reading weather file100",
                  " WEATHER.P line 100, RAIN: columns 31-35 (\"NaN\") are not a number"}},
        KindCase{{"WEATHER.P", 100, 13, "1E+38"},
                 {" WEATHER.P line 100, SOLAR: columns 13-17 (\"1E+38\") = 1e+36 lies outside "
                  "its bounds, 0 to 50 MJ/m2/day (above the top of the atmosphere)"}},
        KindCase{{"SPROFILE.P", 3, 43, "  inf"},
                 {" Problems reading from the soil layer file    1    1",
                  " SPROFILE.P line 3, BULKDEN: columns 43-47 (\"inf\") are not a number"}},
        KindCase{{"IRR.P", 2, 6, " NaN"},
                 {"", "          Error! FORMAT DATA MISS-MATCH IN Irrigation ",
                  "          file execution stopped and fix the file.",
                  " IRR.P line 2, amount: columns 6-9 (\"NaN\") are not a number"}},
        KindCase{{"STRAW.P", 1, 13, "1E+38"},
                 {" STRAW.P line 1, RESIDUE: columns 13-17 (\"1E+38\") = 1e+38 lies outside its "
                  "bounds, 0 to 100000 kg/ha (more than any crop leaves)"}}));

// The system's own checks come first: a layer that breaks both the water-limit check and a
// bound is told by the layer check, and a G2 of 0 by its return code.
TEST(ImpossibleValues, TheSystemsOwnChecksComeFirst) {
  // Six characters from column 29 replace columns 29 to 34 of the first layer line. The value
  // breaks two rules at once, which shows which of the two checks speaks first.
  const Outcome layer = runWith({"SPROFILE.P", 3, 29, "-0.280"});  // SW < LL and below 0
  EXPECT_EQ(layer.status, 1);
  // The index below is size() - 2 in unsigned arithmetic, which would wrap to a huge number if
  // fewer than two lines were printed.
  ASSERT_GE(layer.screen.size(), 2u);
  // The layer message is the last line but one. It prints one decimal, so the -0.280 of the edit
  // shows as -0.3.
  EXPECT_EQ(layer.screen[layer.screen.size() - 2],
            " Soil data is inconsistant in layer # 1SW,LL,DUL,SAT  -0.3  0.1  0.3  0.4");
  // Writes -350.0 into columns 21 to 26 of the genetics line. The model answers with its own
  // return code and not with a line naming columns and bounds.
  const Outcome genetics = runWith({"GENETICS.P", 1, 21, "-350.0"});
  // An exit status keeps only the low eight bits of a code: 561 - 2 * 256 = 49. The screen still
  // shows the full 561, which is why both are checked.
  EXPECT_EQ(genetics.status, 561 % 256);
  EXPECT_EQ(genetics.screen.back(), "Return code 561");
}

}  // namespace
