/*
 * Finds a winning list of moves for a level and proves it by playing it in the real game. Solve
 * reads a BoardModel from a settled sandbox, searches that model for a win and hands the moves to
 * Play, which steps model and game side by side. Where the two part ways, the move is banned after
 * the moves that led to it, and the search runs again. The pace checks then replay finished taps
 * at other speeds and off centre, without the model. Every playthrough loads its own sandbox, and
 * two must not be alive at once.
 */
#include "content/levelkit/LevelSolver.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <set>

#include "content/levelkit/LevelSandbox.h"
#include "content/levelkit/MoveSearch.h"
#include "content/levelkit/PlateOrderSearch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/board/NailHole.h"
#include "game/board/Plate.h"
#include "game/board/PlateGameController.h"
#include "game/board/TimeModeControl.h"

namespace content {
namespace {

constexpr size_t ShortestSearchStates = 150'000;
// While the board is not treated as big, searches 1 to 4 use the lenient model, 5 and 6 the strict
// one, and from 7 on the plate-by-plate search takes over.
constexpr int LenientSearches = 4, StrictSearches = 2;
constexpr size_t PlateOrderStates = 200'000;
// A fall or swing that meets something on its way costs as much as this many moves.
constexpr double RiskCost = 4;

// Labels rather than pointers, so the game's plates can be compared with the model's; plates
// sharing a label count once.
std::set<std::string> PlatesInPlay(const LevelSandbox& sandbox) {
  std::set<std::string> names;
  if (const game::PlateGameController* board = sandbox.Board()) {
    for (const auto& plate : board->plates) {
      if (plate) names.insert(BoardModel::LabelOf(*plate));
    }
  }
  return names;
}

std::set<std::string> PlatesInPlay(const BoardModel& model, const BoardModel::State& state) {
  std::set<std::string> names;
  for (size_t p = 0; p < model.plates.size(); ++p) {
    if (state.poses[p].InPlay()) names.insert(model.plates[p].name);
  }
  return names;
}

// What the level's clock read when the board was won or the play ended; none for a level with no clock.
float TimeLeft(const LevelSandbox& sandbox) {
  game::PlateGameController* board = sandbox.Board();
  const game::TimeModeControl* timer = board ? board->GetComponent<game::TimeModeControl>() : nullptr;
  // Infinity lets a level without a clock pass any comparison against a minimum of time left.
  if (!timer || timer->levelTimeLimit <= 0) return std::numeric_limits<float>::infinity();
  return timer->counter;
}

}  // namespace

// On failure `failedAt` tells Solve what to do: an index below the number of moves names the move
// to ban, while the full count means no single move is to blame, as when loading fails or the
// board ends unwon. `taps` gets two entries per move, the nail and then its hole, and after a
// failure holds just those made so far.
bool LevelSolver::Play(const std::string& storedBytes, const BoardModel& model, const std::vector<BoardModel::Move>& moves,
                       std::vector<Tap>& taps, size_t& failedAt, std::string* error) const {
  taps.clear();
  failedAt = moves.size();
  LevelSandbox sandbox;
  if (!sandbox.Load(storedBytes, error)) return false;
  sandbox.Settle(settleSeconds);
  BoardModel::State state = model.start;
  for (size_t i = 0; i < moves.size(); ++i) {
    const BoardModel::Move& move = moves[i];
    BoardModel::State next;
    if (model.Apply(state, move, next) != BoardModel::Outcome::Done) {
      failedAt = i;
      if (error) *error = "the model refuses move " + std::to_string(i + 1);
      return false;
    }
    // Taken from the state before the move, since the player has to tap the nail where it still
    // sits.
    const engine::Vec2 from = model.holes[static_cast<size_t>(state.nailHole[static_cast<size_t>(move.nail)])].at;
    const engine::Vec2 to = model.holes[static_cast<size_t>(move.hole)].at;
    taps.push_back({sandbox.SinceEntry(), from});
    sandbox.Tap(from);
    sandbox.Run(liftPause);
    taps.push_back({sandbox.SinceEntry(), to});
    sandbox.Tap(to);
    sandbox.Settle(settleSeconds);
    state = next;
    const auto moved = sandbox.Board() ? sandbox.Board()->nailHolder : engine::Handle<engine::GameObject>{};
    bool nailWhereExpected = false;
    // The model's nail number doubles as the child index under the nail holder, so both must keep
    // the same order.
    if (moved && static_cast<size_t>(move.nail) < moved->children().size()) {
      const engine::Vec2 at = moved->children()[static_cast<size_t>(move.nail)]->transform()->position().xy();
      nailWhereExpected = engine::Vec2::Distance(at, to) < 0.05f;
    }
    // Plates are compared after every move, not just at the end, so a difference is pinned on the
    // move that caused it.
    const std::set<std::string> real = PlatesInPlay(sandbox), foreseen = PlatesInPlay(model, state);
    if (!nailWhereExpected || real != foreseen) {
      failedAt = i;
      if (error) {
        std::string differ;
        for (const std::string& name : real) {
          if (!foreseen.count(name)) differ += " " + name + " stayed;";
        }
        for (const std::string& name : foreseen) {
          if (!real.count(name)) differ += " " + name + " left;";
        }
        *error = "move " + std::to_string(i + 1) + " did not play out as foreseen:" +
                 (nailWhereExpected ? differ : std::string(" the nail did not go into its hole"));
      }
      return false;
    }
  }
  if (!sandbox.Won()) {
    if (error) *error = "every move played out as foreseen, yet the level was not won";
    return false;
  }
  return true;
}

std::vector<LevelSolver::Pace> LevelSolver::HumanPaces() {
  // Quick and slow, each off the centre another way (a nail's collider is 0.44 across its centre).
  return {{0.4, {0.15f, -0.12f}}, {3.0, {-0.12f, 0.15f}}, {1.2, {0.0f, -0.18f}}};
}

// Only the final win counts here, not whether each move goes as planned. `timeLeft` is filled in
// for a lost game too, but not when loading fails.
bool LevelSolver::PlaysAtPace(const std::string& storedBytes, const std::vector<Tap>& taps, const Pace& pace, std::string* error,
                              float* timeLeft) const {
  constexpr double HoleWait = 6;  // a player waits this long at most for a hole to open
  constexpr float PassingSpeed = 0.1f, PassingDistance = 0.8f;
  LevelSandbox sandbox;
  if (!sandbox.Load(storedBytes, error)) return false;
  sandbox.Run(pace.gap);
  for (size_t i = 0; i < taps.size(); ++i) {
    // Taps alternate as Play recorded them: index 0 lifts a nail, index 1 puts it into a hole, and
    // so on.
    const bool screwIn = i % 2 == 1;
    if (screwIn) {
      const game::PlateGameController* board = sandbox.Board();
      game::NailHole* target = nullptr;
      for (const auto& hole : board ? board->nailHoles : std::vector<engine::Handle<game::NailHole>>{}) {
        if (hole && hole->gameObject()->activeInHierarchy() &&
            engine::Vec2::Distance(hole->transform()->position().xy(), taps[i].world) < 0.05f) {
          target = hole.Get();
        }
      }
      // Open, and no plate still on its way across it: a player lets a falling plate pass first.
      auto open = [&] {
        if (!target->CanPlace()) return false;
        for (const auto& plate : board->plates) {
          const engine::Rigidbody2D* body = plate ? plate->mBody.Get() : nullptr;
          // Plates slower than this do not hold up the tap, so one barely swaying near the hole
          // cannot use up the whole wait.
          if (!body || !plate->plateCollider || body->velocity().Length() < PassingSpeed) continue;
          const engine::Vec2 near = plate->plateCollider->ClosestPoint(taps[i].world);
          if (engine::Vec2::Distance(near, taps[i].world) < PassingDistance) return false;
        }
        return true;
      };
      // Looks again after each frame. When the wait runs out, or no hole is found at that point,
      // the tap is made anyway and the outcome decides.
      for (double waited = 0; target && !open() && waited < HoleWait; waited += LevelSandbox::FrameLength) {
        sandbox.Run(LevelSandbox::FrameLength);
      }
    }
    // The offset shifts just the finger; the hole above was looked up by the exact point.
    sandbox.Tap(taps[i].world + pace.offset);
    sandbox.Run(pace.gap);
    if (sandbox.Won()) break;
  }
  sandbox.Settle(settleSeconds);
  if (timeLeft) *timeLeft = TimeLeft(sandbox);
  if (sandbox.Won()) return true;
  if (error) {
    const LevelReport report = sandbox.Report();
    char text[160];
    std::snprintf(text, sizeof text, "not won at a tap every %.1f s, %.2f off the centre: %d plates left after %d moves", pace.gap,
                  engine::Vec2::Distance(pace.offset, {}), report.platesRemaining, report.moves);
    *error = text;
  }
  return false;
}

bool LevelSolver::PlaysAtHumanPace(const std::string& storedBytes, const std::vector<Tap>& taps, std::string* error) const {
  // Stops at the first pace that fails, leaving that pace's reason in `error`.
  for (const Pace& pace : HumanPaces()) {
    if (!PlaysAtPace(storedBytes, taps, pace, error)) return false;
  }
  return true;
}

// Each round is one search and at most one playthrough. `taps` and `message` may hold leftovers of
// a refused round, so `taps` is a win only when `solved` is set.
LevelSolver::Result LevelSolver::Solve(const std::string& storedBytes) const {
  Result result;
  std::optional<BoardModel> model;
  {
    // Kept in its own block so this sandbox is gone before Play creates the next; its destructor
    // resets the shared engine and would wreck a later one.
    LevelSandbox sandbox;
    if (!sandbox.Load(storedBytes, &result.message)) return result;
    sandbox.Settle(settleSeconds);
    model = BoardModel::FromSandbox(sandbox, &result.message);
    if (!model) return result;
  }
  MoveSearch search;
  // A cheapest-first search finds a short win; a board too big for that is taken apart plate by
  // plate instead.
  search.maxStates = std::min(maxStates, ShortestSearchStates);
  search.riskCost = RiskCost;
  PlateOrderSearch byPlates;
  byPlates.maxStates = PlateOrderStates;
  bool big = false;
  for (; result.searches < maxSearches;) {
    ++result.searches;
    // First the model that lets plates slide off what they meet; when the game keeps disagreeing with
    // it, the stricter model that avoids every move where a plate would meet a nail or a plate.
    if (!big && result.searches == LenientSearches + 1) {
      // Bans gathered under the lenient model are dropped, as the strict one judges the same moves
      // differently.
      model->foreseeCollisions = true;
      search.bans.clear();
    }
    // Still refused: the strict plan plate by plate, whose plates hang straight before they fall.
    if (!big && result.searches == LenientSearches + StrictSearches + 1) big = true;
    std::vector<BoardModel::Move> moves;
    if (!big) {
      const MoveSearch::Result found = search.Solve(*model);
      result.statesSearched += found.statesSearched;
      if (found.moves) {
        moves = *found.moves;
      } else if (found.exhausted) {
        // On a big board the strict model comes first: its wins seldom surprise the game.
        big = true;
        model->foreseeCollisions = true;
      } else {
        result.message = "no sequence of moves clears this board";
        return result;
      }
    }
    if (big) {
      const PlateOrderSearch::Result found = byPlates.Solve(*model);
      result.statesSearched += found.statesSearched;
      if (!found.moves) {
        // The strict model may rule out every win, so the lenient one gets a turn with no bans.
        // This happens once at most, because nothing turns the strict model back on for a big
        // board; a second failure ends the solve.
        if (model->foreseeCollisions) {
          model->foreseeCollisions = false;
          byPlates.bans.clear();
          continue;
        }
        result.message = "no win found plate by plate within " + std::to_string(byPlates.maxStates) + " removals";
        return result;
      }
      moves = *found.moves;
    }
    size_t failedAt = 0;
    std::string why;
    if (Play(storedBytes, *model, moves, result.taps, failedAt, &why)) {
      result.solved = true;
      result.moves = moves;
      return result;
    }
    // No move to ban, so another search would return the same plan.
    if (failedAt >= moves.size()) {
      result.message = why;
      return result;
    }
    // The ban covers the move after exactly these moves. If A, B, C fails at B, then B is recorded
    // as banned after A, while starting with B stays open.
    const std::vector<BoardModel::Move> prefix(moves.begin(), moves.begin() + static_cast<long>(failedAt));
    (big ? byPlates.bans : search.bans).insert({prefix, moves[failedAt]});
    result.message = why;
    result.refused.push_back(std::string(model->foreseeCollisions ? "strict: " : "lenient: ") + why);
  }
  // Carries the last refusal along, so the caller sees why the final plan failed.
  result.message = "gave up after " + std::to_string(result.searches) + " searches: " + result.message;
  return result;
}

}  // namespace content
