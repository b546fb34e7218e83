// SPROFILE.P: surface values, the layer stack with its checks, further sub-field blocks and
// the printed profile table.
#include <gtest/gtest.h>

#include "common/fixed.h"
#include "input/readers.h"
#include "reader_fixture.h"

namespace {

namespace fx = tv::fx;
using tvtest::BadCase;
using tvtest::stopOf;

// The pedon name is twelve characters from column 5, trailing blanks included, which is why the
// tests expect "TESTLOAM" followed by four blanks. The text from column 18 on is not part of it.
const char* kIdent = " 01 TESTLOAM     small test profile";
// SWCON is the third number, in columns 14-19, and UPTKMAX the eleventh. The eighth is written
// with an exponent, so the reader has to accept that form in a fixed column too.
const char* kSurface =
    "  0.13  6.00   0.40  70.00   9.5  22.0 1.000  0.35E-03  300.0  0.02  0.03 0.18";

// The members stand in the column order of the layer line, so a braced list reads like the record.
// The first five have no default and are given by position; the defaults of the rest pass the
// layer checks, which lets a test spell out only the water limits.
struct Layer {
  float thk, ll, dul, sat, sw, wr = 1, bd = 1.3f, oc = 1, nh4 = 1, no3 = 5, ph = 6.5f;
};

// A layer line: (F6.0,1X,F6.3,1X,F6.3,1X,F6.3,1X,F6.3,1X,F6.3,1X,F5.2,1X,F5.2,1X,F4.1,1X,
// F4.1,1X,F4.1).
std::string layer(const Layer& l) {
  // With the one-column gaps the fields fall at thickness 1-6, LL 8-13, DUL 15-20, SAT 22-27, SW
  // 29-34, WR 36-41 and BULKDEN 43-47. The expected messages quote these columns, and the tests
  // that cut a line by position depend on them, so a changed width must be followed there.
  return fx::Line()
      .F(l.thk, 6, 0)
      .X(1)
      .F(l.ll, 6, 3)
      .X(1)
      .F(l.dul, 6, 3)
      .X(1)
      .F(l.sat, 6, 3)
      .X(1)
      .F(l.sw, 6, 3)
      .X(1)
      .F(l.wr, 6, 3)
      .X(1)
      .F(l.bd, 5, 2)
      .X(1)
      .F(l.oc, 5, 2)
      .X(1)
      .F(l.nh4, 4, 1)
      .X(1)
      .F(l.no3, 4, 1)
      .X(1)
      .F(l.ph, 4, 1)
      .str();
}

// The two layers differ in all eleven values, so a value stored under the wrong layer shows up.
// Both keep LL < DUL < SAT with SW between LL and SAT, and thus pass until a test spoils one
// value.
const Layer kTop = {10, 0.10f, 0.25f, 0.40f, 0.25f, 1.0f, 1.30f, 1.20f, 1.0f, 10.0f, 6.5f};
const Layer kSub = {20, 0.20f, 0.30f, 0.45f, 0.28f, 0.5f, 1.40f, 0.50f, 0.5f, 4.0f, 7.0f};

std::vector<std::string> profile(const std::vector<Layer>& layers, const char* end = "   -1.") {
  std::vector<std::string> lines = {kIdent, kSurface};
  for (const Layer& l : layers) lines.push_back(layer(l));
  lines.push_back(end);
  return lines;
}

class SoilProfile : public tvtest::ReaderTest {
 protected:
  void SetUp() override {
    // Overriding SetUp replaces the base version, so it has to be called by hand, and before s is
    // used.
    ReaderTest::SetUp();
    // With a single sub-field the first read is also the last, so RDSOIL releases the file at
    // once. Tests with further blocks raise this number before they read.
    s->ik.NUM_FIELDS = 1;
  }
};

TEST_F(SoilProfile, FillsSurfaceAndLayersFromFixedColumns) {
  file("SPROFILE.P", {kIdent, kSurface,
                      //       thk     LL    DUL    SAT     SW     WR    BD    OC  NH4  NO3   PH
                      "   10.  0.100  0.250  0.400  0.250  1.000  1.30  1.20  1.0 10.0  6.5",
                      // implied decimals, a blank root weighting and blank pH
                      "    20    200    300    450    280          140    50    5   40", "    0."});
  tv::RDSOIL(*s, 1);
  const tv::Soil& so = s->soil();
  EXPECT_EQ(so.PEDON, "TESTLOAM    ");
  EXPECT_EQ(so.SOILALB, 0.13f);
  EXPECT_EQ(so.U, 6.0f);
  EXPECT_EQ(so.SWCON, 0.4f);
  EXPECT_EQ(so.CURVENO, 70.0f);
  EXPECT_EQ(so.TAIRAV, 9.5f);
  EXPECT_EQ(so.TAIRAMP, 22.0f);
  EXPECT_EQ(so.MINFAC, 1.0f);
  EXPECT_EQ(so.UPTKMAX, 0.03f);
  EXPECT_EQ(so.NLAYERS, 2);
  EXPECT_EQ(so.PROFDEPTH, 30.0f);
  // The second row comes from the line without points: "   200" with three implied decimals is
  // 0.200, "  140" with two is 1.40 and "  40" with one is 4.0. Its blank root weighting and blank
  // pH read as 0, and the pH check lets that 0 through.
  const float want[2][11] = {{10, 0.1f, 0.25f, 0.4f, 0.25f, 1, 1.3f, 1.2f, 1, 10, 6.5f},
                             {20, 0.2f, 0.3f, 0.45f, 0.28f, 0, 1.4f, 0.5f, 0.5f, 4, 0}};
  // The soil arrays count layers from 1 and the expected table from 0, hence L - 1 below.
  for (int L = 1; L <= 2; ++L) {
    const float got[11] = {so.LAYTHK[L],  so.LL[L], so.DUL[L],    so.SAT[L],    so.SW[L], so.WR[L],
                           so.BULKDEN[L], so.OC[L], so.NH4PPM[L], so.NO3PPM[L], so.PH[L]};
    for (int i = 0; i < 11; ++i)
      EXPECT_EQ(got[i], want[L - 1][i]) << "layer " << L << " field " << i + 1;
  }
  EXPECT_FALSE(s->files.SPROFILE);
}

// With the default build capacity of 11 layers: 11 layers and a terminator are read, a 12th
// layer stops the run.
TEST_F(SoilProfile, ElevenLayersAndTheTwelfth) {
  const Layer l = {10, 0.1f, 0.25f, 0.4f, 0.25f};
  const size_t n = tv::MAXLAYERS;
  file("SPROFILE.P", profile(std::vector<Layer>(n, l), "    0."));
  tv::RDSOIL(*s, 1);
  EXPECT_EQ(s->soil().NLAYERS, tv::MAXLAYERS);
  EXPECT_EQ(s->soil().PROFDEPTH, 10.0f * tv::MAXLAYERS);

  file("SPROFILE.P", profile(std::vector<Layer>(n + 1, l)));
  // Both numbers are built from MAXLAYERS, so the test follows a changed capacity. With 11 layers
  // the message ends in "   12   11": the layer asked for, then the limit, each five wide.
  const BadCase c = {"one layer too many",
                     {},
                     {"Number of soil layers requested exceeds limits of this program" +
                      tv::fx::I(tv::MAXLAYERS + 1, 5) + tv::fx::I(tv::MAXLAYERS, 5)},
                     689};
  tvtest::expectStop(stopOf([&] { tv::RDSOIL(*s, 1); }), c);
}

TEST_F(SoilProfile, LayerChecks) {
  // The limits are listed in the order of the message, SW first, whereas Layer has SW after SAT.
  // The braces that build the layer below must therefore reorder them.
  struct Row {
    const char* what;
    float sw, ll, dul, sat, ph;
    const char* message;  // nullptr = accepted
  };
  // SW may equal LL or SAT, but DUL must lie strictly between those two. The message rounds to one
  // decimal, so a refused layer can look sound: SW 0.05 against LL 0.10 prints as 0.1 and 0.1.
  const Row rows[] = {
      {"SW equal to LL", 0.10f, 0.10f, 0.25f, 0.40f, 6.5f, nullptr},
      {"SW equal to SAT", 0.40f, 0.10f, 0.25f, 0.40f, 6.5f, nullptr},
      {"pH 14.0", 0.20f, 0.10f, 0.25f, 0.40f, 14.0f, nullptr},
      {"DUL equal to LL", 0.20f, 0.10f, 0.10f, 0.40f, 6.5f,
       " Soil data is inconsistant in layer # 1SW,LL,DUL,SAT   0.2  0.1  0.1  0.4"},
      {"SAT equal to DUL", 0.25f, 0.10f, 0.25f, 0.25f, 6.5f,
       " Soil data is inconsistant in layer # 1SW,LL,DUL,SAT   0.3  0.1  0.3  0.3"},
      {"SW below LL", 0.05f, 0.10f, 0.25f, 0.40f, 6.5f,
       " Soil data is inconsistant in layer # 1SW,LL,DUL,SAT   0.1  0.1  0.3  0.4"},
      {"SW above SAT", 0.48f, 0.10f, 0.25f, 0.40f, 6.5f,
       " Soil data is inconsistant in layer # 1SW,LL,DUL,SAT   0.5  0.1  0.3  0.4"},
      {"pH 14.1", 0.20f, 0.10f, 0.25f, 0.40f, 14.1f,
       " Soil data is inconsistant in layer # 1 PH=14.1"},
      {"water limits checked before pH", 0.20f, 0.30f, 0.25f, 0.40f, 15.0f,
       " Soil data is inconsistant in layer # 1SW,LL,DUL,SAT   0.2  0.3  0.3  0.4"},
  };
  for (const Row& r : rows) {
    Layer bad = {15, r.ll, r.dul, r.sat, r.sw};
    bad.ph = r.ph;
    file("SPROFILE.P", profile({bad}));
    if (!r.message) {
      tv::RDSOIL(*s, 1);
      EXPECT_EQ(s->soil().SW[1], r.sw) << r.what;
      continue;
    }
    const BadCase c = {r.what, {}, {r.message}};
    tvtest::expectStop(stopOf([&] { tv::RDSOIL(*s, 1); }), c);
  }
  // The layer number names the failing layer.
  Layer bad = kSub;
  // Two good layers come first, so the message must say 3. SAT prints as 0.4 although it was set
  // to 0.45, because the float nearest 0.45 lies slightly below it.
  bad.dul = bad.ll;
  file("SPROFILE.P", profile({kTop, kTop, bad}));
  const BadCase third = {
      "third layer",
      {},
      {" Soil data is inconsistant in layer # 3SW,LL,DUL,SAT   0.3  0.2  0.2  0.4"}};
  tvtest::expectStop(stopOf([&] { tv::RDSOIL(*s, 1); }), third);
}

TEST_F(SoilProfile, MalformedFilesStopNamingTheLine) {
  const std::vector<std::string> open = {" Problems opening the soil layer file"};
  // n is the layer line at which reading failed and k the sub-field. Two good layers without a
  // terminator therefore give 3 and 1, as the reader was looking for a third line.
  const auto reading = [](int n, int k) {
    return std::vector<std::string>{" Problems reading from the soil layer file" + fx::I(n, 5) +
                                    fx::I(k, 5)};
  };
  // Columns 1-14 and everything from 21 on are kept, so only DUL, columns 15-20, is replaced, by
  // text of the same width. A different width would shift the later fields.
  const std::string textInLayer = layer(kTop).substr(0, 14) + " 0.2x0" + layer(kTop).substr(20);
  // Trouble in the two head lines is reported with the "opening" text even though the file exists;
  // only trouble in the layer stack gives the "reading" text with its numbers.
  const BadCase cases[] = {
      {"missing file", {}, open, {}, true},
      {"empty file", {}, open},
      {"no surface line", {kIdent}, open},
      {"text in the surface line", {kIdent, "  0.13  6.00   0.x0"}, open},
      {"text in field 8 of the surface line",
       {kIdent, "  0.13  6.00   0.40  70.00   9.5  22.0 1.000  0.35X-03"},
       open},
      {"no layers", {kIdent, kSurface, "   -1."}, reading(1, 1)},
      {"no terminator", {kIdent, kSurface, layer(kTop), layer(kSub)}, reading(3, 1)},
      {"text in the thickness", {kIdent, kSurface, layer(kTop), "   1x."}, reading(2, 1)},
      {"text in DUL", {kIdent, kSurface, layer(kTop), textInLayer, "   -1."}, reading(2, 1)},
  };
  for (const BadCase& c : cases) {
    std::filesystem::remove(dir / "SPROFILE.P");
    if (!c.missing) file("SPROFILE.P", c.lines);
    tvtest::expectStop(stopOf([&] { tv::RDSOIL(*s, 1); }), c);
  }
}

// The table for two layers of 10 and 20 cm: the LL total is 0.10 x 10 + 0.20 x 20 = 5.0 cm,
// the nitrate 10 mg/kg x 1.3 x 10 x 0.1 + 4 x 1.4 x 20 x 0.1 = 13 + 11.2 kg/ha.
const std::vector<std::string> kTable = {
    "   SOIL PROFILE DATA [ PEDON: TESTLOAM     ]",
    "      SOIL ALBEDO= 0.13  U=  6.0  SWCON=  0.40   RUNOFF CURVE NO.=  70.0",
    "",
    "",
    "  DEPTH-CM     LO LIM UP LIM  SAT SW EXT SW  IN SW    WR    NO3    NH4",
    std::string(60, ' ') + "---mg/kg---",
    "    0.-  10.    0.100   0.250  0.400  0.150  0.250   1.000   10.0    1.0",
    "   10.-  30.    0.200   0.300  0.450  0.100  0.280   0.500    4.0    0.5",
    "",
    "  T 0.-  30.      5.0     8.5   13.0    3.5    8.1           24.*     3.*",
    "",
    "  * NOTE: Units are in kg / hectare. ",
};

TEST_F(SoilProfile, ProfileTableToOut1) {
  openOut1();
  s->ik.KAVRIL = 1;
  file("SPROFILE.P", profile({kTop, kSub}));
  tv::RDSOIL(*s, 1);
  // The output has to be flushed before the file is read back, or the comparison could see only
  // part of the table.
  units.flushAll();
  // The other totals follow the same sums: DUL 2.5 + 6.0 = 8.5, SAT 4.0 + 9.0 = 13.0, SW 2.5 + 5.6
  // = 8.1, and extractable water 8.5 - 5.0 = 3.5. Ammonium is 1.3 + 1.4 = 2.7 kg/ha, printed
  // without decimals as "3.".
  EXPECT_EQ(readLines("OUT1"), kTable);
  EXPECT_EQ(out.str(), "");  // no screen copy without SCROUT
}

TEST_F(SoilProfile, ProfileTableOnTheScreenThenPause) {
  openOut1();
  s->ik.KAVRIL = 3;
  s->ik.SCROUT = 1;
  file("SPROFILE.P", profile({kTop, kSub}));
  tv::RDSOIL(*s, 1);
  // A copy is extended, since the batch half below still needs the table without the pause line.
  auto want = kTable;
  want.push_back("Pause - Please enter a blank line (to continue) or a DOS command.");
  EXPECT_EQ(screenLines(), want);

  // In batch mode the table is shown without the pause.
  out.str("");
  s->ik.BATCH = 1;
  tv::RDSOIL(*s, 1);
  EXPECT_EQ(screenLines(), kTable);
}

TEST_F(SoilProfile, NothingPrintedWithoutKavril) {
  openOut1();
  s->ik.SCROUT = 1;
  file("SPROFILE.P", profile({kTop, kSub}));
  tv::RDSOIL(*s, 1);
  units.flushAll();
  EXPECT_TRUE(readLines("OUT1").empty());
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(s->soil().NLAYERS, 2);
}

TEST_F(SoilProfile, FurtherSubFieldsReadOnInTheOpenFile) {
  s->ik.NUM_FIELDS = 3;
  Layer wet = kTop;
  wet.ll = 0.12f, wet.dul = 0.31f, wet.sat = 0.46f, wet.sw = 0.30f, wet.bd = 1.25f;
  wet.oc = 2.0f, wet.ph = 5.5f;
  wet.thk = 99, wet.wr = 0.1f, wet.nh4 = 9, wet.no3 = 9;  // not taken: the first profile's stay
  Layer deep = kSub;
  deep.sw = 0.21f;
  auto lines = profile({kTop, kSub});
  // The second block's surface line may end after its third field, because nothing beyond SWCON is
  // needed from it. The third block repeats the first profile's surface line, so SWCON has to go
  // from 0.65 back to 0.40.
  for (const std::string& l :
       {std::string(" 02 SECOND"), std::string("  0.99  9.99   0.65"), layer(wet), layer(deep),
        std::string("   -1."), std::string(" 03 THIRD"), std::string(kSurface), layer(kTop),
        layer(kSub), std::string("   -1.")})
    lines.push_back(l);
  file("SPROFILE.P", lines);

  tv::RDSOIL(*s, 1);
  EXPECT_TRUE(s->files.SPROFILE);  // stays open for the next sub-field
  tv::RDSOIL(*s, 2);
  // This is a reference, so the check after the third read sees the new values without fetching it
  // again.
  const tv::Soil& so = s->soil();
  EXPECT_EQ(so.SWCON, 0.65f);
  EXPECT_EQ(so.SOILALB, 0.13f);  // only SWCON is taken from the surface line
  EXPECT_EQ(so.PEDON, "TESTLOAM    ");
  EXPECT_EQ(so.LL[1], 0.12f);
  EXPECT_EQ(so.DUL[1], 0.31f);
  EXPECT_EQ(so.SAT[1], 0.46f);
  EXPECT_EQ(so.SW[1], 0.30f);
  EXPECT_EQ(so.BULKDEN[1], 1.25f);
  EXPECT_EQ(so.OC[1], 2.0f);
  EXPECT_EQ(so.PH[1], 5.5f);
  EXPECT_EQ(so.LAYTHK[1], 10.0f);
  EXPECT_EQ(so.WR[1], 1.0f);
  EXPECT_EQ(so.NH4PPM[1], 1.0f);
  EXPECT_EQ(so.NO3PPM[1], 10.0f);
  EXPECT_EQ(so.SW[2], 0.21f);
  EXPECT_EQ(so.NLAYERS, 2);
  EXPECT_TRUE(s->files.SPROFILE);
  tv::RDSOIL(*s, 3);
  EXPECT_EQ(so.SWCON, 0.40f);
  EXPECT_FALSE(s->files.SPROFILE);  // released after the last sub-field
}

TEST_F(SoilProfile, MalformedSubFieldBlocks) {
  s->ik.NUM_FIELDS = 2;
  const auto reading = [](int n) {
    return std::vector<std::string>{" Problems reading from the soil layer file" + fx::I(n, 5) +
                                    fx::I(2, 5)};
  };
  const std::vector<std::string> open = {" Problems opening the soil layer file"};
  // In the first profile a thickness of 0 ends the stack. In a later block the layer count is
  // already fixed at two, so the same line counts as a failure at layer 2.
  Layer flat = kSub;
  flat.thk = 0;
  Layer bad = kSub;
  bad.sat = bad.dul;
  const std::vector<std::string> none;
  const struct {
    const char* what;
    std::vector<std::string> block;
    std::vector<std::string> message;
  } cases[] = {
      {"no block", none, open},
      {"no surface line", {" 02 SECOND"}, open},
      {"text in SWCON", {" 02 SECOND", "  0.13  6.00   0.x0"}, open},
      {"a layer missing", {" 02 SECOND", kSurface, layer(kTop)}, reading(2)},
      {"a layer of thickness 0",
       {" 02 SECOND", kSurface, layer(kTop), layer(flat), "   -1."},
       reading(2)},
      {"no closing line", {" 02 SECOND", kSurface, layer(kTop), layer(kSub)}, reading(3)},
      {"a malformed closing line",
       {" 02 SECOND", kSurface, layer(kTop), layer(kSub), "  x1."},
       open},
      {"an inconsistent layer",
       {" 02 SECOND", kSurface, layer(kTop), layer(bad), "   -1."},
       {" Soil data is inconsistant in layer # 2SW,LL,DUL,SAT   0.3  0.2  0.3  0.3"}},
  };
  for (const auto& c : cases) {
    auto lines = profile({kTop, kSub});
    lines.insert(lines.end(), c.block.begin(), c.block.end());
    file("SPROFILE.P", lines);
    // The first profile is read outside stopOf because it has to succeed; only the second call is
    // expected to stop.
    tv::RDSOIL(*s, 1);
    tvtest::expectStop(stopOf([&] { tv::RDSOIL(*s, 2); }), {c.what, {}, c.message});
  }
}

TEST_F(SoilProfile, CheckMessagesRoundToOneDecimal) {
  // 0.25 is printed as " 0.3" (halves round away from zero).
  const BadCase c = {"rounding",
                     {},
                     {" Soil data is inconsistant in layer #11SW,LL,DUL,SAT   0.3  0.3  0.3  0.4"}};
  // The arguments run layer, SW, LL, DUL, SAT, pH. DUL equal to LL causes the stop, and layer 11
  // fills both places of the number that shows as "# 1" for layer 1. The call after it raises DUL
  // to 0.26 and sits on the remaining limits, SW = LL and pH 14.0.
  tvtest::expectStop(stopOf([] { tv::CHKLAYER(11, 0.25f, 0.25f, 0.25f, 0.45f, 7.0f); }), c);
  tv::CHKLAYER(1, 0.25f, 0.25f, 0.26f, 0.45f, 14.0f);  // returns
}

}  // namespace

