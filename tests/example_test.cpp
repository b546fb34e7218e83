// The bundled example season: every working file reads without error, and the committed
// files are exactly what the generator writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/rdiparm.h"
#include "input/readers.h"
#include "model/mainprog.h"
#include "reader_fixture.h"

namespace {

namespace fs = std::filesystem;

// The path comes from the build's source-directory macro, so the tests find the season whatever
// directory they are started from.
const fs::path kExample = fs::path(TALVERINE_SOURCE_DIR) / "examples" / "season";

class ExampleSeason : public tvtest::ReaderTest {};

TEST_F(ExampleSeason, EveryWorkingFileReads) {
  s->DIR = kExample;
  // With one field, the RDSOIL call for field 1 is also the last one, which is why SPROFILE is
  // expected to be null afterwards.
  s->ik.NUM_FIELDS = 1;
  s->ik.IRR_EFF_TYPE = 2;  // the weather stays within the spray-loss limits too
  tv::RDPARM(*s);
  tv::RDWTHR(*s);
  tv::RDIRR(*s);
  tv::RDPRE(*s);
  tv::RDGENET(*s);
  tv::RDSTRAW(*s);
  tv::RDFERT(*s);
  tv::RDSOIL(*s, 1);

  EXPECT_EQ(s->trt.INIT_DAY, 115);
  EXPECT_EQ(s->trt.SOWING_DAY, 121);
  EXPECT_FLOAT_EQ(s->trt.PLANTS, 4.5f);
  EXPECT_EQ(s->trt.EMERGENCE_DAY, 145);
  EXPECT_FLOAT_EQ(s->wth().LATITUDE, 45.2f);
  EXPECT_EQ(s->wth().LASTWDAY, 365);
  EXPECT_EQ(s->wth().LOADS, 1);
  // Days are stored from index 1, so JDAY[d] equals d for a 365-day year and entry 366 keeps its
  // zero.
  for (int d = 1; d <= 365; ++d) EXPECT_EQ(s->wth().JDAY[d], d);
  EXPECT_EQ(s->wth().JDAY[366], 0);
  EXPECT_EQ(s->mgt.OBSMAT, 258);
  EXPECT_FLOAT_EQ(s->mgt.FERTSCHED[121], 100.0f);
  EXPECT_EQ(s->mgt.FERTTYP[121], 2);
  EXPECT_FLOAT_EQ(s->mgt.RESIDUE, 2500.0f);
  EXPECT_FLOAT_EQ(s->gen.G2, 350.0f);
  EXPECT_EQ(s->soil().NLAYERS, 9);
  EXPECT_FLOAT_EQ(s->soil().PROFDEPTH, 150.0f);
  EXPECT_FALSE(s->files.SPROFILE);  // released after the last sub-field

  // A realistic year: total precipitation (snow included once melted) and a summer
  // irrigation schedule.
  float rain = 0, snowDays = 0, irrigated = 0;
  for (int d = 1; d <= 365; ++d) {
    rain += s->wth().RAINDAY[d];
    snowDays += s->wth().SNOW[d] > 0 ? 1 : 0;
    irrigated += s->mgt.IRRSCHED[d];
  }
  EXPECT_GT(rain, 550.0f);
  EXPECT_LT(rain, 850.0f);
  EXPECT_GT(snowDays, 10);
  EXPECT_GT(irrigated, 150.0f);
}

TEST_F(ExampleSeason, KeywordFileSetsAll40Options) {
  // The keyword file is copied into the test's own directory because RDIPARM is given that
  // directory for its listing and its warnings; running it on kExample would mix run output with
  // the committed inputs.
  fs::copy_file(kExample / "IPARM.P", dir / "IPARM.P");
  tv::RDIPARM(s->ik, s->rk, con, dir);
  EXPECT_FALSE(fs::exists(dir / "POT.ERR"));  // no warning
  EXPECT_EQ(readLines("POT.LIS").size(), 40u);
  tv::CHECKOPTIONS(s->ik, s->rk);  // a consistent set of options
  EXPECT_EQ(s->ik.IIRR, 2);
  EXPECT_EQ(s->ik.NNRR, 2);
  EXPECT_EQ(s->ik.NUM_FIELDS, 1);
  EXPECT_EQ(s->ik.REP_DAILY, 31);
  EXPECT_EQ(s->ik.VIEW_DAY, 245);
  EXPECT_EQ(s->rk.EFFIRR, 1.0f);
  EXPECT_EQ(s->rk.MAXIRR, 40.0f);
}

// DIR points to the season while the soil is read and goes back to the test's directory before
// OUT1 is checked. The 9 in the expected line count is the number of soil layers; the 6 and 4 are
// the lines around them.
TEST_F(ExampleSeason, ProfileTablePrints) {
  s->DIR = kExample;
  s->ik.NUM_FIELDS = 1;
  s->ik.KAVRIL = 1;
  openOut1();
  tv::RDSOIL(*s, 1);
  // OUT1 is still open here, so its buffered text has to reach the disk before the file is read
  // back.
  units.flushAll();
  s->DIR = dir;
  const auto table = readLines("OUT1");
  ASSERT_EQ(table.size(), 6u + 9u + 4u);
  EXPECT_EQ(table[0], "   SOIL PROFILE DATA [ PEDON: GRANVAL LOAM ]");
}

TEST_F(ExampleSeason, CommittedFilesAreTheGeneratorsOutput) {
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  const fs::path script = fs::path(TALVERINE_SOURCE_DIR) / "examples" / "generate.py";
  // The quotes keep a path with blanks together as one shell argument.
  const std::string cmd = "python3 '" + script.string() + "' '" + dir.string() + "' > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  // Binary mode makes the comparison cover line endings too. A file that cannot be opened gives an
  // empty string, so a generated file with content but no committed counterpart shows up as a
  // difference.
  const auto bytes = [](const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
  };
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const fs::path committed = kExample / entry.path().filename();
    EXPECT_EQ(bytes(entry.path()), bytes(committed)) << entry.path().filename();
    ++compared;
  }
  // The loop walks the generated files, so with no output it would pass without comparing
  // anything; the count rules that out. It has to change when the generator writes more or fewer
  // files.
  EXPECT_EQ(compared, 9);
}

}  // namespace
