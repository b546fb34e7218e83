// A small experiment laid out by hand for the selection and extraction tests: PTEXP.DIR
// with two trials, their treatment directories and source files in which every selection
// has to skip records. Columns are placed with `at`, so each record reads as its layout.
#pragma once
#include <string>
#include <vector>

#include "common/fixed.h"
#include "config/selection.h"
#include "config/workfile.h"
#include "tests/reader_fixture.h"

namespace tvtest {

// A record built by placing texts at 1-based columns of a blank line.
class Rec {
 public:
  Rec& at(int column, const std::string& text) {
    const size_t start = static_cast<size_t>(column - 1);
    if (s_.size() < start + text.size()) s_.resize(start + text.size(), ' ');
    s_.replace(start, text.size(), text);
    return *this;
  }
  operator std::string() const { return s_; }

 private:
  std::string s_;
};

// The three lines of an experiment entry: code, title and the ten file names.
inline std::vector<std::string> experimentEntry(const std::string& title,
                                                const std::vector<std::string>& slots) {
  return {Rec().at(1, "TRIAL-X01").at(10, title).at(51, slots[0]).at(64, slots[1]),
          Rec()
              .at(1, slots[2])
              .at(14, slots[3])
              .at(27, slots[4])
              .at(40, slots[5])
              .at(53, slots[6])
              .at(66, slots[7]),
          Rec().at(1, slots[8]).at(14, slots[9])};
}

// A treatment entry's first line: codes, experiment and treatment numbers, title, soil
// profiles (columns 51-52 as written), soil and variety numbers.
inline std::string treatmentLine(const std::string& codes, int exp, int trt,
                                 const std::string& title, const std::string& nprof, int soil,
                                 int variety) {
  return Rec()
      .at(1, codes)
      .at(7, tv::fx::I(exp, 2))
      .at(10, tv::fx::I(trt, 2))
      .at(13, title)
      .at(51, nprof)
      .at(54, tv::fx::I(soil, 4))
      .at(59, tv::fx::I(variety, 4));
}

// The parameter line of every test treatment (PARM.P line 2 as the model reads it).
inline const std::string kTrtLine =
    " 115 121   4.50  0.750 10.00  5  2   0.00  0.00    0.0  55.00  1.0 145  0";

class SelectionTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    s->ik.SELECT = 1;
    s->ik.BATCH = 1;
    writeExperiment();
  }

  // Trial A (position 1): treatments of experiment 7 numbered 3, 1, 2; trial B (position 2):
  // experiment 12, treatments 21 and 22.
  void writeExperiment() {
    auto a = experimentEntry("FIRST TRIAL", {"WTH.W23", "SOILS.SOL", "RES.A", "", "IRR.A", "FERT.A",
                                             "TRT.A", "CUL.GEN", "PRE.A", "PER.A"});
    auto b = experimentEntry("SECOND TRIAL", {"WTH.W24", "SOILS.SOL", "RES.B", "", "IRR.B",
                                              "FERT.B", "TRT.B", "CUL.GEN", "PRE.B", ""});
    a.insert(a.end(), b.begin(), b.end());
    file("PTEXP.DIR", a);
    file("TRT.A", {treatmentLine("XXYY23", 7, 3, "ALPHA", " *", 2, 5), kTrtLine,
                   treatmentLine("XXYY23", 7, 1, "BETA", " 0", 1, 4), kTrtLine,
                   treatmentLine("XXYY23", 7, 2, "GAMMA", " 2", 1, 5), kTrtLine});
    file("TRT.B", {treatmentLine("XXZZ24", 12, 21, "DELTA", " 1", 1, 4), kTrtLine,
                   treatmentLine("XXZZ24", 12, 22, "EPSILON", " 1", 1, 4), kTrtLine});
    file("WTH.W23", {"TEST  45.20  WEATHER OF 2023",
                     "TEST2023  1  3.36   1.2  -9.1   6.9  -10.0   3.16  90.86   0.31   EXTRA",
                     "TEST2023  2  5.43   4.8  -9.3   0.0"});
    file("WTH.W24", {"TEST  47.50  WEATHER OF 2024", "TEST2024  1  3.00   1.0  -8.0   0.0"});
    file("WTH.DIR",
         {Rec().at(1, "TEST").at(6, "TEST STATION 2022").at(64, "WTH.W22"),
          Rec().at(1, "TEST").at(6, "TEST STATION 2023").at(46, "45.2N").at(64, "WTH.W23"),
          Rec().at(1, "TST2").at(6, "SECOND STATION").at(64, "WTH.W24")});
    // Soils 9 (another trial's), 2 (two layers, one 15.5 cm), 1.
    file("SOILS.SOL",
         {" 09 CLAY PIT    other trial", "  0.10  6.00", "   20.  0.220", "   -1.",
          " 02 SILT LOAM   river terrace, 35 cm", "  0.12  8.00   0.40",
          "  15.5  0.120  0.320  0.480  0.310  1.000  1.25  2.10  1.6  9.0  6.2XX", "   20.  0.130",
          "   -1.", " 01 SANDY LOAM  shallow", "  0.15  6.00", "   10.  0.070", "   -1."});
    file("RES.A", {"STRAW  6  5 1800.   15.   50.  600.   35.",
                   "STRAW  6  3 2500.   20.   60.  800.   40.  NOTE"});
    file("IRR.A", {" 1 IRRIG  1", " 150 20.0", "  -1", " 3 IRRIG  2", " 160 25.0", " 170 30.0",
                   "  -1", " 3 IRRIG  1", " 180 99.0", "  -1"});
    file("FERT.A", {" 9 FERT   1", " 100  80.0  10.0  2", "  -1", " 3 FERT   2",
                    " 121 100.0  10.0  2   EXTRA", " 168  50.0   5.0  6", "  -1"});
    file("CUL.GEN", {"   4 EARLY ONE       300.0   3.8", "   5 LATE VARIETY NAME350.0   3.5"});
    file("PRE.A", {"PREHAR 6  3   9400.  47.0000   38.   8.  4.20 12600.  3200. 172 258",
                   "  1.35 182.0  55.0 127.0", "PREHAR 7  3   8000.  40.0000", "  1.10 150.0"});
    file("PER.A", {Rec().at(1, "PERIODIC DATA").at(36, "  6").at(61, "  3"), " 150  1.0", " -1",
                   Rec().at(1, "PERIODIC DATA").at(36, "  7").at(61, "  3"), " 160  2.0",
                   " 170  3.0", " -1"});
    file("RES.B", {"STRAW 12 22 1000.   10.   40.", "STRAW 12 21 1100.   10.   40."});
    file("IRR.B", {"21 IRRIG  0", "  -1", "22 IRRIG  0", "  -1"});
    file("FERT.B", {"21 FERT   0", "  -1", "22 FERT   0", "  -1"});
    file("PRE.B", {"PREHAR12 21   8000.", "  1.10", "PREHAR12 22   7000.", "  1.00"});
  }

  // Chooses batch positions; fills sel as the selection does before its extractions.
  void choose(int exp, int trt) {
    tv::SELECTEXP(*s, sel, exp);
    tv::WorkFiles files(dir);
    tv::SELECTTRT(*s, sel, trt, files);
  }

  tv::Selection sel;
};

}  // namespace tvtest
