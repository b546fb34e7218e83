#include "batch/results.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <tuple>

#include "batch/csv.h"
#include "common/textfile.h"

namespace tv::batch {

namespace fs = std::filesystem;

namespace {

// A daily report's line layout after its carriage-control column: field names as in the
// header and widths. Every line starts with the day of year (I3).
struct ReportLayout {
  const char* file;
  std::vector<std::pair<std::string, int>> fields;
};

std::vector<std::pair<std::string, int>> numbered(const std::string& stem, int n, int width) {
  std::vector<std::pair<std::string, int>> f;
  for (int i = 1; i <= n; ++i) f.emplace_back(stem + std::to_string(i), width);
  return f;
}

std::vector<std::pair<std::string, int>> joined(
    std::initializer_list<std::vector<std::pair<std::string, int>>> parts) {
  std::vector<std::pair<std::string, int>> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

const std::array<ReportLayout, 5>& layouts() {
  static const std::array<ReportLayout, 5> r = {{
      // Crop growth: stage, thermal time, LAI, organ weights g/plant, root length densities.
      {"REPORT1.POT",
       {{"DAY", 3},
        {"S", 2},
        {"CDTT", 6},
        {"LAI", 6},
        {"BIOMSS", 7},
        {"LEAFWT", 7},
        {"STEMWT", 7},
        {"ROOTWT", 7},
        {"TUBRWT", 7},
        {"TUB#", 4},
        {"LF#", 4},
        {"RLV1", 5},
        {"RLV2", 5},
        {"RLV3", 5}}},
      // Water: evaporation fluxes and weather mm, water contents of layers 1-5.
      {"REPORT2.POT", joined({{{"DAY", 3},
                               {"EP", 5},
                               {"ET", 5},
                               {"EO", 5},
                               {"SOLAR", 6},
                               {"TEMPX", 6},
                               {"TEMPN", 6},
                               {"RAIN", 6},
                               {"IRRIG", 6}},
                              numbered("SW", 5, 4),
                              {{"PESW", 6}}})},
      // Nitrogen: plant N percentages and uptake, soil nitrate and ammonium kg N/ha.
      {"REPORT3.POT",
       {{"DAY", 3},
        {"%TOPN", 6},
        {"%RTN", 6},
        {"%TUBN", 6},
        {"PLANTN", 6},
        {"TRNU", 6},
        {"FERT", 6},
        {"TOTN", 6},
        {"NO3-1", 6},
        {"NO3-2", 6},
        {"NO3-3", 6},
        {"NH4-1", 6},
        {"NH4-2", 6},
        {"NH4-3", 6}}},
      // Drainage and leaching, stress factors, organic carbon and nitrogen t/ha.
      {"REPORT4.POT", joined({{{"DAY", 3},
                               {"TDRAIN", 7},
                               {"TLEACH", 7},
                               {"DRAIN", 7},
                               {"LEACH", 7},
                               {"WDF1", 5},
                               {"WDF2", 5},
                               {"NDF1", 5},
                               {"NDF2", 5}},
                              numbered("OC", 3, 8),
                              numbered("ON", 3, 7)})},
      // Soil temperature of ten layers (the header names the first seven).
      {"REPORT5.POT", joined({{{"DAY", 3}}, numbered("LAYER", 10, 7)})},
  }};
  return r;
}

// A data line of one report: the season and sub-field it belongs to and its fields.
struct DataLine {
  int season = 0, field = 0;
  std::vector<std::string> values;  // raw field texts, DAY first
  int day() const { return static_cast<int>(fieldValue(values[0]).value_or(0)); }
};

bool isDataLine(const std::string& l) {
  if (l.size() < 4 || l[0] != ' ') return false;
  bool digit = false;
  for (int i = 1; i < 4; ++i) {
    if (std::isdigit(static_cast<unsigned char>(l[i])))
      digit = true;
    else if (l[i] != ' ' || digit)
      return false;
  }
  return digit;
}

std::vector<DataLine> readReport(const fs::path& path, const ReportLayout& layout) {
  std::vector<DataLine> lines;
  std::ifstream in(path);
  int season = 0, field = 0;
  for (std::string l; getRecord(in, l);) {
    if (l.starts_with(" New Simulation")) {
      ++season;
      field = 1;
    } else if (l.starts_with(" New Sub-Field")) {
      ++field;
    } else if (isDataLine(l)) {
      DataLine d{std::max(season, 1), std::max(field, 1), {}};
      size_t at = 1;
      for (const auto& [name, width] : layout.fields) {
        d.values.push_back(at < l.size() ? l.substr(at, static_cast<size_t>(width)) : "");
        at += static_cast<size_t>(width);
      }
      lines.push_back(std::move(d));
    }
  }
  return lines;
}

std::vector<std::string> linesOf(const fs::path& p) {
  std::vector<std::string> v;
  std::ifstream in(p);
  for (std::string l; getRecord(in, l);) v.push_back(l);
  return v;
}

// The field of `width` columns that follows `label` on the line, when the label is there.
std::optional<std::string> after(const std::string& line, const std::string& label, int width) {
  const size_t at = line.find(label);
  if (at == std::string::npos) return std::nullopt;
  return line.substr(at + label.size(), static_cast<size_t>(width));
}

// The predicted-against-observed rows and the column stem of each.
constexpr std::array<std::pair<const char*, const char*>, 13> kSummaryRows = {{
    {"BEGIN TUBER GROWTH", "tuber_growth_day"},
    {"MATURITY DATE", "maturity_date"},
    {"TUBER DRY YLD (KG/HA)", "dry_yield_kg_ha"},
    {"TUBER FRSH YLD (T/HA)", "fresh_yield_t_ha"},
    {"TUBERS PER SQ METRE", "tubers_m2"},
    {"TUBERS PER PLANT", "tubers_plant"},
    {"MAX. LAI", "max_lai"},
    {"BIOMASS (KG/HA)", "biomass_kg_ha"},
    {"HAULM  (KG/HA)", "haulm_kg_ha"},
    {"TUBER N%", "tuber_n_pct"},
    {"TOT N UPTAKE (KG N/HA)", "total_n_uptake_kg_ha"},
    {"HAULM N UPTAKE", "haulm_n_uptake_kg_ha"},
    {"TUBER N UPTAKE", "tuber_n_uptake_kg_ha"},
}};

// The stage changes, as the phenology table names them.
constexpr std::array<std::pair<const char*, const char*>, 6> kStages = {{
    {"SOWING", "sowing_day"},
    {"GERMINATION", "germination_day"},
    {"EMERGENCE", "emergence_day"},
    {"TUBER INITIATION", "tuber_initiation_day"},
    {"RAPID TUBER GROWTH", "rapid_tuber_growth_day"},
    {"MATURITY", "maturity_day"},
}};

const std::vector<std::string> kMainColumns = {
    "seasons", "days", "last_day",
    // stage days are filled in from kStages
    "max_lai", "fresh_yield_kg_ha", "dry_yield_kg_ha", "biomass_kg_ha", "plant_n_uptake_kg_ha",
    "irrigation_mm", "irrigations", "fertiliser_kg_ha", "fertilisations", "drainage_mm",
    "leaching_kg_ha", "available_water_mm", "soil_mineral_n_kg_ha", "root_depth_m"};

using Values = std::map<std::string, std::string>;

void set(Values& v, const std::string& key, const std::optional<std::string>& field) {
  if (field) v[key] = fieldText(*field);
}

// The run summary that follows each run in OUT1; the last one counts.
void readRunSummary(const std::vector<std::string>& out1, Values& v) {
  for (const std::string& l : out1) {
    set(v, "days", after(l, " Number of Days in Simulation = ", 4));
    set(v, "last_day", after(l, " Last Day = ", 3));
    set(v, "fresh_yield_kg_ha", after(l, " Yield  = ", 9));
    set(v, "available_water_mm", after(l, " Total Sa   =", 6));
    set(v, "soil_mineral_n_kg_ha", after(l, " mm Total Soil N =", 7));
    set(v, "root_depth_m", after(l, " Root Depth =", 6));
    if (l.starts_with(" Water Applied    =")) {
      set(v, "irrigation_mm", after(l, "=", 7));
      set(v, "irrigations", after(l, " mm in ", 3));
    }
    if (l.starts_with(" Nitrogen Applied =")) {
      set(v, "fertiliser_kg_ha", after(l, "=", 7));
      set(v, "fertilisations", after(l, " kg in ", 3));
    }
  }
}

// With outside-network output (KAVRIL > 0) OUT1 has no run summary; the season record of OUT5,
// written when the crop matures, still gives the irrigation and nitrogen totals. Its fields
// after "PT:": 2I4, F6.0, 2F5.2, F6.1, I4 (NIRR), F6.0 (TOT IRR), ..., I4 (NFT), F7.0 (NRATE).
void readSeasonRecord(const fs::path& dir, Values& v) {
  // Only a season whose phenology table ends in MATURITY wrote the last record.
  if (!v["irrigations"].empty() || v["maturity_day"].empty()) return;
  for (const std::string& l : linesOf(dir / "OUT5")) {
    if (!l.starts_with("PT:") || l.size() < 99) continue;
    v["irrigations"] = fieldText(l.substr(33, 4));
    v["irrigation_mm"] = fieldText(l.substr(37, 6));
    v["fertilisations"] = fieldText(l.substr(88, 4));
    v["fertiliser_kg_ha"] = fieldText(l.substr(92, 7));
  }
}

// The predicted-against-observed table (label in columns 2-24, predicted in the next 8,
// observed in the 13 after them) and the phenology table (day in columns 3-5, stage name
// from column 16), when OUT1 has them.
void readSummaryTables(const std::vector<std::string>& out1, Values& v) {
  for (const std::string& l : out1) {
    for (const auto& [label, stem] : kSummaryRows)
      if (l.size() > 24 && l.compare(1, 23, (label + std::string(23, ' ')).substr(0, 23)) == 0) {
        v[std::string("pred_") + stem] = fieldText(l.substr(24, 8));
        v[std::string("obs_") + stem] = l.size() > 32 ? fieldText(l.substr(32, 13)) : "";
      }
    for (const auto& [name, column] : kStages)
      if (l.size() > 15 && l.compare(0, 2, "  ") == 0 && isDataLine(l.substr(1, 4)) &&
          l.compare(15, std::string(name).size() + 1, std::string(name) + " ") == 0)
        v[column] = fieldText(l.substr(2, 3));
  }
  v["dry_yield_kg_ha"] = v["pred_dry_yield_kg_ha"];
  v["biomass_kg_ha"] = v["pred_biomass_kg_ha"];
  v["plant_n_uptake_kg_ha"] = v["pred_total_n_uptake_kg_ha"];
  v["max_lai"] = v["pred_max_lai"];
}

// Whether the last season's report lines follow each other day by day (OUTPUT_FREQUENCY below
// 2, or STOP = 1); a line every k days only brackets a stage change.
bool everyDay(const std::vector<DataLine>& lines) {
  if (lines.empty()) return false;
  const int season = lines.back().season, field = lines.back().field;
  int prev = 0;
  for (const DataLine& d : lines) {
    if (d.season != season || d.field != field) continue;
    // Past the end of the year the day of year starts again at 1.
    if (prev && d.day() != prev + 1 && d.day() != 1) return false;
    prev = d.day();
  }
  return true;
}

// Without a phenology table the stage days come from a daily crop report: a line's DAY is the
// day after the day simulated, so a stage first shown on DAY d began on day d - 1; the crop
// report stops at maturity, so when the other reports go on, its last DAY is the maturity day.
void stagesFromCropReport(const std::vector<DataLine>& crop, const std::vector<DataLine>& spine,
                          Values& v) {
  if (crop.empty() || !everyDay(spine.empty() ? crop : spine)) return;
  const int season = crop.back().season, field = crop.back().field;
  const std::pair<int, const char*> entered[] = {{7, "germination_day"},
                                                 {1, "emergence_day"},
                                                 {2, "tuber_initiation_day"},
                                                 {3, "rapid_tuber_growth_day"}};
  float lai = 0;
  for (const auto& [stage, column] : entered) {
    if (!v[column].empty()) continue;
    for (const DataLine& d : crop)
      if (d.season == season && d.field == field &&
          fieldValue(d.values[1]).value_or(-1) == static_cast<float>(stage)) {
        const int day = d.day() - 1;
        v[column] = std::to_string(day < 1 ? 365 : day);
        break;
      }
  }
  for (const DataLine& d : crop)
    if (d.season == season && d.field == field)
      lai = std::max(lai, fieldValue(d.values[3]).value_or(0));
  if (v["max_lai"].empty()) v["max_lai"] = floatText(lai);
  if (v["maturity_day"].empty() && !spine.empty() && spine.back().day() != crop.back().day())
    v["maturity_day"] = std::to_string(crop.back().day());
}

// The treatment's planting day, PARM.P line 2 columns 6-8.
void sowingFromTreatment(const fs::path& dir, Values& v) {
  if (!v["sowing_day"].empty()) return;
  const auto parm = linesOf(dir / "PARM.P");
  if (parm.size() >= 2 && parm[1].size() >= 8) v["sowing_day"] = fieldText(parm[1].substr(5, 3));
}

std::array<std::vector<DataLine>, 5> readReports(const fs::path& dir) {
  std::array<std::vector<DataLine>, 5> r;
  for (size_t i = 0; i < 5; ++i) r[i] = readReport(dir / layouts()[i].file, layouts()[i]);
  return r;
}

// The report whose lines give every day's place: the first of the water, nitrogen, drainage
// and soil temperature reports that was written (they write on the same days), else the crop
// report.
const std::vector<DataLine>& spineOf(const std::array<std::vector<DataLine>, 5>& r) {
  for (size_t i : {1, 2, 3, 4})
    if (!r[i].empty()) return r[i];
  return r[0];
}

// The OUT1 line that opens a season's phenology table (written when KAVRIL > 0).
bool phenologyHeading(const std::string& l) {
  return trim(l).starts_with("DATE  CDTT PHENOLOGICAL STAGE");
}
constexpr std::string_view kRunSummaryEnd = " Nitrogen Applied =";

// The seasons an invocation simulated (several with a batch of treatments): its run summaries,
// else its phenology tables, else the seasons of its reports.
int seasonCount(const std::vector<std::string>& out1,
                const std::array<std::vector<DataLine>, 5>& reports) {
  int summaries = 0, tables = 0, inReports = 0;
  for (const std::string& l : out1) {
    summaries += l.starts_with(kRunSummaryEnd);
    tables += phenologyHeading(l);
  }
  for (const auto& r : reports)
    if (!r.empty()) inReports = std::max(inReports, r.back().season);
  return summaries ? summaries : tables ? tables : std::max(inReports, 1);
}

// The lines of OUT1 that belong to the last season: after the previous season's run summary,
// or, without run summaries, from the last phenology table on.
std::vector<std::string> lastSeason(const std::vector<std::string>& out1) {
  size_t from = 0;
  std::vector<size_t> ends, tables;
  for (size_t i = 0; i < out1.size(); ++i) {
    if (out1[i].starts_with(kRunSummaryEnd)) ends.push_back(i);
    if (phenologyHeading(out1[i])) tables.push_back(i);
  }
  if (ends.size() >= 2)
    from = ends[ends.size() - 2] + 1;
  else if (ends.empty() && !tables.empty())
    from = tables.back();
  return {out1.begin() + static_cast<long>(from), out1.end()};
}

}  // namespace

const std::vector<std::string>& resultColumns() {
  static const std::vector<std::string> cols = [] {
    std::vector<std::string> c(kMainColumns.begin(), kMainColumns.begin() + 3);
    for (const auto& s : kStages) c.emplace_back(s.second);
    c.insert(c.end(), kMainColumns.begin() + 3, kMainColumns.end());
    for (const auto& row : kSummaryRows) {
      c.push_back(std::string("pred_") + row.second);
      c.push_back(std::string("obs_") + row.second);
    }
    return c;
  }();
  return cols;
}

std::vector<std::string> readResults(const fs::path& dir) {
  Values v;
  const auto all = linesOf(dir / "OUT1");
  const auto reports = readReports(dir);
  v["seasons"] = std::to_string(seasonCount(all, reports));
  const auto out1 = lastSeason(all);
  readRunSummary(out1, v);
  readSummaryTables(out1, v);
  readSeasonRecord(dir, v);
  stagesFromCropReport(reports[0], spineOf(reports), v);
  sowingFromTreatment(dir, v);
  // Drainage and leaching below the profile: the season totals of the drainage report.
  if (!reports[3].empty()) {
    v["drainage_mm"] = fieldText(reports[3].back().values[1]);
    v["leaching_kg_ha"] = fieldText(reports[3].back().values[2]);
  }
  std::vector<std::string> row;
  for (const auto& c : resultColumns()) row.push_back(v.count(c) ? v[c] : "");
  return row;
}

const std::vector<std::string>& dailyColumns() {
  static const std::vector<std::string> cols = [] {
    std::vector<std::string> c = {"season", "field", "DAY", "day_number"};
    for (const auto& l : layouts())
      for (size_t i = 1; i < l.fields.size(); ++i) c.push_back(l.fields[i].first);
    return c;
  }();
  return cols;
}

std::vector<std::vector<std::string>> readDaily(const fs::path& dir) {
  const auto reports = readReports(dir);
  const auto& spine = spineOf(reports);
  // The crop report joins by season, sub-field and day; the others line by line.
  std::map<std::tuple<int, int, int>, const DataLine*> crop;
  for (const DataLine& d : reports[0]) crop[{d.season, d.field, d.day()}] = &d;
  std::vector<std::vector<std::string>> rows;
  int number = 0, prevDay = 0, prevSeason = -1, prevField = -1;
  bool leap = false;
  for (size_t i = 0; i < spine.size(); ++i) {
    const DataLine& s = spine[i];
    const int day = s.day();
    if (s.season != prevSeason || s.field != prevField) {
      number = 1;
      leap = false;
    } else {
      // Past the end of the year the day of year starts again at 1.
      int delta = day - prevDay;
      if (delta <= 0) delta += leap ? 366 : 365;
      number += delta;
    }
    leap = leap || day == 366;
    prevDay = day, prevSeason = s.season, prevField = s.field;
    std::vector<std::string> row = {std::to_string(s.season), std::to_string(s.field),
                                    std::to_string(day), std::to_string(number)};
    for (size_t r = 0; r < 5; ++r) {
      const size_t n = layouts()[r].fields.size() - 1;
      const DataLine* d = nullptr;
      if (r == 0) {
        auto it = crop.find({s.season, s.field, day});
        if (it != crop.end()) d = it->second;
      } else if (&reports[r] == &spine) {
        d = &s;
      } else if (reports[r].size() == spine.size()) {
        d = &reports[r][i];
      }
      for (size_t k = 1; k <= n; ++k) row.push_back(d ? fieldText(d->values[k]) : "");
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace tv::batch
