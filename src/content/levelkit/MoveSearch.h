#pragma once
#include <cstddef>
#include <optional>
#include <set>
#include <vector>

#include "content/levelkit/BoardModel.h"

namespace content {

// Finds a shortest sequence of moves that clears the model's board: breadth first over the states
// the model can foresee, each state visited once.
class MoveSearch {
 public:
  struct Result {
    std::optional<std::vector<BoardModel::Move>> moves;  // absent: no win found
    size_t statesSearched = 0;
    bool exhausted = false;  // stopped at the state limit before the search was complete
  };
  // A move from a state (by the moves that lead there) that the real game refused.
  struct Ban {
    std::vector<BoardModel::Move> prefix;
    BoardModel::Move move;
    bool operator<(const Ban& other) const;
  };

  size_t maxStates = 2'000'000;
  std::set<Ban> bans;

  Result Solve(const BoardModel& model) const;
};

}  // namespace content
