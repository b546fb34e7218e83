// Every reader of the working input files fed randomly damaged copies of the example
// season's files: each copy is either read, with every value stored a finite number and
// every day and layer in order, or it stops the program with a message and a failure status.
// Nothing else may happen: no crash, no other exception, no silent garbage. The damage is
// drawn from a fixed seed, so a failing copy is reproduced by its number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/stop.h"
#include "input/readers.h"
#include "reader_fixture.h"
#include "tests/example_inputs.h"

namespace {

using tv::State;

// Characters a damaged field may come to hold: digits, the parts of a number, blanks,
// separators, letters, line ends, a NUL and a byte above 127.
const std::string kChars = std::string("0123456789 .+-EeDd,x!\t\r\n") + '\0' + '\xff';

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::string join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + '\n';
  return text;
}

// One to three random faults in the text: a character replaced, deleted or inserted, a run
// of columns overwritten, a line deleted, repeated or swapped with the next, the file cut.
std::string damage(const std::string& original, std::mt19937& gen) {
  const auto pick = [&](size_t n) { return n == 0 ? size_t{0} : size_t{gen() % n}; };
  const auto anyChar = [&] { return kChars[pick(kChars.size())]; };
  std::string text = original;
  const int faults = 1 + static_cast<int>(pick(3));
  for (int i = 0; i < faults && !text.empty(); ++i) {
    std::vector<std::string> lines = linesOf(text);
    const size_t at = pick(text.size()), line = pick(lines.size());
    switch (pick(8)) {
      case 0:
        text[at] = anyChar();
        break;
      case 1:
        text.erase(at, 1);
        break;
      case 2:
        text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), anyChar());
        break;
      case 3:  // a run of 1 to 8 columns overwritten, e.g. a field turned into 9E38 or 1.2.3
        for (size_t n = 1 + pick(8), k = at; n > 0 && k < text.size(); --n, ++k)
          text[k] = anyChar();
        break;
      case 4:
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line));
        text = join(lines);
        break;
      case 5:
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(line), lines[line]);
        text = join(lines);
        break;
      case 6:
        if (line + 1 < lines.size()) std::swap(lines[line], lines[line + 1]);
        text = join(lines);
        break;
      default:
        text.resize(at);
        break;
    }
  }
  return text;
}

// What a reader left in the state that cannot come from a sound file; empty when nothing.
using Check = std::function<std::string(const State&)>;

std::string finite(const char* name, float v) {
  return std::isfinite(v) ? std::string() : std::string(name) + " is not a finite number";
}

std::string finiteDays(const char* name, const tv::DayReal& t) {
  for (int32_t d = 1; d <= tv::NDAYS; ++d)
    if (!std::isfinite(t[d]))
      return std::string(name) + " of day " + std::to_string(d) + " is not finite";
  return {};
}

std::string firstOf(std::initializer_list<std::string> problems) {
  for (const std::string& p : problems)
    if (!p.empty()) return p;
  return {};
}

std::string checkTreatment(const State& s) {
  const tv::Treatment& t = s.trt;
  if (t.INIT_DAY < 1 || t.INIT_DAY > tv::NDAYS) return "INIT_DAY out of 1..366";
  if (t.SOWING_DAY < 1 || t.SOWING_DAY > tv::NDAYS) return "SOWING_DAY out of 1..366";
  return firstOf({finite("PLANTS", t.PLANTS), finite("SEED_DEPTH", t.SEED_DEPTH),
                  finite("SEED_WEIGHT", t.SEED_WEIGHT), finite("SPROUT_LENGTH", t.SPROUT_LENGTH)});
}

std::string checkCultivar(const State& s) {
  const tv::Cultivar& g = s.gen;
  const float positive[] = {g.G2, g.G3, g.G4, g.A1, g.A2, g.A3,
                            g.A4, g.A5, g.A6, g.A8, g.A9, g.A10};
  for (float v : positive)
    if (!(v > 0) || !std::isfinite(v)) return "a coefficient that must be positive is not";
  return firstOf({finite("TUBER_DEMAND", g.TUBER_DEMAND), finite("A7", g.A7)});
}

