// A complete, valid keyword file IPARM.P for tests, one "NAME = value" line per keyword in
// keyword order, with any value replaced or any keyword left out.
//
//   writeIparm(dir, {{"IIRR", "5"}, {"NUM_FIELDS", ""}});  // IIRR = 5, no NUM_FIELDS line
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tv::fixture {

// The 40 keywords with values that also pass the main program's option checks: no screen
// output, plot, menu, dump, restart or selection; schedules for water and nitrogen; one
// sub-field with a fixed efficiency of 1 inside 0.8-1.2; no forecasting.
inline std::vector<std::pair<std::string, std::string>> iparmValues() {
  return {
      {"VIEW_DAY", "200"},   {"SCROUT", "0"},           {"STOP", "0"},
      {"IIRR", "2"},         {"NUM_FIELDS", "1"},       {"DUMPFILE", "0"},
      {"USELOAD", "0"},      {"LOADDAY", "1"},          {"PLOT", "0"},
      {"NNRR", "2"},         {"SELECT", "0"},           {"BATCH", "0"},
      {"REPORT", "0"},       {"REP_FREQ", "50"},        {"REP_DAILY", "1"},
      {"APPEND_OUT", "0"},   {"OUTPUT_FREQUENCY", "1"}, {"REP_IRREFF", "0"},
      {"IRR_EFF_TYPE", "0"}, {"REDIST_RUNOFF", "0"},    {"KAVRIL", "0"},
      {"HPGL", "0"},         {"PLTPER", "0"},           {"FORECAST", "0"},
      {"PNITROGEN", "0.5"},  {"PWATER", "0.1"},         {"MAXIRR", "25."},
      {"IPLABOR", "1."},     {"NPLABOR", "1."},         {"WPYIELD", "0.1"},
      {"EFFIRR", "1."},      {"NMML", "100."},          {"IMML", "0.5"},
      {"NUCOFF", "0.004"},   {"STDIRREFF", "0.05"},     {"MXIEFF", "1.2"},
      {"MNIEFF", "0.8"},     {"IFACTOR", "1.5"},        {"NFACTOR", "1.2"},
      {"MNRATE", "1."},
  };
}

// The file text; `values` maps keyword names to the text after "= " ("" leaves the keyword
// out). A name that is not a keyword is a fault of the test.
inline std::string iparmText(const std::map<std::string, std::string>& values = {}) {
  auto lines = iparmValues();
  for (const auto& [name, value] : values) {
    bool known = false;
    for (const auto& line : lines) known = known || line.first == name;
    if (!known) ADD_FAILURE() << "iparmText: " << name << " is not a keyword";
  }
  std::string text;
  for (const auto& [name, value] : lines) {
    auto it = values.find(name);
    const std::string& v = it == values.end() ? value : it->second;
    if (!v.empty()) text += name + " = " + v + "\n";
  }
  return text;
}

inline void writeIparm(const std::filesystem::path& dir,
                       const std::map<std::string, std::string>& values = {}) {
  std::ofstream(dir / "IPARM.P") << iparmText(values);
}

}  // namespace tv::fixture
