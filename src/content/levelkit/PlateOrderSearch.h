#pragma once
#include <cstddef>
#include <optional>
#include <set>
#include <vector>

#include "content/levelkit/BoardModel.h"
#include "content/levelkit/MoveSearch.h"

namespace content {

// Finds a win on boards too big to search move by move: it takes plates off one at a time, moving the
// nails through a plate (the lowest first, so the plate hangs from its top nail rather than swinging
// wide) into the free holes least in the way, and backtracks over the order of the plates. The win is
// seldom the shortest, but it comes in thousands of states where a move-by-move search needs millions.
class PlateOrderSearch {
 public:
  struct Result {
    std::optional<std::vector<BoardModel::Move>> moves;
    size_t statesSearched = 0;  // plate removals tried
    bool exhausted = false;  // stopped at the limit
    int costlyUsed = 0;
  };

  size_t maxStates = 200'000;
  // How many holes a nail may try, best first, before the plate is given up in that state.
  int holeChoices = 3;
  std::set<MoveSearch::Ban> bans;
  // Holes that cost: at most `budget` of them may be used, a hole and its `partner` (-1 for none)
  // counting together. A level maker offers every spot and keeps only the holes the win used.
  std::vector<bool> costly;
  std::vector<int> partner;
  int budget = -1;  // below 0: no limit

  Result Solve(const BoardModel& model) const;
};

}  // namespace content