namespace {

// The detail line of a further sub-field's block names the file line: the first profile's
// two head lines, two layers and terminator are lines 1-5, the second block's head lines 6
// and 7, its layers 8 and 9, its closing line 10.
TEST_F(SoilProfile, FurtherBlockMessagesNameTheFileLine) {
  s->ik.NUM_FIELDS = 3;
  Layer bad = kSub;
  bad.sat = bad.dul;
  Layer high = kSub;
  high.bd = 2.9f;
  const struct {
    const char* what;
    std::vector<std::string> block;
    std::string detail;
  } cases[] = {
      {"an inconsistent second layer",
       {" 02 SECOND", kSurface, layer(kTop), layer(bad), "   -1."},
       " SPROFILE.P line 9, SW: columns 29-34 (\"0.280\"), LL: columns 8-13 (\"0.200\"), DUL: "
       "columns 15-20 (\"0.300\"), SAT: columns 22-27 (\"0.300\")"},
      {"a bulk density above quartz's",
       {" 02 SECOND", kSurface, layer(kTop), layer(high), "   -1."},
       " SPROFILE.P line 9, BULKDEN: columns 43-47 (\"2.90\") = 2.9 lies outside its bounds, 0.1 "
       "to 2.65 g/cm3 (lighter than peat or denser than quartz)"},
      {"text in the surface line",
       {" 02 SECOND", "  0.13  6.00   0.x0"},
       " SPROFILE.P line 7, SWCON: columns 14-19 (\"0.x0\") are not a number"},
      {"text in the closing line",
       {" 02 SECOND", kSurface, layer(kTop), layer(kSub), "  x1."},
       " SPROFILE.P line 10, LAYTHK: columns 1-6 (\"x1.\") are not a number"},
      {"a third block's layer",
       {" 02 SECOND", kSurface, layer(kTop), layer(kSub), "   -1.", " 03 THIRD", kSurface,
        layer(high)},
       " SPROFILE.P line 13, BULKDEN: columns 43-47 (\"2.90\") = 2.9 lies outside its bounds, "
       "0.1 to 2.65 g/cm3 (lighter than peat or denser than quartz)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto lines = profile({kTop, kSub});
    lines.insert(lines.end(), c.block.begin(), c.block.end());
    file("SPROFILE.P", lines);
    tv::RDSOIL(*s, 1);
    // Both reads share one call of stopOf. A fault in the second block ends the callable before
    // sub-field 3 is tried, and the last case passes sub-field 2 and stops in the next.
    const tv::ProgramStop stop = stopOf([&] {
      tv::RDSOIL(*s, 2);
      tv::RDSOIL(*s, 3);
    });
    // back() on an empty vector is undefined, so this has to be an ASSERT, which leaves the test,
    // and not an EXPECT. Only the last line is compared, because the detail comes after the
    // general message.
    ASSERT_FALSE(stop.lines.empty());
    EXPECT_EQ(stop.lines.back(), c.detail);
  }
}

}  // namespace
