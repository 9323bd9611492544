#include "engine/geometry/DouglasPeucker.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace engine::geometry {
namespace {

struct Case {
  std::string name;
  Path input;
  double tolerance;
  Path expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DouglasPeuckerCases : public ::testing::TestWithParam<Case> {};

TEST_P(DouglasPeuckerCases, KeepsExactlyTheExpectedPoints) {
  const Case& c = GetParam();
  EXPECT_EQ(DouglasPeucker(c.input, c.tolerance), c.expected);
}

const Path kBump = {{0, 0}, {1, 0.05f}, {2, 0}, {3, 0.5f}, {4, 0}};

INSTANTIATE_TEST_SUITE_P(
    DouglasPeucker, DouglasPeuckerCases,
    ::testing::Values(
        Case{"StraightRunCollapses", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 0.01, {{0, 0}, {4, 0}}},
        // (3,0.5) splits first; on its left (2,0) is farther from the new chord than (1,0.05).
        Case{"OnlyPointsBeyondToleranceStay", kBump, 0.1, {{0, 0}, {2, 0}, {3, 0.5f}, {4, 0}}},
        Case{"ToleranceIsExclusive", {{0, 0}, {1, 0.5f}, {2, 0}}, 0.5, {{0, 0}, {2, 0}}},
        Case{"SplitsRecurseIntoBothHalves", kBump, 0.01, kBump},
        Case{"ZeroToleranceChangesNothing", {{0, 0}, {1, 0}, {2, 0}}, 0.0, {{0, 0}, {1, 0}, {2, 0}}},
        Case{"NegativeToleranceChangesNothing", {{0, 0}, {1, 0}, {2, 0}}, -1.0, {{0, 0}, {1, 0}, {2, 0}}},
        Case{"TwoPointsStay", {{0, 0}, {0, 0}}, 1.0, {{0, 0}, {0, 0}}},
        Case{"OnePointStays", {{5, 5}}, 1.0, {{5, 5}}},
        Case{"EmptyStays", {}, 1.0, {}},
        // Closed: the chord runs from (0,0) to (0,1), the last point differing from the first. (2,0)
        // is farthest from it, then (2,1) splits the rest; the chord's end lies on its own chord, so
        // no split picks it and it goes.
        Case{"ClosedPathChordEndsBeforeTheRepeat",
             {{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}}, 0.01, {{0, 0}, {2, 0}, {2, 1}, {0, 0}}},
        Case{"ClosedPathDropsInnerRepeatsOfTheFirstPoint",
             {{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}, {0, 0}}, 0.01, {{0, 0}, {2, 0}, {2, 1}, {0, 0}}},
        Case{"AllPointsEqualKeepsTheEnds", {{1, 1}, {1, 1}, {1, 1}}, 0.01, {{1, 1}, {1, 1}}},
        Case{"FirstOfEquallyFarPointsSplits", {{0, 0}, {1, 1}, {2, 1}, {3, 0}}, 0.5, {{0, 0}, {1, 1}, {3, 0}}}),
    [](const ::testing::TestParamInfo<Case>& testInfo) { return testInfo.param.name; });

}  // namespace
}  // namespace engine::geometry
