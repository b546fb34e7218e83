// Observed data of the season (PERIOD.P), read in free form: a title line, the number of
// observed columns and their codes, then records of a day of the year and one value per
// column, until a day of -1, the end of the file or the 25th record. A record may run over
// several lines, as free-form reading takes values from the next line until it has them all.
//
// Weights are per plant in the file and plotted per m2 (times PLANTS); fresh tuber weight
// becomes short tons per acre. Biomass, plant nitrogen, %Solids and specific gravity are
// derived from other columns when their own column is missing.
#include <array>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/fixed.h"
#include "common/stop.h"
#include "common/textfile.h"
#include "plot/plot.h"
#include "plot/variables.h"

namespace tv {

namespace {

// Column codes of PERIOD.P and the menu item each feeds; weights are per plant.
enum class Per { AS_READ, PLANT, FRESH_TONS };
constexpr struct {
  int code, item;
  Per per;
} kCodes[] = {{1, 1, Per::AS_READ},   {4, 2, Per::AS_READ},      {2, 3, Per::AS_READ},
              {8, 4, Per::PLANT},     {6, 5, Per::PLANT},        {7, 6, Per::PLANT},
              {5, 7, Per::PLANT},     {11, 11, Per::AS_READ},    {34, 44, Per::AS_READ},
              {35, 45, Per::AS_READ}, {33, 46, Per::AS_READ},    {36, 47, Per::AS_READ},
              {31, 48, Per::AS_READ}, {40, 49, Per::AS_READ},    {41, 50, Per::AS_READ},
              {39, 51, Per::AS_READ}, {42, 52, Per::AS_READ},    {37, 53, Per::AS_READ},
              {15, 65, Per::AS_READ}, {20, 66, Per::FRESH_TONS}, {23, 67, Per::AS_READ}};

constexpr float kTonsPerAcre = 0.0044609f;  // short tons per acre in one g/m2

// Values of one free-form read: taken from as many lines as needed; the rest of the last line
// is not used by the next read.
class FreeReader {
 public:
  explicit FreeReader(std::istream& in) : in_(in) {}
  // The next value of the current read; nullopt at the end of the file.
  std::optional<std::string> value() {
    while (next_ >= items_.size()) {
      std::string rec;
      if (!getRecord(in_, rec)) return std::nullopt;
      ++line_;
      items_ = fx::freeFields(rec);
      next_ = 0;
    }
    return items_[next_++];
  }
  void endRead() { next_ = items_.size(); }
  bool title() {
    std::string rec;
    if (!getRecord(in_, rec)) return false;
    ++line_;
    return true;
  }
  int line() const { return line_; }