std::string checkWeather(const State& s) {
  const tv::Weather& w = s.wth();
  for (int32_t d = 1; d <= tv::NDAYS; ++d) {
    if (w.JDAY[d] != 0 && w.JDAY[d] != d) return "day " + std::to_string(d) + " holds another day";
    // A day without a record holds 0 in every table that is zeroed before loading.
    if (w.JDAY[d] == 0 && (w.SOLAR[d] != 0 || w.TEMPX[d] != 0 || w.TEMPN[d] != 0 ||
                           w.RAINDAY[d] != 0 || w.SNOW[d] != 0))
      return "day " + std::to_string(d) + " has values but no record";
  }
  if (w.LASTWDAY != 0 && (w.LASTWDAY < 1 || w.LASTWDAY > tv::NDAYS || w.JDAY[w.LASTWDAY] == 0))
    return "the last weather day has no record";
  return firstOf(
      {finite("LATITUDE", w.LATITUDE), finiteDays("SOLAR", w.SOLAR), finiteDays("TEMPX", w.TEMPX),
       finiteDays("TEMPN", w.TEMPN), finiteDays("RAINDAY", w.RAINDAY), finiteDays("SNOW", w.SNOW),
       finiteDays("WIND", w.WIND), finiteDays("RHUM", w.RHUM), finiteDays("ETO", w.ETO)});
}

std::string checkSoil(const State& s) {
  const tv::Soil& so = s.soil();
  if (so.NLAYERS < 1 || so.NLAYERS > tv::MAXLAYERS) return "NLAYERS out of 1..11";
  const float surface[] = {so.SOILALB, so.U,       so.SWCON,  so.CURVENO,
                           so.TAIRAV,  so.TAIRAMP, so.MINFAC, so.UPTKMAX};
  for (float v : surface)
    if (!std::isfinite(v)) return "a surface value is not finite";
  float depth = 0;
  for (int32_t L = 1; L <= so.NLAYERS; ++L) {
    const float v[] = {so.LAYTHK[L],  so.LL[L], so.DUL[L],    so.SAT[L],    so.SW[L], so.WR[L],
                       so.BULKDEN[L], so.OC[L], so.NH4PPM[L], so.NO3PPM[L], so.PH[L]};
    for (float x : v)
      if (!std::isfinite(x))
        return "layer " + std::to_string(L) + " holds a value that is not finite";
    if (!(so.LAYTHK[L] > 0)) return "layer " + std::to_string(L) + " has no thickness";
    if (!(so.SW[L] >= so.LL[L] && so.DUL[L] > so.LL[L] && so.SAT[L] > so.DUL[L] &&
          so.SW[L] <= so.SAT[L] && so.PH[L] <= 14))
      return "layer " + std::to_string(L) + " passed its check although inconsistent";
    depth += so.LAYTHK[L];
  }
  if (depth != so.PROFDEPTH) return "PROFDEPTH is not the sum of the layer thicknesses";
  for (int32_t L = so.NLAYERS + 1; L <= tv::MAXLAYERS; ++L)
    if (so.LAYTHK[L] != 0) return "a layer below the profile holds a thickness";
  return {};
}

std::string checkIrrigation(const State& s) { return finiteDays("IRRSCHED", s.mgt.IRRSCHED); }

std::string checkFertiliser(const State& s) {
  return firstOf({finiteDays("FERTSCHED", s.mgt.FERTSCHED), finiteDays("FERTDEP", s.mgt.FERTDEP)});
}

std::string checkStraw(const State& s) {
  const tv::Management& m = s.mgt;
  return firstOf({finite("RESIDUE", m.RESIDUE), finite("RESDEPTH", m.RESDEPTH),
                  finite("RESCN", m.RESCN), finite("ROOTRES", m.ROOTRES),
                  finite("ROOTRESCN", m.ROOTRESCN)});
}

std::string checkObserved(const State& s) {
  const tv::ObservedHarvest o = tv::readObserved(s);  // the file was read once already
  if (o.MATURITY != s.mgt.OBSMAT) return "OBSMAT is not the maturity day of the file";
  const float v[] = {o.DRYYLD, o.FRESHYLD, o.TUBPERM2, o.TUBPERPLANT, o.MAXLAI, o.BIOMASS,
                     o.HAULM,  o.TUBNPCT,  o.TOTN,     o.HAULMN,      o.TUBN};
  for (float x : v)
    if (!std::isfinite(x)) return "an observed value is not finite";
  return {};
}

// One reader: the example file it reads, how it is called on a fresh state, and what a
// sound read leaves behind.
struct ReaderCase {
  const char* name;
  const char* file;  // the example file that is damaged
  const char* as;    // the name it is written under
  std::function<void(State&)> read;
  Check check;
};

