#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "content/TapScript.h"
#include "content/levelkit/BoardModel.h"

namespace content {

// Proves a level beatable: the board model proposes a win it can foresee (the cheapest on a board small
// enough to search, else one taken plate by plate in the strict model), the real game plays it move by
// move, and a move whose outcome differs from the model's is banned before the next search. The taps
// written are the ones the real game was played with.
class LevelSolver {
 public:
  struct Result {
    bool solved = false;
    std::vector<BoardModel::Move> moves;
    std::vector<Tap> taps;
    size_t statesSearched = 0;  // over every search
    int searches = 0;
    std::string message;  // why it failed
    std::vector<std::string> refused;  // each play the game refused, and how
  };

  size_t maxStates = 2'000'000;
  int maxSearches = 12;
  // Pauses of the played taps: lifting, then screwing in; then the board comes to rest.
  double liftPause = 0.25;
  double settleSeconds = 8;

  Result Solve(const std::string& storedBytes) const;
  // Plays moves in the real game and reports the taps; false at the first move whose outcome the model
  // did not foresee, with `failedAt` its index.
  bool Play(const std::string& storedBytes, const BoardModel& model, const std::vector<BoardModel::Move>& moves,
            std::vector<Tap>& taps, size_t& failedAt, std::string* error) const;

  // The paces a player keeps: a tap 0.4 s to 3 s after the one before, a little off the centre of
  // the nail or hole. Before screwing a nail in, a player waits until the hole is open.
  struct Pace {
    double gap = 0.4;
    engine::Vec2 offset;
  };
  static std::vector<Pace> HumanPaces();
  // Plays a win's taps (lift, screw in, in turn) at that pace; true when the level is won. On a timed
  // level `timeLeft` gets the seconds its clock had left when the board was won (below 0: it ran out
  // first, and the level was won only after); on a level with no clock, infinity.
  bool PlaysAtPace(const std::string& storedBytes, const std::vector<Tap>& taps, const Pace& pace, std::string* error,
                   float* timeLeft = nullptr) const;
  // At every human pace; the first that fails is named.
  bool PlaysAtHumanPace(const std::string& storedBytes, const std::vector<Tap>& taps, std::string* error) const;
};

}  // namespace content
