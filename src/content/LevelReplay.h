#pragma once
#include <optional>
#include <string>
#include <vector>

#include "content/TapScript.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class Input;
}
namespace game {
class Nail;
class NailHole;
}  // namespace game

namespace content {

// The outcome of one played level.
struct LevelReport {
  bool entered = false;  // the board was built and the level entered
  bool won = false;
  std::optional<double> winTime;  // seconds after level entry
  int platesRemaining = 0;
  int platesCompleted = 0;
  int moves = 0;
  int collectedWood = 0;
  std::vector<engine::Vec2> nails;  // final world positions, in the description's order

  std::string ToJson() const;
};

// Plays taps on the board through the real pointer path: each tap is a press and, one frame later,
// a release at the tap's screen point, timed from the level's entry. Lives across scene loads.
class LevelReplay : public engine::Component {
 public:
  std::vector<Tap> taps;
  // Where the presses go; unset, the running application's input.
  engine::Input* input = nullptr;
  double timeLimit = 120;  // seconds after level entry

  // Won, or out of time (counted from entry, or from the start when the level never opens).
  bool Finished() const;
  LevelReport Report() const;
  // Unscaled time of the level's entry, once it happened.
  std::optional<double> enteredAt() const { return enteredAt_; }
  void OnLoadLevelComplete();
  void OnMakeMove(game::Nail* nail, game::NailHole* hole);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Input* CurrentInput() const;

  std::optional<double> enteredAt_;
  std::optional<double> wonAt_;
  double startedAt_ = 0;
  size_t next_ = 0;
  bool pressed_ = false;
  engine::Vec2 pressedAt_;
  int moves_ = 0;
};

}  // namespace content
