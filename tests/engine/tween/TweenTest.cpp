/*
 * Drives tweens, sequences and delayed calls frame by frame and checks values, callbacks and
 * lifetime after each step. A tween is only set up when created; it captures its start value and
 * moves during later updates run by the TweenManager, which all tests share. Most tests use linear
 * easing, so the expected value is simply start plus the elapsed share of the distance. Callbacks
 * append to a list or raise a counter, which exposes their order and how often they ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// Frames of a quarter second keep every sum exact, so values can be compared exactly.
constexpr double Quarter = 0.25;

class TweenTest : public testing_support::EngineTest {
 protected:
  void Quarters(int n) {
    for (int i = 0; i < n; ++i) Frame(Quarter);
  }
  Tween ValueTween(float end, float duration) {
    // Both lambdas reach into the fixture, so the tween reads and writes the same field that the
    // test changes and compares.
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
  }
  std::function<void()> Note(std::string what) {
    // The text is captured by value because the callback runs long after this call has returned.
    return [this, what] { calls.push_back(what); };
  }

  float value = 0;
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(TweenTest, MoveStartsOnNextUpdateFromWhereTheTransformIsThen) {
  Transform* t = GameObject::Create("plate")->transform();
  Tween move = Tweens::DoMove(t, {5, 8, 0}, 1.0f).SetEase(Ease::Linear);
  t->SetPosition({1, 0, 0});  // after creation, before the first update: this is the start value
  EXPECT_EQ(t->position(), (Vec3{1, 0, 0}));

  Quarters(2);
  // Halfway from (1, 0, 0) to (5, 8, 0). A start captured at creation, at the origin, would give x
  // = 2.5 instead.
  EXPECT_EQ(t->position(), (Vec3{3, 4, 0}));
  EXPECT_TRUE(move.IsActive());
  EXPECT_FLOAT_EQ(move.Elapsed(), 0.5f);

  Quarters(2);
  EXPECT_EQ(t->position(), (Vec3{5, 8, 0}));
  EXPECT_TRUE(move.IsComplete());
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // The loop walks the enum's numeric values, so a curve placed outside the range from Linear to
  // InOutBounce would go untested.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const Ease ease = static_cast<Ease>(e);
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << "ease " << e;
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << "ease " << e;
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << "ease " << e << " past the end";
  }
}

TEST(EaseTest, MidpointsFollowTheNamedCurves) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InSine, 0.5f, 0.29289322f},  {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},     {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (const Case& c : cases) {
    // For example InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375. The Back and Elastic cases show
    // that a curve may leave the range 0 to 1 between its ends.
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
  }
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
  float scaled = 0;
  Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  // SetUpdate(true) puts this tween on unscaled time; the one above stays on scaled time and
  // serves as the control.
  ValueTween(1.0f, 1.0f).SetUpdate(true);
  Time::SetTimeScale(0);
  Quarters(2);
  EXPECT_EQ(value, 0.5f);
  EXPECT_EQ(scaled, 0.0f);
}

TEST_F(TweenTest, DelayWaitsBeforeStartingAndCapturing) {
  Tween tween = ValueTween(10, 1.0f).SetDelay(0.5f).OnStart(Note("start"));
  Quarters(1);
  value = 2;  // changed during the delay, so the tween starts from here
  EXPECT_TRUE(calls.empty());
  Quarters(1);
  EXPECT_EQ(value, 2.0f);
  EXPECT_EQ(calls, Calls{"start"}) << "starts the moment the delay is over";
  Quarters(1);
  // A quarter of the way from the captured 2 to 10: 2 + 8 * 0.25 = 4. The delay is not counted in
  // Elapsed.
  EXPECT_EQ(value, 4.0f);
  EXPECT_FLOAT_EQ(tween.Elapsed(), 0.25f);
}

TEST_F(TweenTest, LoopsHitTheirValuesAtLoopBoundaries) {
  struct Case {
    LoopType type;
    std::vector<float> expected;  // at 0.5, 1.0, 1.5, 2.0 and 3.0 seconds
  };
  // At an inner boundary the value already belongs to the next loop, so Restart shows 0 at 1.0
  // seconds, but the last boundary holds the end value. Yoyo ends on 10 because its third loop
  // runs forward again. Incremental starts each loop where the previous one ended.
  const Case cases[] = {
      {LoopType::Restart, {5, 0, 5, 0, 10}},
      {LoopType::Yoyo, {5, 10, 5, 0, 10}},
      {LoopType::Incremental, {5, 10, 15, 20, 30}},
  };
  for (const Case& c : cases) {
    // Each case starts with no tweens, before the counters captured by the last case's callbacks
    // go out of use.
    TweenManager::Reset();
    value = 0;
    int steps = 0, completes = 0;
    Tween tween = ValueTween(10, 1.0f)
                      .SetLoops(3, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
    std::vector<float> seen;
    for (int quarters : {2, 2, 2, 2, 4}) {
      Quarters(quarters);
      seen.push_back(value);
    }
    EXPECT_EQ(seen, c.expected) << "loop type " << static_cast<int>(c.type);
    // The last loop counts as a step too, alongside the single completion.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(tween.IsComplete());
  }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  int steps = 0;
  Tween tween = ValueTween(1, 1.0f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete(Note("complete"));
  // Forty quarters are ten seconds, hence ten one-second loops.
  Quarters(40);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsComplete());
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(value, 0.0f) << "ten yoyo loops end back at the start";
}

TEST_F(TweenTest, SequencePlaysItemsInOrderAndChainsStartValues) {
  Transform* t = GameObject::Create("plate")->transform();
  Tween first = Tweens::DoMoveX(t, 4, 1.0f).SetEase(Ease::Linear);
  Tween second = Tweens::DoMoveX(t, 0, 1.0f).SetEase(Ease::Linear).OnStart(Note("second starts"));
  // Timeline in seconds: the first move and the joined value run from 0 to 1, cb1 fires at 1, the
  // interval lasts until 1.5, cb2 fires there, and the second move runs from 1.5 to 2.5.
  Sequence seq = Tweens::Sequence()
                     .Append(first)
                     .Join(ValueTween(10, 1.0f))
                     .AppendCallback(Note("cb1"))
                     .AppendInterval(0.5f)
                     .AppendCallback(Note("cb2"))
                     .Append(second)
                     .OnComplete(Note("done"));
  EXPECT_EQ(TweenManager::ActiveCount(), 1u) << "nested tweens belong to the sequence";
  EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

  Quarters(2);
  EXPECT_EQ(t->position().x, 2.0f);
  EXPECT_EQ(value, 5.0f);
  EXPECT_TRUE(calls.empty());
  Quarters(2);
  EXPECT_EQ(t->position().x, 4.0f);
  EXPECT_EQ(calls, Calls{"cb1"});
  Quarters(2);
  // Both fall at 1.5 seconds, and the order of appending decides which comes first.
  EXPECT_EQ(calls, (Calls{"cb1", "cb2", "second starts"}));
  Quarters(2);
  // At 2.0 seconds the second move is halfway from 4 to 0. Had it captured its start when created,
  // at x = 0, it would not move at all.
  EXPECT_EQ(t->position().x, 2.0f) << "the second move starts where the first one ended";
  Quarters(2);
  EXPECT_EQ(t->position().x, 0.0f);
  EXPECT_EQ(calls, (Calls{"cb1", "cb2", "second starts", "done"}));
  EXPECT_TRUE(seq.IsComplete());
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(first.IsActive());
}

TEST_F(TweenTest, YoyoSequencePlaysBackwardsWithoutRepeatingCallbacks) {
  Transform* t = GameObject::Create("plate")->transform();
  int passes = 0;
  Sequence seq = Tweens::Sequence()
                     .Append(Tweens::DoMoveX(t, 4, 1.0f).SetEase(Ease::Linear))
                     .AppendCallback([&] { ++passes; })
                     .SetLoops(2, LoopType::Yoyo);
  Quarters(4);
  EXPECT_EQ(t->position().x, 4.0f);
  EXPECT_EQ(passes, 1);
  Quarters(1);
  // The second loop has run backwards for a quarter second, from 4 to 3.
  EXPECT_EQ(t->position().x, 3.0f);
  Quarters(3);
  EXPECT_EQ(t->position().x, 0.0f);
  // The callback sits at the turning point, yet the backward pass does not fire it again.
  EXPECT_EQ(passes, 1);
  EXPECT_TRUE(seq.IsComplete());
}

TEST_F(TweenTest, RestartSequenceReplaysFromTheStartAndFiresCallbacksEachLoop) {
  Transform* t = GameObject::Create("plate")->transform();
  int passes = 0;
  Tweens::Sequence()
      .Append(Tweens::DoMoveX(t, 4, 1.0f).SetEase(Ease::Linear))
      .InsertCallback(0.5f, [&] { ++passes; })
      .SetLoops(2, LoopType::Restart);
  Quarters(5);
  // At 1.25 seconds the second loop is a quarter in, measured from x = 0 again, and its callback
  // at 0.5 is still ahead.
  EXPECT_EQ(t->position().x, 1.0f);
  EXPECT_EQ(passes, 1);
  Quarters(2);
  EXPECT_EQ(t->position().x, 3.0f);
  EXPECT_EQ(passes, 2);
}

TEST_F(TweenTest, KillByTargetAndKillCompleting) {
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b")->transform();
  Tweens::DoMove(a, {1, 1, 0}, 1.0f);
  Tweens::DoScale(a, 2.0f, 1.0f);
  Tween onB = Tweens::DoMove(b, {1, 1, 0}, 1.0f);
  Quarters(1);
  // The transform is the target of both the move and the scale, so one call ends the two and
  // leaves the tween on b.
  EXPECT_EQ(TweenManager::Kill(a), 2);
  EXPECT_EQ(TweenManager::ActiveCount(), 1u);
  EXPECT_TRUE(onB.IsActive());

  Tween tween = ValueTween(10, 1.0f).OnComplete(Note("complete")).OnKill(Note("kill"));
  Quarters(2);
  // Passing true jumps to the end value and fires the completion before the kill callback; the
  // tween is only halfway at this point.
  tween.Kill(true);
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(calls, (Calls{"complete", "kill"}));
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsActive());

  // Everything on a killed tween is a no-op.
  tween.SetEase(Ease::InBack).SetLoops(3).OnKill(Note("again"));
  tween.Kill();
  tween.Play();
  tween.Complete();
  // Neither the new kill callback nor the second Complete may add a call.
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(tween.Duration(), 0.0f);
}

TEST_F(TweenTest, LinkedAndTargetedTweensDieWithTheirObjects) {
  GameObject* holder = GameObject::Create("holder");
  Tween linked = ValueTween(10, 1.0f).SetLink(holder).OnKill(Note("linked killed"));
  GameObject* plate = GameObject::Create("plate");
  Tween move = Tweens::DoMove(plate->transform(), {3, 3, 0}, 1.0f);
  Quarters(1);

  Object::Destroy(holder);  // gone at the end of the next frame, after its tween phase
  Object::DestroyImmediate(plate);
  Quarters(1);  // ASan reports it if the move touches the freed transform
  EXPECT_FALSE(move.IsActive());
  // Losing the target ends a tween without counting it as completed.
  EXPECT_FALSE(move.IsComplete());
  // The holder still exists during this frame's tween phase, so the linked tween moves once more,
  // to 5.
  EXPECT_TRUE(linked.IsActive());
  EXPECT_EQ(value, 5.0f);

  Quarters(1);
  EXPECT_FALSE(linked.IsActive());
  EXPECT_EQ(calls, Calls{"linked killed"});
  // The link is checked before the value is written, otherwise this frame would have brought it to
  // 7.5.
  EXPECT_EQ(value, 5.0f);
  EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenTest, SequenceOutlivesADestroyedTransformOfOneChild) {
  GameObject* plate = GameObject::Create("plate");
  Sequence seq = Tweens::Sequence()
                     .Append(Tweens::DoMove(plate->transform(), {3, 3, 0}, 1.0f))
                     .Join(ValueTween(10, 1.0f));
  Quarters(1);
  Object::DestroyImmediate(plate);
  // The child whose transform is gone must not stop the sequence: the joined value still runs its
  // full second and the sequence completes.
  Quarters(3);
  EXPECT_EQ(value, 10.0f);
  EXPECT_TRUE(seq.IsComplete());
}

TEST_F(TweenTest, DelayedCallsFireOnceOnTheirFrame) {
  int scaled = 0, unscaled = 0;
  Tweens::DelayedCall(0.5f, [&] { ++scaled; });
  Tweens::DelayedCall(0.5f, [&] { ++unscaled; }, true);
  Frame(Quarter);
  // This brings the time to 0.375 seconds, short of the half second; the next frame lands exactly
  // on it.
  Frame(Quarter - 0.125);
  EXPECT_EQ(scaled + unscaled, 0);
  Frame(0.125);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(unscaled, 1);
  Quarters(4);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(unscaled, 1);

  Tweens::DelayedCall(0.5f, [&] { ++scaled; });
  Tween real = Tweens::DelayedCall(0.5f, [&] { ++unscaled; }, true);
  Time::SetTimeScale(0);
  Quarters(2);
  EXPECT_EQ(scaled, 1) << "scaled time is stopped";
  // The unscaled count was 1 before, so the new call brings it to 2 although scaled time stands
  // still.
  EXPECT_EQ(unscaled, 2);
  EXPECT_TRUE(real.IsComplete());
}

TEST_F(TweenTest, IntAndVectorTweens) {
  int count = 0;
  Vec2 size{0, 0};
  Tweens::To([&] { return count; }, [&](int v) { count = v; }, 10, 1.0f).SetEase(Ease::Linear);
  Tweens::To([&] { return size; }, [&](Vec2 v) { size = v; }, Vec2{4, 2}, 1.0f).SetEase(Ease::Linear);
  Quarters(1);
  EXPECT_EQ(count, 3) << "2.5 rounds to 3";
  EXPECT_EQ(size, (Vec2{1, 0.5f}));
}

// A tween made inside a completion callback must not also be advanced by the update that is
// running.
TEST_F(TweenTest, TweensMadeDuringAnUpdateStartOnTheNext) {
  Tween later;
  ValueTween(1, 0.25f).OnComplete([&] { later = ValueTween(0, 1.0f); });
  Quarters(1);
  EXPECT_EQ(value, 1.0f);
  EXPECT_TRUE(later.IsActive());
  Quarters(1);
  // The new tween captured 1 as its start and has covered a quarter of the way to 0. Had it run in
  // the frame that made it, the value would be 0.5 here.
  EXPECT_EQ(value, 0.75f);
}

}  // namespace
}  // namespace engine
