// The output units of the season simulator: each output file has one unit number for the
// whole invocation, printed in the opener's messages and in "Problems writing Report file".
// Every unit number and its file name is written here and nowhere else.
#pragma once
#include <cstdint>
#include <string_view>

namespace tv::unit {

inline constexpr int32_t OUT1 = 41;  // run output: profile table, phenology, run summary
// Outside-network outputs (KAVRIL > 0): periodic crop, water and nitrogen lines, season record.
inline constexpr int32_t OUT2 = 62, OUT3 = 63, OUT4 = 64, OUT5 = 65;
inline constexpr int32_t REPORT9 = 78;  // irrigation efficiency report
inline constexpr int32_t REPORT8 = 79;  // runoff redistribution report
inline constexpr int32_t HPGL = 80;     // plotter commands

// Daily report file k = 1..5 (REPORT1.POT crop .. REPORT5.POT soil temperature).
constexpr int32_t report(int k) { return 47 + k; }

// Every output unit with the file written on it.
struct UnitFile {
  int32_t unit;
  std::string_view name;
};
inline constexpr UnitFile kFiles[] = {{OUT1, "OUT1"},
                                      {report(1), "REPORT1.POT"},
                                      {report(2), "REPORT2.POT"},
                                      {report(3), "REPORT3.POT"},
                                      {report(4), "REPORT4.POT"},
                                      {report(5), "REPORT5.POT"},
                                      {OUT2, "OUT2"},
                                      {OUT3, "OUT3"},
                                      {OUT4, "OUT4"},
                                      {OUT5, "OUT5"},
                                      {REPORT8, "REPORT8.POT"},
                                      {REPORT9, "REPORT9.POT"},
                                      {HPGL, "HPGL.OUT"}};

// The file written on a unit; empty for a number that is no output unit.
constexpr std::string_view fileName(int32_t u) {
  for (const UnitFile& f : kFiles)
    if (f.unit == u) return f.name;
  return {};
}

}  // namespace tv::unit
