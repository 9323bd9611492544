/*
 * Runs a depth-first search whose step is a whole plate removed, not a single move. Solve gives
 * Search an empty path; Search asks TakeOff for a few ways to clear each plate still in play,
 * sorts them and recurses into the most promising first. The two share that path: moves are
 * appended before going deeper or looking up a ban and cut off again afterwards, so on success it
 * holds the full win. The counter and the limit flag are written straight into the result, which
 * therefore carries them even when no win is found.
 */
#include "content/levelkit/PlateOrderSearch.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace content {
namespace {

using Move = BoardModel::Move;
using State = BoardModel::State;

// TakeOff stops once a plate has this many ways out, so a state with 10 plates in play yields at
// most 40 children.
constexpr size_t ChildrenPerPlate = 4;

// At each step of a removal only this many nails, counted from the lowest, are tried as the next
// to move.
constexpr int NailChoices = 2;

// A state with the costly holes used on the way there.
struct Visit {
  State state;
  // Part of the key because the same position reached with fewer costly holes has more budget left
  // and may still lead to a win.
  BoardModel::HoleSet used;
  bool operator==(const Visit&) const = default;
};

struct VisitHash {
  size_t operator()(const Visit& v) const { return v.state.Hash() ^ (std::hash<BoardModel::HoleSet>()(v.used) * 31); }
};

// One way to remove a plate: the position after it, the moves from the parent state, and the
// figures Search ranks it by.
struct Child {
  State state;
  std::vector<Move> moves;
  BoardModel::HoleSet used;
  int gone = 0;
  int freeHoles = 0;
};

// Counts every plate out of play, so a removal that brings others down with it ranks higher.
int PlatesGone(const State& s) {
  return static_cast<int>(std::count_if(s.poses.begin(), s.poses.end(), [](const BoardModel::Pose& p) { return !p.InPlay(); }));
}

int FreeHoles(const BoardModel& model, const State& s) {
  int free = 0;
  for (size_t h = 0; h < model.holes.size(); ++h) free += model.HoleIsFree(static_cast<int>(h), s);
  return free;
}

// How much a nail parked in this hole would be in the way: nails above it in its column hold plates
// that will hang from there and fall down that column.
float InTheWay(const BoardModel& model, const State& s, int hole) {
  const engine::Vec2 at = model.holes[static_cast<size_t>(hole)].at;
  int above = 0;
  for (size_t p = 0; p < model.plates.size(); ++p) {
    if (!s.poses[p].InPlay()) continue;
    for (int n : model.NailsHolding(static_cast<int>(p), s)) {
      // Looked up through the state, since nails change holes during play. A nail reported for two
      // plates counts twice.
      const engine::Vec2 pin = model.holes[static_cast<size_t>(s.nailHole[static_cast<size_t>(n)])].at;
      if (std::abs(pin.x - at.x) < 0.4f && pin.y > at.y) ++above;
    }
  }
  // Each nail above weighs 100, so on boards with much smaller coordinates height only breaks
  // ties, in favour of the higher hole. Two nails above a hole at y = 1.5 give 198.5; none above
  // one at y = -2 gives 2.
  return static_cast<float>(above) * 100 - at.y;
}

class Planner {
 public:
  Planner(const BoardModel& model, const PlateOrderSearch& options, PlateOrderSearch::Result& result)
      : model_(model), options_(options), result_(result) {}

  // On true, path ends with the winning moves; on false it is as long as it was on entry. The win
  // is tested before the limit, so a win reached by the last permitted state still counts.
  bool Search(const State& state, const BoardModel::HoleSet& used, std::vector<Move>& path) {
    if (state.Won()) {
      result_.costlyUsed = CostOf(used);
      return true;
    }
    if (result_.statesSearched >= options_.maxStates) {
      result_.exhausted = true;
      return false;
    }
    if (!seen_.insert({state, used}).second) return false;
    std::vector<Child> children;
    for (size_t p = 0; p < model_.plates.size(); ++p) {
      if (!state.poses[p].InPlay()) continue;
      // Each plate fills its own list because TakeOff measures its limit by the size of the list
      // it is given.
      std::vector<Child> found;
      std::vector<Move> moves;
      TakeOff(static_cast<int>(p), state, used, moves, path, found);
      for (Child& child : found) children.push_back(std::move(child));
    }
    // Most plates gone first, then fewest moves, then most free holes. Ties keep plate order, so
    // the search order is repeatable.
    std::stable_sort(children.begin(), children.end(), [](const Child& a, const Child& b) {
      if (a.gone != b.gone) return a.gone > b.gone;
      if (a.moves.size() != b.moves.size()) return a.moves.size() < b.moves.size();
      return a.freeHoles > b.freeHoles;
    });
    for (const Child& child : children) {
      ++result_.statesSearched;
      const size_t mark = path.size();
      path.insert(path.end(), child.moves.begin(), child.moves.end());
      if (Search(child.state, child.used, path)) return true;
      path.resize(mark);
      // Once the limit is hit, every level unwinds without trying its remaining children.
      if (result_.exhausted) return false;
    }
    return false;
  }

