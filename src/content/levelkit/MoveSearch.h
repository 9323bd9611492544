#pragma once
#include <cstddef>
#include <optional>
#include <set>
#include <vector>

#include "content/levelkit/BoardModel.h"

namespace content {

// Finds a cheapest sequence of moves that clears the model's board (each move costs 1, risky ones
// more), over the states the model can foresee, each state visited once.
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

  // Every reachable state (up to the limit): the shortest win and the states that cannot lead to one.
  struct Analysis {
    std::optional<std::vector<BoardModel::Move>> shortest;
    size_t states = 0;
    size_t deadEnds = 0;
    bool exhaustive = false;
  };

  size_t maxStates = 2'000'000;
  // 0: breadth first, so the win found is a shortest one. Above 0: best first on moves made plus this
  // many times what is left (plates and the nails through them), which finds long wins on big boards
  // far sooner.
  double greed = 0;
  // The cost of a fall or swing that would meet something on its way, against 1 for a move: the win
  // found avoids such moves where it can.
  double riskCost = 0;
  std::set<Ban> bans;

  Result Solve(const BoardModel& model) const;
  Analysis Explore(const BoardModel& model) const;
};

}  // namespace content
