#pragma once
#include "game/common/Singleton.h"

namespace game {

// Runs the board's physics faster than real time when the game steps physics itself: fixed steps at
// gameplayTimeScale times the frame's time. While the engine steps physics on its own it only keeps
// the flag of whether a level is being played. A long frame owes many steps; at most
// MaxStepsPerFrame are taken and the rest is dropped, so one slow frame never makes the next slower.
class TimescaleController : public Singleton<TimescaleController> {
 public:
  static constexpr int MaxStepsPerFrame = 4;

  float gameplayTimeScale = 1.5f;
  float normalTimeScale = 1;
  float timer = 0;  // physics time owed, in seconds
  bool updatePhysic = false;

  // The board has entered its level.
  void SetTimeScaleGameplay() { updatePhysic = true; }
  // The board is gone or its level won.
  void SetTimeScaleNomral() { updatePhysic = false; }

  // One frame's share of manual steps; the number of steps taken.
  int StepPhysics(float frameSeconds);

 protected:
  void Update() override;
};

}  // namespace game