 private:
  std::istream& in_;
  std::vector<std::string> items_;
  size_t next_ = 0;
  int line_ = 0;
};

[[noreturn]] void readError(const FreeReader& r, int i, int j, const std::string& text) {
  fail({fx::FreeLine() << "on err#, i, j=" << int32_t{1} << int32_t{i} << int32_t{j},
        " PERIOD.P line " + std::to_string(r.line()) + ": \"" + text + "\" is not a " +
            (j == 0 ? "whole number" : "number")});
}

int32_t readInt(FreeReader& r, const std::string& text, int i, int j) {
  int32_t v = 0;
  if (!fx::parseInt(text, v)) readError(r, i, j, text);
  return v;
}

// One record's values by code (column order as in the file), into the item values.
void toItems(const std::vector<int32_t>& codes, const std::vector<float>& vals, float PLANTS,
             ItemReal& items, ItemFlag& has) {
  std::array<std::optional<float>, 100> c{};  // value by code, first column of a code wins
  for (size_t k = 0; k < codes.size(); ++k)
    if (codes[k] >= 0 && codes[k] < 100 && !c[static_cast<size_t>(codes[k])])
      c[static_cast<size_t>(codes[k])] = vals[k];
  const auto set = [&](int item, float v) {
    items[static_cast<size_t>(item)] = v;
    has[static_cast<size_t>(item)] = true;
  };
  for (const auto& m : kCodes) {
    if (!c[static_cast<size_t>(m.code)]) continue;
    const float v = *c[static_cast<size_t>(m.code)];
    set(m.item, m.per == Per::AS_READ ? v
                : m.per == Per::PLANT ? v * PLANTS
                                      : v * PLANTS * kTonsPerAcre);
  }
  // Derived items where their own column is missing.
  const auto have = [&](std::initializer_list<int> codesNeeded) {
    for (int k : codesNeeded)
      if (!c[static_cast<size_t>(k)]) return false;
    return true;
  };
  const auto v = [&](int code) { return *c[static_cast<size_t>(code)]; };
  // Dry-matter percentage of the tubers: dry over fresh tuber weight.
  const auto solids = [&] { return v(20) > 0.0f ? 100.0f * v(7) / v(20) : 0.0f; };
  if (!c[2]) {
    if (have({6, 7, 8}))
      set(3, (v(6) + v(7) + v(8)) * PLANTS);
    else if (have({7, 14}))
      set(3, (v(7) + v(14)) * PLANTS);
  }
  if (!c[31]) {
    if (have({33, 34, 35}))
      set(48, v(33) + v(34) + v(35));
    else if (have({33, 32}))
      set(48, v(33) + v(32));
  }
  if (!c[15] && have({7, 20})) set(65, solids());
  if (!c[23]) {
    if (have({15}))
      set(67, SPECGRAV(v(15)));
    else if (have({7, 20}))
      set(67, v(20) > 0.0f ? SPECGRAV(solids()) : 0.0f);
  }
}

}  // namespace

namespace {

// The header: the number of observed columns and their codes; false when the file ends first.
bool readCodes(FreeReader& r, std::vector<int32_t>& codes) {
  const auto count = r.value();
  if (!count) return false;
  const int32_t nobs = readInt(r, *count, 0, 0);
  for (int32_t j = 1; j <= nobs; ++j) {
    const auto code = r.value();
    if (!code) return false;
    codes.push_back(readInt(r, *code, 0, j));
  }
  r.endRead();
  return true;
}

// Record i: its day (-1 ends the data) and one value per column, of which the first 30 are
// kept; false at the end of the data or of the file (a record cut off there is dropped).
bool readRecord(FreeReader& r, int i, size_t columns, int32_t& day, std::vector<float>& vals) {
  const auto text = r.value();
  if (!text) return false;
  day = readInt(r, *text, i, 0);
  if (day == -1) return false;
  for (size_t j = 1; j <= columns; ++j) {
    const auto v = r.value();
    if (!v) return false;
    float value = 0.0f;
    if (!fx::parseReal(*v, 0, value)) readError(r, i, static_cast<int>(j), *v);
    if (j <= kMaxObsCols) vals.push_back(value);
  }
  r.endRead();
  return true;
}

}  // namespace

bool OBSDATA(Console& con, const std::filesystem::path& file, float PLANTS, ObservedData& obs) {
  obs = ObservedData{};
  std::ifstream in(file, std::ios::binary);
  FreeReader r(in);
  std::vector<int32_t> codes;
  // An empty file, or one ending in its header: no observations.
  if (!r.title() || !readCodes(r, codes)) return false;
  if (codes.size() > kMaxObsCols) {
    con.line("# OF OBSERVED VARIABLES IN PTB FILE > 30, STOP AND FIX");
    con.readLine();
  }
  // Every column is read (so records stay aligned); only the first 30 are used.
  const std::vector<int32_t> kept(codes.begin(),
                                  codes.begin() + std::min<size_t>(codes.size(), kMaxObsCols));
  for (int i = 1; i <= kMaxObs; ++i) {
    int32_t day = 0;
    std::vector<float> vals;
    if (!readRecord(r, i, codes.size(), day, vals)) break;
    obs.NREC = i;
    obs.DAY[static_cast<size_t>(i)] = day;
    toItems(kept, vals, PLANTS, obs.VALUE[static_cast<size_t>(i)], obs.HAS);
  }
  for (bool h : obs.HAS)
    if (h) return true;
  return false;
}

void OBSDATA(ObservedData& obs, int32_t day) {
  for (int i = 1; i <= obs.NREC; ++i) {
    if (obs.DAY[static_cast<size_t>(i)] != day) continue;
    for (int item = 1; item <= kPlotItems; ++item)
      if (obs.HAS[static_cast<size_t>(item)])
        obs.TODAY[static_cast<size_t>(item)] =
            obs.VALUE[static_cast<size_t>(i)][static_cast<size_t>(item)];
  }
}

}  // namespace tv