 private:
  // Costly holes used, a hole and its partner counted once.
  int CostOf(const BoardModel::HoleSet& used) const {
    int cost = 0;
    for (size_t h = 0; h < model_.holes.size(); ++h) {
      if (!used.test(h)) continue;
      const int partner = h < options_.partner.size() ? options_.partner[h] : -1;
      if (partner >= 0 && static_cast<size_t>(partner) < h && used.test(static_cast<size_t>(partner))) continue;
      // A pair costs 2 as soon as either hole is used, and the second adds nothing. If 3 and 7 are
      // partners, using 3 alone costs 2, and using both still costs 2 because 7 is skipped above.
      // A hole without a partner costs 1.
      cost += partner >= 0 && static_cast<size_t>(partner) != h ? 2 : 1;
    }
    return cost;
  }

  // Moves the nails through the plate away one by one until it has left; every way found (up to a
  // few) becomes a child.
  void TakeOff(int plate, const State& state, const BoardModel::HoleSet& used, std::vector<Move>& moves,
               std::vector<Move>& path, std::vector<Child>& out) {
    if (out.size() >= ChildrenPerPlate) return;
    if (!state.poses[static_cast<size_t>(plate)].InPlay()) {
      if (!moves.empty()) out.push_back({state, moves, used, PlatesGone(state), FreeHoles(model_, state)});
      return;
    }
    std::vector<int> holding = model_.NailsToFree(plate, state);
    // The plate was checked first, so a removal of 7 moves is still accepted; a plate that remains
    // after 7 is given up.
    if (holding.empty() || moves.size() > 6) return;
    for (int n : holding) {
      if (model_.nails[static_cast<size_t>(n)].unremovable) return;
    }
    // The lowest nail first: the plate then hangs from the nail above and does not swing wide.
    std::sort(holding.begin(), holding.end(), [&](int a, int b) {
      return model_.holes[static_cast<size_t>(state.nailHole[static_cast<size_t>(a)])].at.y <
             model_.holes[static_cast<size_t>(state.nailHole[static_cast<size_t>(b)])].at.y;
    });
    const std::vector<Move> legal = model_.Moves(state, true);
    for (size_t k = 0; k < holding.size() && static_cast<int>(k) < NailChoices; ++k) {
      const int nail = holding[k];
      std::vector<int> holes;
      for (const Move& m : legal) {
        if (m.nail == nail) holes.push_back(m.hole);
      }
      std::sort(holes.begin(), holes.end(), [&](int a, int b) { return InTheWay(model_, state, a) < InTheWay(model_, state, b); });
      int tried = 0;
      for (int hole : holes) {
        // Only moves that Apply completes count as tried, so holes that are banned, over budget or
        // refused do not use up a choice.
        if (tried >= options_.holeChoices || out.size() >= ChildrenPerPlate) break;
        BoardModel::HoleSet nextUsed = used;
        if (static_cast<size_t>(hole) < options_.costly.size() && options_.costly[static_cast<size_t>(hole)]) {
          nextUsed.set(static_cast<size_t>(hole));
          // The cost is taken over the whole set, so the partner of a hole already paid for passes
          // even when the budget is spent.
          if (options_.budget >= 0 && CostOf(nextUsed) > options_.budget) continue;
        }
        const Move move{nail, hole};
        // A ban is keyed by all the moves since the start of the board, so those of this
        // unfinished removal are added for the lookup and then removed.
        path.insert(path.end(), moves.begin(), moves.end());
        const bool banned = options_.bans.count(MoveSearch::Ban{path, move}) > 0;
        path.resize(path.size() - moves.size());
        if (banned) continue;
        State next;
        if (model_.Apply(state, move, next) != BoardModel::Outcome::Done) continue;
        ++tried;
        moves.push_back(move);
        // The recursion asks again which nails hold the plate, as the move may have changed that.
        TakeOff(plate, next, nextUsed, moves, path, out);
        moves.pop_back();
      }
    }
  }

  // Held by reference: model, options and result must outlive the planner.
  const BoardModel& model_;
  const PlateOrderSearch& options_;
  PlateOrderSearch::Result& result_;
  std::unordered_set<Visit, VisitHash> seen_;
};

}  // namespace

PlateOrderSearch::Result PlateOrderSearch::Solve(const BoardModel& model) const {
  Result result;
  std::vector<Move> path;
  Planner planner(model, *this, result);
  if (planner.Search(model.start, {}, path)) result.moves = path;
  return result;
}

}  // namespace content
