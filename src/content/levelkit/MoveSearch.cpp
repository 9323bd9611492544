#include "content/levelkit/MoveSearch.h"

#include <algorithm>
#include <deque>
#include <tuple>
#include <unordered_map>

namespace content {
namespace {

using Move = BoardModel::Move;

std::tuple<int, int> Key(const Move& m) { return {m.nail, m.hole}; }

}  // namespace

bool MoveSearch::Ban::operator<(const Ban& other) const {
  if (prefix.size() != other.prefix.size()) return prefix.size() < other.prefix.size();
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (!(prefix[i] == other.prefix[i])) return Key(prefix[i]) < Key(other.prefix[i]);
  }
  return Key(move) < Key(other.move);
}

MoveSearch::Result MoveSearch::Solve(const BoardModel& model) const {
  struct Node {
    BoardModel::State state;
    int parent;
    Move move;
  };
  Result result;
  std::vector<Node> nodes{{model.start, -1, {}}};
  std::unordered_multimap<size_t, int> seen{{model.start.Hash(), 0}};
  auto pathTo = [&nodes](int index) {
    std::vector<Move> moves;
    for (int i = index; nodes[static_cast<size_t>(i)].parent >= 0; i = nodes[static_cast<size_t>(i)].parent) {
      moves.push_back(nodes[static_cast<size_t>(i)].move);
    }
    std::reverse(moves.begin(), moves.end());
    return moves;
  };
  if (model.start.Won()) {
    result.moves = std::vector<Move>{};
    result.statesSearched = 1;
    return result;
  }
  std::deque<int> queue{0};
  while (!queue.empty()) {
    const int current = queue.front();
    queue.pop_front();
    ++result.statesSearched;
    const BoardModel::State state = nodes[static_cast<size_t>(current)].state;
    const std::vector<Move> prefix = bans.empty() ? std::vector<Move>{} : pathTo(current);
    for (const Move& move : model.Moves(state)) {
      if (!bans.empty() && bans.count(Ban{prefix, move})) continue;
      BoardModel::State next;
      if (model.Apply(state, move, next) != BoardModel::Outcome::Done) continue;
      const size_t hash = next.Hash();
      bool known = false;
      for (auto [it, end] = seen.equal_range(hash); it != end; ++it) {
        if (nodes[static_cast<size_t>(it->second)].state == next) {
          known = true;
          break;
        }
      }
      if (known) continue;
      nodes.push_back({std::move(next), current, move});
      const int index = static_cast<int>(nodes.size()) - 1;
      if (nodes.back().state.Won()) {
        result.moves = pathTo(index);
        return result;
      }
      seen.emplace(hash, index);
      queue.push_back(index);
      if (nodes.size() >= maxStates) {
        result.exhausted = true;
        return result;
      }
    }
  }
  return result;
}

}  // namespace content