void soilFields(State& s, int32_t fields) {
  s.ik.NUM_FIELDS = fields;
  s.ik.KAVRIL = 1;  // the profile table is printed, to OUT1 and the screen, without a pause
  s.ik.SCROUT = 1;
  s.ik.BATCH = 1;
  for (int32_t k = 1; k <= fields; ++k) tv::RDSOIL(s, k);
}

const ReaderCase kReaders[] = {
    {"RDPARM", "PARM.P", "PARM.P", [](State& s) { tv::RDPARM(s); }, checkTreatment},
    {"RDGENET", "GENETICS.P", "GENETICS.P", [](State& s) { tv::RDGENET(s); }, checkCultivar},
    {"RDWTHR", "WEATHER.P", "WEATHER.P", [](State& s) { tv::RDWTHR(s); }, checkWeather},
    {"RDWTHR_spray_limits", "WEATHER.P", "WEATHER.P",
     [](State& s) {
       s.ik.IRR_EFF_TYPE = 2;
       tv::RDWTHR(s);
     },
     checkWeather},
    // A damaged replacement year over the intact example year.
    {"RDFCWTH", "WEATHER.P", "FC.P",
     [](State& s) {
       tv::RDWTHR(s);
       tv::RDFCWTH(s, "FC.P");
     },
     checkWeather},
    {"RDSOIL", "SPROFILE.P", "SPROFILE.P", [](State& s) { soilFields(s, 1); }, checkSoil},
    // Two sub-fields: the example profile followed by a copy of itself as the second block.
    {"RDSOIL_two_fields", "SPROFILE.P", "SPROFILE.P", [](State& s) { soilFields(s, 2); },
     checkSoil},
    {"RDIRR", "IRR.P", "IRR.P", [](State& s) { tv::RDIRR(s); }, checkIrrigation},
    {"RDFERT", "FERT.P", "FERT.P", [](State& s) { tv::RDFERT(s); }, checkFertiliser},
    {"RDSTRAW", "STRAW.P", "STRAW.P", [](State& s) { tv::RDSTRAW(s); }, checkStraw},
    {"RDPRE", "PRE.P", "PRE.P", [](State& s) { tv::RDPRE(s); }, checkObserved},
};

void PrintTo(const ReaderCase& r, std::ostream* os) { *os << r.name; }

class ReaderFuzz : public tvtest::ReaderTest, public ::testing::WithParamInterface<ReaderCase> {};

// Shows a damaged file with its control characters escaped.
std::string shown(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c == '\n') {
      out += "\\n\n";
    } else if (c < 32 || c > 126) {
      static const char* hex = "0123456789abcdef";
      out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

TEST_P(ReaderFuzz, DamagedFilesAreReadSoundlyOrStop) {
  const ReaderCase& r = GetParam();
  std::string original = tv::example::readFile(tv::example::seasonDir() / r.file);
  if (std::string(r.name) == "RDSOIL_two_fields") original += original;
  tv::example::writeFile(dir / "WEATHER.P",
                         tv::example::readFile(tv::example::seasonDir() / "WEATHER.P"));
  openOut1();

  std::mt19937 gen(20240917);
  int read = 0, stopped = 0;
  constexpr int kCopies = 300;
  for (int copy = 0; copy < kCopies; ++copy) {
    const std::string text = damage(original, gen);
    tv::example::writeFile(dir / r.as, text);
    auto st = std::make_unique<State>();
    st->DIR = dir;
    st->con = &con;
    st->units = &units;
    const std::string where =
        std::string(r.name) + " copy " + std::to_string(copy) + ":\n" + shown(text);
    try {
      r.read(*st);
      ++read;
      const std::string problem = r.check(*st);
      EXPECT_EQ(problem, "") << where;
    } catch (const tv::ProgramStop& stop) {
      ++stopped;
      EXPECT_FALSE(stop.lines.empty()) << "a stop without a message, " << where;
      EXPECT_NE(stop.status, 0) << "a failure reported as success, " << where;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "unexpected exception " << e.what() << ", " << where;
    }
  }
  // The damage both spares and breaks files, so both outcomes are exercised.
  EXPECT_GT(read, 0);
  EXPECT_GT(stopped, 0);
}

INSTANTIATE_TEST_SUITE_P(Readers, ReaderFuzz, ::testing::ValuesIn(kReaders),
                         [](const ::testing::TestParamInfo<ReaderCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
