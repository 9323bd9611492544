/*
 * Runs rigid bodies through fixed steps and compares them with motion worked out by hand. Data
 * flows both ways: a step writes the body's pose to its transform, and a transform moved by code
 * is taken over by the body on the next step. The later tests cover which body a collider belongs
 * to, including colliders on child objects, and what stays in the world when bodies, colliders or
 * the world itself are taken away. The expected numbers rest on a step of 0.02 s and gravity of
 * 9.81, so changing either breaks them.
 */
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/time/Time.h"
#include "support/PhysicsTest.h"

namespace {

using namespace engine;
using testing_support::PhysicsTest;

using Rigidbody2DTest = PhysicsTest;

TEST_F(Rigidbody2DTest, FallsLikeFreeFallOnTheFixedSteps) {
  auto* box = Make<BoxCollider2D>("box", {0, 10}, 0, true);
  auto* rb = box->attachedRigidbody();
  ASSERT_NE(rb, nullptr);
  Advance(1.0);
  // Only whole steps are run, so the time reached may differ from 1 s by one step; the
  // expectations below use the time reached.
  const float t = static_cast<float>(Time::FixedTime());
  ASSERT_NEAR(t, 1.0f, 0.021f);
  const float steps = std::round(t / Time::FixedDeltaTime());
  // Box2D integrates velocity first, so each step falls g dt^2 more than the last: n(n+1)/2 of them.
  const float semiImplicit = 9.81f * Time::FixedDeltaTime() * Time::FixedDeltaTime() * steps * (steps + 1) / 2;
  EXPECT_NEAR(box->transform()->position().y, 10 - semiImplicit, 1e-3f);
  // The textbook parabola differs from the stepped fall by g dt t / 2, about 0.098 after 1 s,
  // hence the wider tolerance of 0.1.
  EXPECT_NEAR(box->transform()->position().y, 10 - 0.5f * 9.81f * t * t, 0.1f);
  EXPECT_NEAR(rb->velocity().y, -9.81f * t, 1e-3f);
  EXPECT_FLOAT_EQ(rb->position().y, box->transform()->position().y);
}

TEST_F(Rigidbody2DTest, BodyTypesMoveTheirOwnWay) {
  struct Case {
    RigidbodyType2D type;
    Vec2 expected;  // after 1 s, starting at the origin with velocity (1, 0)
    float mass;
  };
  // The factor 1.02 is (n + 1) / n for n = 50 steps, the same stepped fall as in the test above.
  // Mass 4 is the 2 x 2 area at density 1; the other two types report 0.
  for (const Case& c : {Case{RigidbodyType2D::Dynamic, {1, -0.5f * 9.81f * 1.02f}, 4},
                        Case{RigidbodyType2D::Kinematic, {1, 0}, 0}, Case{RigidbodyType2D::Static, {0, 0}, 0}}) {
    auto* box = Make<BoxCollider2D>("box", {0, 0}, 0, true, c.type);
    box->SetSize({2, 2});
    auto* rb = box->attachedRigidbody();
    rb->SetVelocity({1, 0});
    Steps(50);
    EXPECT_NEAR(box->transform()->position().x, c.expected.x, 1e-3f) << static_cast<int>(c.type);
    EXPECT_NEAR(box->transform()->position().y, c.expected.y, 1e-3f) << static_cast<int>(c.type);
    EXPECT_NEAR(rb->mass(), c.mass, 1e-4f);
    // Removed at once so that the next case's box does not start inside this one.
    Object::DestroyImmediate(box->gameObject());
  }
}

TEST_F(Rigidbody2DTest, KinematicMovePositionArrivesInOneStepAndPushes) {
  auto* pusher = Make<BoxCollider2D>("pusher", {0, 0}, 0, true, RigidbodyType2D::Kinematic);
  // With half a unit on each side the shapes touch at a centre distance of 1, so the first move to
  // 0.1 still leaves a gap of 0.1.
  auto* ball = Make<CircleCollider2D>("ball", {1.2f, 0}, 0, true);
  ball->attachedRigidbody()->SetGravityScale(0);
  Rigidbody2D* rb = pusher->attachedRigidbody();
  rb->MovePosition({0.1f, 0});
  rb->MoveRotation(90);
  Steps(1);
  EXPECT_NEAR(pusher->transform()->position().x, 0.1f, 1e-4f);
  EXPECT_NEAR(pusher->transform()->rotation(), 90, 1e-3f);
  // The speed that carried the body to its target must be gone on arrival, or the next step would
  // overshoot.
  EXPECT_EQ(rb->velocity(), Vec2{});
  Steps(1);
  EXPECT_NEAR(pusher->transform()->position().x, 0.1f, 1e-4f);
  for (int i = 1; i <= 10; ++i) {
    // Moving 0.05 per 0.02 s step is 2.5 units per second, which is why the ball ends up faster
    // than 1. The last target is 0.1 + 0.5 = 0.6.
    rb->MovePosition({0.1f + 0.05f * static_cast<float>(i), 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform()->position().x, 0.6f, 1e-4f);
  EXPECT_GT(ball->transform()->position().x, 0.6f + 1 - 0.02f);
  EXPECT_GT(ball->attachedRigidbody()->velocity().x, 1);
}

TEST_F(Rigidbody2DTest, ATransformMovedByCodeTeleportsTheBody) {
  auto* ball = Make<CircleCollider2D>("ball", {0, 0}, 0, true);
  auto* rb = ball->attachedRigidbody();
  Steps(5);
  ball->transform()->SetPosition({7, 3, 0});
  ball->transform()->SetRotation(30);
  Steps(1);
  EXPECT_NEAR(rb->position().x, 7, 1e-4f);
  // The step still runs after the teleport. Velocity is integrated before position, so the
  // velocity read now is the one that moved the body away from 3.
  EXPECT_NEAR(rb->position().y, 3 + rb->velocity().y * Dt, 1e-4f);
  EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
  // Setting the body's position reaches the transform at once, with no step between.
  rb->SetPosition({-2, 0});
  EXPECT_EQ(ball->transform()->position().xy(), Vec2(-2, 0));
}

TEST_F(Rigidbody2DTest, ForcesTorqueAndConstraints) {
  auto* box = Make<BoxCollider2D>("box", {0, 0}, 0, true);
  box->SetSize({2, 1});
  box->SetDensity(3);
  auto* rb = box->attachedRigidbody();
  EXPECT_NEAR(rb->mass(), 6, 1e-4f);
  rb->SetGravityScale(0);
  // The mass is 2 x 1 x 3 = 6, so an impulse of 12 adds 2 immediately. The plain force of 6 below
  // accelerates by 1 and needs a step to act, adding only 0.02.
  rb->AddForce({12, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->velocity().x, 2, 1e-5f);
  rb->AddForce({6, 0});
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, 2 + 1 * Dt, 1e-5f);

  // The force comes first and the point second: pushing up on a point right of the centre turns
  // the box anticlockwise. Swapped, the spin would be negative.
  rb->AddForceAtPosition({0, 1}, {1, 0}, ForceMode2D::Impulse);
  EXPECT_GT(rb->angularVelocity(), 0);
  rb->SetFreezeRotation(true);
  rb->AddTorque(100, ForceMode2D::Impulse);
  Steps(1);
  EXPECT_EQ(rb->angularVelocity(), 0);

  rb->SetFreezeRotation(false);
  rb->SetAngularVelocity(90);
  // Angular velocity is in degrees per second, so 50 steps give a quarter turn only if no drag
  // slows it.
  rb->SetAngularDrag(0);
  const float turned = rb->rotation();
  Steps(50);
  EXPECT_NEAR(rb->rotation(), turned + 90, 1e-2f);
  EXPECT_NEAR(box->transform()->rotation(), rb->rotation(), 1e-4f);
  rb->SetLinearDrag(5);
  const float before = rb->velocity().x;
  Steps(10);
  // Drag of 5 over 0.2 s leaves roughly e^-1, about 0.37 of the speed, comfortably under half.
  EXPECT_LT(rb->velocity().x, before * 0.5f);
}

TEST_F(Rigidbody2DTest, AColliderOnAChildFollowsTheBody) {
  GameObject* plate = GameObject::Create("plate");
  auto* rb = plate->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  GameObject* knob = GameObject::Create("knob", plate);
  knob->transform()->SetLocalPosition({2, 0, 0});
  auto* circle = knob->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.25f);
  EXPECT_EQ(circle->attachedRigidbody(), rb);
  rb->SetAngularDrag(0);
  rb->SetVelocity({0, 1});
  rb->SetAngularVelocity(90);
  Steps(50);
  // The knob carries all the mass: it rises by 1 while the plate's origin swings a quarter turn about it.
  const Vec2 knobAt = knob->transform()->position().xy();
  EXPECT_NEAR(knobAt.x, 2, 1e-3f);
  EXPECT_NEAR(knobAt.y, 1, 1e-3f);
  // The origin starts 2 to the left of the knob and a quarter turn puts it 2 below: (2, 1 - 2).
  EXPECT_NEAR(plate->transform()->position().x, 2, 1e-3f);
  EXPECT_NEAR(plate->transform()->position().y, -1, 1e-3f);
  EXPECT_NEAR(circle->bounds().center().x, knobAt.x, 1e-4f);
  EXPECT_NEAR(circle->bounds().center().y, knobAt.y, 1e-4f);
  EXPECT_EQ(Physics2D::OverlapPoint(knobAt), circle);
  // Nothing may be left behind at the knob's starting place.
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
  EXPECT_EQ(circle->shapeCount(), 1);
}

TEST_F(Rigidbody2DTest, AddingAndRemovingTheBodyAtRunTime) {
  GameObject* plate = GameObject::Create("plate");
  plate->transform()->SetPosition({0, 5, 0});
  auto* own = plate->AddComponent<BoxCollider2D>();
  GameObject* child = GameObject::Create("child", plate);
  child->transform()->SetLocalPosition({3, 0, 0});
  auto* onChild = child->AddComponent<CircleCollider2D>();
  Steps(10);
  EXPECT_EQ(own->attachedRigidbody(), nullptr);
  EXPECT_EQ(plate->transform()->position().y, 5);

  auto* rb = plate->AddComponent<Rigidbody2D>();
  // A new body on the parent takes over colliders that already exist, on its own object and on the
  // child, without waiting for a step.
  EXPECT_EQ(own->attachedRigidbody(), rb);
  EXPECT_EQ(onChild->attachedRigidbody(), rb);
  EXPECT_NEAR(rb->mass(), 1 + 3.14159265f * 0.25f, 1e-3f);
  Steps(10);
  const float fallen = plate->transform()->position().y;
  EXPECT_LT(fallen, 4.9f);
  EXPECT_NEAR(child->transform()->position().y, fallen, 1e-5f);

  // Only the component goes. Both colliders stay in the world without a body, where they had
  // fallen to, and no longer move.
  Object::DestroyImmediate(rb);
  EXPECT_EQ(own->attachedRigidbody(), nullptr);
  EXPECT_EQ(onChild->attachedRigidbody(), nullptr);
  Steps(10);
  EXPECT_EQ(plate->transform()->position().y, fallen);
  EXPECT_EQ(Physics2D::OverlapPoint({3, fallen}), onChild);
}

TEST_F(Rigidbody2DTest, ADisabledColliderLeavesTheWorld) {
  auto* ball = Make<CircleCollider2D>("ball", {0, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), ball);
  ball->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(ball->shapeCount(), 0);
  ball->SetEnabled(true);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), ball);
}

TEST_F(Rigidbody2DTest, EverythingIsRebuiltAfterAWorldReset) {
  auto* ground = Make<BoxCollider2D>("ground", {0, 0});
  ground->SetSize({10, 1});
  auto* ball = Make<CircleCollider2D>("ball", {0, 3}, 0, true);
  Steps(5);
  Physics2D::Reset();
  Steps(150);
  EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.05f);
  // This point is inside the ground only at its set width of 10, so it shows that the size
  // survived the rebuild too.
  EXPECT_EQ(Physics2D::OverlapPoint({4.5f, 0}), ground);
}

}  // namespace
