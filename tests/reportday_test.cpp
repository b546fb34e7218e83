#include <gtest/gtest.h>

#include <memory>

#include "model/daily.h"

namespace {

struct RuleCase {
  int32_t repDaily, report, kavril, redist, field;
  bool marked;
  bool expected;
};

// Readable test names: the keyword values of the row.
void PrintTo(const RuleCase& c, std::ostream* os) {
  *os << "REP_DAILY=" << c.repDaily << " REPORT=" << c.report << " KAVRIL=" << c.kavril
      << " REDIST=" << c.redist << " field=" << c.field << (c.marked ? " marked" : "");
}

class ReportsToday : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ReportsToday, Rule) {
  const RuleCase& c = GetParam();
  auto s = std::make_unique<tv::State>();
  s->ik.REP_DAILY = c.repDaily;
  s->ik.REPORT = c.report;
  s->ik.KAVRIL = c.kavril;
  s->ik.REDIST_RUNOFF = c.redist;
  s->run().CURDAY = 150;
  s->mgt.DUMPDAYS[150] = c.marked ? 1 : 0;
  EXPECT_EQ(tv::reportsToday(*s, c.field), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportsToday,
    ::testing::Values(
        //      REP_DAILY REPORT KAVRIL REDIST field marked expected
        RuleCase{0, 0, 0, 0, 1, false, false}, RuleCase{1, 0, 0, 0, 1, false, true},
        RuleCase{0, 0, 7, 0, 1, false, true}, RuleCase{0, 5, 0, 0, 1, false, false},
        RuleCase{0, 5, 0, 0, 1, true, true}, RuleCase{0, 0, 0, 0, 1, true, false},
        RuleCase{1, 0, 0, 0, 1, true, true},
        // A marked day never drops what an ordinary day writes.
        RuleCase{0, 0, 7, 0, 1, true, true},
        // Runoff redistribution: sub-field 1 only when 1, every sub-field when 2.
        RuleCase{1, 0, 0, 1, 2, false, false}, RuleCase{1, 0, 0, 1, 1, false, true},
        RuleCase{1, 0, 0, 2, 2, false, true}, RuleCase{0, 0, 7, 2, 2, false, true},
        RuleCase{0, 1, 0, 1, 2, true, false}));

}  // namespace
