/*
 * Runs a coroutine that awaits a tween and checks when it resumes and where the object then
 * stands. Both ways for a tween to end, running out and being killed, must release the waiting
 * routine.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Wait.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// Moves its object, waits for the move to end, then notes when it woke and where it stood.
class Mover : public Component {
 public:
  double wokeAt = -1;
  Vec3 positionOnWake{};
  bool killFirst = false;

  Routine MoveThenNote() {
    Tween t = Tweens::DoMove(transform(), {4, 0, 0}, 0.5f).SetEase(Ease::Linear);
    // The kill comes before the await, so the routine waits on a tween that has already ended and
    // must not hang.
    if (killFirst) t.Kill();
    co_await t.WaitForCompletion();
    wokeAt = Time::TimeSinceStartup();
    positionOnWake = transform()->position();
  }
};

class TweenAwaitTest : public testing_support::EngineTest {};

TEST_F(TweenAwaitTest, RoutineResumesOnceTheTweenEnds) {
  auto* mover = GameObject::Create("m")->AddComponent<Mover>();
  mover->StartCoroutine(mover->MoveThenNote());
  Advance(0.45);
  // The initial -1 stands for not yet woken; at 0.45 seconds the half-second move is still
  // running.
  EXPECT_LT(mover->wokeAt, 0);
  Advance(0.2);
  EXPECT_GE(mover->wokeAt, 0.5);
  EXPECT_LT(mover->wokeAt, 0.55);
  EXPECT_FLOAT_EQ(mover->positionOnWake.x, 4);
}

TEST_F(TweenAwaitTest, AKilledTweenAlsoEndsTheWait) {
  auto* mover = GameObject::Create("m")->AddComponent<Mover>();
  mover->killFirst = true;
  mover->StartCoroutine(mover->MoveThenNote());
  Advance(0.05);
  EXPECT_GE(mover->wokeAt, 0);
  // Killed without completing, the move never reaches its end value of 4.
  EXPECT_FLOAT_EQ(mover->positionOnWake.x, 0);
}

}  // namespace
}  // namespace engine
