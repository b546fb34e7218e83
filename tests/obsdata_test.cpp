// Observed data of PERIOD.P: codes to menu items, per-plant weights per m2, derived items,
// records over several lines, the end of the data, and read errors.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/console.h"
#include "common/stop.h"
#include "plot/plot.h"
#include "tests/run_fixture.h"

namespace tv {
namespace {

struct Obs {
  fixture::TempDir dir{"obsdata"};
  std::istringstream in{"\n"};
  std::ostringstream out;
  Console con{in, out};
  ObservedData obs;
  bool read(const std::string& text, float plants = 4.0f) {
    dir.write("PERIOD.P", text);
    return OBSDATA(con, dir / "PERIOD.P", plants, obs);
  }
  float value(int rec, int item) const { return obs.VALUE[rec][item]; }
};

TEST(ObsData, CodesFeedTheirItemsWithWeightsPerSquareMetre) {
  Obs o;
  // LAI (4), tuber dry weight (7), fresh tuber weight (20), %Solids (15).
  ASSERT_TRUE(
      o.read("GRANVAL 2023 observed\n 4  4 7 20 15\n 180 1.5 50. 250. 20.\n"
             " 200 3.0 150. 700. 21.4\n -1\n 999 9 9 9 9\n"));
  EXPECT_EQ(o.obs.NREC, 2);
  EXPECT_EQ(o.obs.DAY[1], 180);
  EXPECT_EQ(o.obs.DAY[2], 200);
  EXPECT_EQ(o.value(1, 2), 1.5f);
  EXPECT_EQ(o.value(1, 6), 200.0f);                       // 50 g/plant x 4 plants/m2
  EXPECT_FLOAT_EQ(o.value(1, 66), 1000.0f * 0.0044609f);  // t/acre
  EXPECT_EQ(o.value(2, 65), 21.4f);
  // Specific gravity from %Solids, as its own column is missing.
  EXPECT_FLOAT_EQ(o.value(2, 67), (21.4f + 214.9206f) / 218.1852f);
  EXPECT_TRUE(o.obs.HAS[2] && o.obs.HAS[6] && o.obs.HAS[65] && o.obs.HAS[66] && o.obs.HAS[67]);
  EXPECT_FALSE(o.obs.HAS[3]);  // no biomass and no columns to derive it from
  OBSDATA(o.obs, 200);
  EXPECT_EQ(o.obs.TODAY[2], 3.0f);
}

TEST(ObsData, DerivedItemsTakeTheFirstChoiceThenTheSecond) {
  Obs o;
  // Leaf, stem and tuber weights (8, 6, 7): biomass from the three; tuber N, leaf N, stem N
  // (33, 34, 35): plant N from the three; tuber dry and fresh weight: %Solids.
  ASSERT_TRUE(o.read("t\n8 8 6 7 33 34 35 20 14\n 190 10 5 20 0.3 0.5 0.1 100 99\n"));
  EXPECT_EQ(o.value(1, 3), (10.0f + 5.0f + 20.0f) * 4.0f);
  EXPECT_EQ(o.value(1, 4), 40.0f);
  EXPECT_FLOAT_EQ(o.value(1, 48), 0.3f + 0.5f + 0.1f);
  EXPECT_EQ(o.value(1, 65), 20.0f);  // 100 x 20 / 100
  EXPECT_FLOAT_EQ(o.value(1, 67), (20.0f + 214.9206f) / 218.1852f);
  Obs second;
  // Tuber weight and code 14 for biomass; tuber N and code 32 for plant N; a fresh weight of
  // 0 gives %Solids and specific gravity 0.
  ASSERT_TRUE(second.read("t\n5 7 14 33 32 20\n 190 20 15 0.3 0.6 0\n"));
  EXPECT_EQ(second.value(1, 3), (20.0f + 15.0f) * 4.0f);
  EXPECT_FLOAT_EQ(second.value(1, 48), 0.3f + 0.6f);
  EXPECT_EQ(second.value(1, 65), 0.0f);
  EXPECT_EQ(second.value(1, 67), 0.0f);
  EXPECT_TRUE(second.obs.HAS[65]);
}

TEST(ObsData, RecordsRunOverLinesAndACutRecordIsDropped) {
  Obs o;
  ASSERT_TRUE(o.read("title\n3\n4 1\n2\n 170 1.0\n 1 150.\n 180,2.0,2,300. 99 extra\n 190 3.0\n"));
  EXPECT_EQ(o.obs.NREC, 2);
  EXPECT_EQ(o.value(1, 2), 1.0f);
  EXPECT_EQ(o.value(1, 1), 1.0f);
  EXPECT_EQ(o.value(1, 3), 150.0f);
  EXPECT_EQ(o.obs.DAY[2], 180);
  EXPECT_EQ(o.value(2, 3), 300.0f);
}

TEST(ObsData, AtMostTwentyFiveRecordsAndTheLastOfADayWins) {
  Obs o;
  std::string text = "t\n1 4\n 150 9.\n 150 1.\n";
  for (int d = 151; d < 200; ++d) text += " " + std::to_string(d) + " 2.\n";
  ASSERT_TRUE(o.read(text));
  EXPECT_EQ(o.obs.NREC, 25);
  EXPECT_EQ(o.obs.DAY[25], 173);
  OBSDATA(o.obs, 150);
  EXPECT_EQ(o.obs.TODAY[2], 1.0f);
}

TEST(ObsData, NoObservationsWhenNothingFeedsAMenuItem) {
  const char* texts[] = {"",         "title only\n",           "t\n",
                         "t\n2 4\n", "t\n2 99 14\n 150 1 2\n", "t\n0\n 150\n"};
  for (const char* t : texts) {
    Obs o;
    EXPECT_FALSE(o.read(t)) << t;
  }
}

TEST(ObsData, MoreThanThirtyColumnsPausesAndKeepsTheFirstThirty) {
  Obs o;
  std::string codes = "32";
  std::string values = " 160";
  for (int k = 1; k <= 32; ++k) {
    codes += k == 32 ? " 4" : " 99";  // LAI is column 32: not kept
    values += " " + std::to_string(k);
  }
  EXPECT_FALSE(o.read("t\n" + codes + "\n" + values + "\n 170" + values.substr(4) + "\n"));
  EXPECT_NE(o.out.str().find("# OF OBSERVED VARIABLES IN PTB FILE > 30, STOP AND FIX\n"),
            std::string::npos);
  EXPECT_EQ(o.obs.NREC, 2);  // both records read whole: the columns stay aligned
  EXPECT_EQ(o.obs.DAY[2], 170);
}

TEST(ObsData, AReadErrorStopsWithThePositionAndTheLine) {
  const struct {
    const char* text;
    const char* position;
    const char* where;
  } cases[] = {
      {"t\nx 4\n", " on err#, i, j=", " PERIOD.P line 2: \"x\" is not a whole number"},
      {"t\n2 4 7\n 150 1.0 2.0\n 160 1.5 b\n",
       " on err#, i, j=", " PERIOD.P line 4: \"b\" is not a number"},
      {"t\n1 4\n 150.5 1.0\n",
       " on err#, i, j=", " PERIOD.P line 3: \"150.5\" is not a whole number"},
  };
  // The error status 1, the record (0 for the header) and the value's place in it.
  const char* counters[] = {" 1 0 0", " 1 2 2", " 1 1 0"};
  for (size_t k = 0; k < std::size(cases); ++k) {
    Obs o;
    try {
      o.read(cases[k].text);
      ADD_FAILURE() << "expected a stop: " << cases[k].text;
    } catch (const ProgramStop& s) {
      EXPECT_EQ(s.status, 1);
      ASSERT_EQ(s.lines.size(), 2u);
      EXPECT_EQ(s.lines[0], std::string(cases[k].position) + counters[k]);
      EXPECT_EQ(s.lines[1], cases[k].where);
    }
  }
}

}  // namespace
}  // namespace tv
