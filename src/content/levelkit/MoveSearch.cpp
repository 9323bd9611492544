/*
 * Searches a board model's states by applying moves from its start and keeping one node for each
 * distinct state. Solve stops at the first win it generates, taking states breadth first or, with
 * a greed or risk cost, by lowest score, and leaving out banned moves. Explore ignores bans and
 * costs and maps the reachable states up to the limit, to find a shortest win and count the states
 * from which none can be reached. Both rebuild a path by following parent indices back to the
 * start.
 */
#include "content/levelkit/MoveSearch.h"

#include <algorithm>
#include <deque>
#include <queue>
#include <tuple>
#include <unordered_map>

namespace content {
namespace {

using Move = BoardModel::Move;

// Orders moves by nail first, then by hole.
std::tuple<int, int> Key(const Move& m) { return {m.nail, m.hole}; }

}  // namespace

bool MoveSearch::Ban::operator<(const Ban& other) const {
  // Shorter prefixes sort first, then the first differing move decides, and the banned move itself
  // comes last. The set of bans needs such a consistent order to find an entry.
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
  // Walks from the node to the start, whose parent is -1, so the moves come out last first and are
  // reversed.
  auto pathTo = [&nodes](int index) {
    std::vector<Move> moves;
    for (int i = index; nodes[static_cast<size_t>(i)].parent >= 0; i = nodes[static_cast<size_t>(i)].parent) {
      moves.push_back(nodes[static_cast<size_t>(i)].move);
    }
    std::reverse(moves.begin(), moves.end());
    return moves;
  };
  // A board already won yields an empty list of moves, which differs from leaving the moves unset
  // when no win is found.
  if (model.start.Won()) {
    result.moves = std::vector<Move>{};
    result.statesSearched = 1;
    return result;
  }
  auto platesLeft = [&model](const BoardModel::State& state) { return static_cast<double>(model.Remaining(state)); };
  std::vector<double> depth{0};
  using Entry = std::pair<double, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  std::deque<int> queue;
  const bool ordered = greed > 0 || riskCost > 0;
  auto push = [&](int index) {
    if (ordered) {
      // With a greed of 0.5, a node of depth 3 with 4 plates left scores 3 + 2 = 5. On equal
      // scores the lower index, the older node, goes first.
      open.push({depth[static_cast<size_t>(index)] + greed * platesLeft(nodes[static_cast<size_t>(index)].state), index});
    } else {
      queue.push_back(index);
    }
  };
  auto pop = [&] {
    int index;
    if (ordered) {
      index = open.top().second;
      open.pop();
    } else {
      index = queue.front();
      queue.pop_front();
    }
    return index;
  };
  push(0);
  while (ordered ? !open.empty() : !queue.empty()) {
    const int current = pop();
    ++result.statesSearched;
    // A copy, because adding nodes below can move the vector's storage and leave a reference
    // dangling.
    const BoardModel::State state = nodes[static_cast<size_t>(current)].state;
    // A ban holds for a move after one exact sequence, so the path is needed only when there are
    // bans.
    const std::vector<Move> prefix = bans.empty() ? std::vector<Move>{} : pathTo(current);
    for (const Move& move : model.Moves(state, greed > 0)) {
      if (!bans.empty() && bans.count(Ban{prefix, move})) continue;
      BoardModel::State next;
      int risks = 0;
      if (model.Apply(state, move, next, riskCost > 0 ? &risks : nullptr) != BoardModel::Outcome::Done) continue;
      const size_t hash = next.Hash();
      bool known = false;
      // Equal hashes only suggest a match; the full comparison decides whether the state is known.
      for (auto [it, end] = seen.equal_range(hash); it != end; ++it) {
        if (nodes[static_cast<size_t>(it->second)].state == next) {
          known = true;
          break;
        }
      }
      if (known) continue;
      nodes.push_back({std::move(next), current, move});
      // Each move costs 1 plus its risks: with a riskCost of 2, a move with 1 risk adds 3.
      depth.push_back(depth[static_cast<size_t>(current)] + 1 + riskCost * risks);
      const int index = static_cast<int>(nodes.size()) - 1;
      // Checked before the limit, so a win on the last permitted node still counts.
      if (nodes.back().state.Won()) {
        result.moves = pathTo(index);
        return result;
      }
      seen.emplace(hash, index);
      push(index);
      if (nodes.size() >= maxStates) {
        result.exhausted = true;
        return result;
      }
    }
  }
  return result;
}

MoveSearch::Analysis MoveSearch::Explore(const BoardModel& model) const {
  Analysis analysis;
  std::vector<BoardModel::State> states{model.start};
  std::vector<int> parent{-1};
  std::vector<Move> via{{}};
  std::vector<std::vector<int>> next{{}};
  std::unordered_multimap<size_t, int> seen{{model.start.Hash(), 0}};
  int firstWin = model.start.Won() ? 0 : -1;
  analysis.exhaustive = true;
  // The growing vector is its own queue: states are expanded in the order found, which is breadth
  // first.
  for (size_t current = 0; current < states.size(); ++current) {
    if (states[current].Won()) continue;
    // Checked between expansions, so the count may pass the limit by the successors of one state.
    if (states.size() >= maxStates) {
      analysis.exhaustive = false;
      break;
    }
    const BoardModel::State state = states[current];
    for (const Move& move : model.Moves(state)) {
      BoardModel::State after;
      if (model.Apply(state, move, after) != BoardModel::Outcome::Done) continue;
      const size_t hash = after.Hash();
      int found = -1;
      for (auto [it, end] = seen.equal_range(hash); it != end; ++it) {
        if (states[static_cast<size_t>(it->second)] == after) {
          found = it->second;
          break;
        }
      }
      if (found < 0) {
        found = static_cast<int>(states.size());
        const bool won = after.Won();
        states.push_back(std::move(after));
        parent.push_back(static_cast<int>(current));
        via.push_back(move);
        next.emplace_back();
        seen.emplace(hash, found);
        // Breadth-first order makes the first win found one with the fewest moves.
        if (won && firstWin < 0) firstWin = found;
      }
      // Recorded for known states too, since the backward walk needs each way into a state.
      next[current].push_back(found);
    }
  }
  analysis.states = states.size();
  if (firstWin >= 0) {
    std::vector<Move> moves;
    for (int i = firstWin; parent[static_cast<size_t>(i)] >= 0; i = parent[static_cast<size_t>(i)]) moves.push_back(via[static_cast<size_t>(i)]);
    std::reverse(moves.begin(), moves.end());
    analysis.shortest = moves;
  }
  // A state leads to a win when one of its successors does; walked backwards from the wins.
  std::vector<std::vector<int>> previous(states.size());
  for (size_t i = 0; i < states.size(); ++i) {
    for (int j : next[i]) previous[static_cast<size_t>(j)].push_back(static_cast<int>(i));
  }
  std::vector<bool> good(states.size(), false);
  std::deque<int> walk;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].Won()) {
      good[i] = true;
      walk.push_back(static_cast<int>(i));
    }
  }
  while (!walk.empty()) {
    const int i = walk.front();
    walk.pop_front();
    for (int j : previous[static_cast<size_t>(i)]) {
      if (!good[static_cast<size_t>(j)]) {
        good[static_cast<size_t>(j)] = true;
        walk.push_back(j);
      }
    }
  }
  // Counted only after a full search; states left unexpanded would otherwise pass for dead ends.
  if (analysis.exhaustive) analysis.deadEnds = static_cast<size_t>(std::count(good.begin(), good.end(), false));
  return analysis;
}

}  // namespace content
