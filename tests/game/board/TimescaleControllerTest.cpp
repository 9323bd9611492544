#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "game/board/BoardTest.h"
#include "game/board/TimescaleController.h"

namespace game {
namespace {

class TimescaleControllerTest : public testing_support::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    engine::Physics2D::SetAutoSimulation(false);
    scale = engine::GameObject::Create("TimescaleController")->AddComponent<TimescaleController>();
  }
  void TearDown() override {
    engine::Physics2D::SetAutoSimulation(true);
    BoardTest::TearDown();
  }
  TimescaleController* scale = nullptr;
};

// Stepped by hand, physics runs at one and a half times the frame's time, in fixed steps of 0.02 s;
// a long frame takes a few steps and drops the rest instead of owing it to the frames after it.
TEST_F(TimescaleControllerTest, StepsAtOneAndAHalfTimesRealSpeedAndCapsALongFrame) {
  const float step = engine::Time::FixedDeltaTime();
  const struct {
    float frame;
    int steps;
  } frames[] = {{0.01f, 0},  // 0.015 owed
                {0.01f, 1},  // 0.03
                {0.03f, 2},  // 0.055
                {1.0f / 3, TimescaleController::MaxStepsPerFrame},  // 0.515: 25 steps owed
                {0.001f, 0}};
  for (const auto& f : frames) {
    EXPECT_EQ(scale->StepPhysics(f.frame), f.steps) << f.frame;
    EXPECT_GE(scale->timer, 0);
    EXPECT_LT(scale->timer, step);
  }
}

TEST_F(TimescaleControllerTest, ASecondOfFramesStepsTheWorldOneAndAHalfSeconds) {
  auto* body = Make<engine::CircleCollider2D>("falling", {0, 0}, 0, true)->GetComponent<engine::Rigidbody2D>();
  body->SetGravityScale(1);
  const float perStep = engine::Physics2D::gravity().y * engine::Time::FixedDeltaTime();
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR(body->velocity().y / perStep, 75, 1);
  EXPECT_FALSE(scale->updatePhysic);

  // While the engine steps physics itself, the controller adds nothing: 1x.
  engine::Physics2D::SetAutoSimulation(true);
  const float before = body->velocity().y;
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR((body->velocity().y - before) / perStep, 50, 1);
}

}  // namespace
}  // namespace game
