// The daily loop's forecast question and year change, which hand weather files to RDFCWTH.
#include <gtest/gtest.h>

#include "model/daily.h"
#include "reader_fixture.h"

namespace {

class YearChange : public tvtest::ReaderTest {};

std::vector<std::string> year(int first) {
  return {"GRVL  45.20", "GRVL2024" + std::string(first < 10 ? "  " : " ") + std::to_string(first) +
                             " 10.00   2.0  -3.0   1.0"};
}

TEST_F(YearChange, AdvancesTheTwoDigitYearOfTheName) {
  struct Row {
    const char* name;       // weather file name of the run
    const char* present;    // a file in the directory (nullptr: none)
    int firstDay;           // its first day
    const char* nameAfter;  // name after the year change
    bool loaded;
  };
  const Row rows[] = {
      {"GRVL2023.W23", "GRVL2023.W24", 1, "GRVL2023.W24", true},
      {"GRVL2023.W23", "GRVL2023.W24", 32, "GRVL2023.W24", false},  // not from day 1: ignored
      {"GRVL2023.W23", nullptr, 0, "GRVL2023.W24", false},
      {"GRVL2023.W 8", nullptr, 0, "GRVL2023.W 9", false},  // one digit keeps a leading blank
      {"GRVL2023.W 9", "GRVL2023.W10", 1, "GRVL2023.W10", true},
      {"GRVL2023.W99", "GRVL2023.W00", 1, "GRVL2023.W99", false},  // 100: nothing happens
      {"WEATHER.P   ", nullptr, 0, "WEATHER.P  1", false},         // blank reads as 0
      {"WTH.P", nullptr, 0, "WTH.P      1", false},                // padded to 12 characters
      {"GRVL2023.WTH", "GRVL2023.WTI", 1, "GRVL2023.WTH", false},  // no year in the name
  };
  for (const Row& r : rows) {
    for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove(e);
    if (r.present) file(r.present, year(r.firstDay));
    s->inv.WTHFILE = r.name;
    s->wth().LOADS = 5;
    s->wth().JDAY.fill(0);
    tv::YEARCHANGE(*s);
    EXPECT_EQ(s->inv.WTHFILE, r.nameAfter) << r.name;
    EXPECT_EQ(s->wth().LOADS, r.loaded ? 6 : 5) << r.name;
    EXPECT_EQ(s->wth().JDAY[1], r.loaded ? 1 : 0) << r.name;
  }
}

TEST_F(YearChange, ForecastQuestion) {
  s->ik.FORECAST = 200;
  const std::vector<std::string> head = {
      "", "", "", " IRRIGATION & FERTIGATION FORECASTING IS SET TO START ON DAY 200",
      " Use another weather file on that date? (Y,y/N,n,<RET>=N)"};
  struct Row {
    const char* input;
    char answer;
    const char* fcfile;
  };
  const Row rows[] = {
      {"y\nFC2024.P\n", 'y', "FC2024.P    "},
      {"Yes\nA-VERY-LONG-NAME.P\n", 'Y', "A-VERY-LONG-"},
      {"\n", 'N', ""},
      {"n\n", 'n', ""},
  };
  for (const Row& r : rows) {
    in.clear();
    in.str(r.input);
    out.str("");
    s->run().FCFILE.clear();
    tv::ASKFORECAST(*s);
    EXPECT_EQ(s->run().FCANSWER, r.answer) << r.input;
    EXPECT_EQ(s->run().FCFILE, r.fcfile) << r.input;
    auto want = head;
    if (*r.fcfile) want.push_back(" ENTER NAME OF FORECAST WEATHER FILE");
    for (int i = 0; i < 3; ++i) want.push_back("");
    EXPECT_EQ(screenLines(), want) << r.input;
  }
}

}  // namespace
