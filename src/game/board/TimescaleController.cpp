#include "game/board/TimescaleController.h"

#include <cmath>

#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"

namespace game {

void TimescaleController::Update() {
  if (IsDuplicate() || engine::Physics2D::autoSimulation()) return;
  StepPhysics(engine::Time::DeltaTime());
}

int TimescaleController::StepPhysics(float frameSeconds) {
  const float step = engine::Time::FixedDeltaTime();
  if (step <= 0) return 0;
  timer += frameSeconds * gameplayTimeScale;
  int steps = 0;
  while (timer >= step && steps < MaxStepsPerFrame) {
    timer -= step;
    engine::Physics2D::Simulate(step);
    ++steps;
  }
  // What is still owed after the cap is dropped; only the part of a step carries over.
  if (timer >= step) timer = std::fmod(timer, step);
  return steps;
}

}  // namespace game
