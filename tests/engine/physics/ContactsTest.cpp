#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "support/PhysicsTest.h"

namespace {

using namespace engine;
using testing_support::ContactLog;
using testing_support::PhysicsTest;

class ContactsTest : public PhysicsTest {
 protected:
  // A static trigger zone at the origin, and a weightless ball whose collider sits on a child of its
  // body, so messages reach both the collider's object and the body's.
  void SetUp() override {
    PhysicsTest::SetUp();
    zone = Make<BoxCollider2D>("zone", {0, 0});
    zone->SetSize({2, 2});
    zone->SetIsTrigger(true);
    zoneLog = zone->gameObject()->AddComponent<ContactLog>();
    ballObject = GameObject::Create("ball");
    ballObject->transform()->SetPosition({5, 0, 0});
    ballBody = ballObject->AddComponent<Rigidbody2D>();
    ballBody->SetGravityScale(0);
    bodyLog = ballObject->AddComponent<ContactLog>();
    GameObject* shape = GameObject::Create("shape", ballObject);
    ball = shape->AddComponent<CircleCollider2D>();
    ball->SetRadius(0.25f);
    shapeLog = shape->AddComponent<ContactLog>();
  }

  void PutBall(Vec2 at) { ballObject->transform()->SetPosition({at, 0}); }

  BoxCollider2D* zone = nullptr;
  GameObject* ballObject = nullptr;
  Rigidbody2D* ballBody = nullptr;
  CircleCollider2D* ball = nullptr;
  ContactLog *zoneLog = nullptr, *bodyLog = nullptr, *shapeLog = nullptr;
};

TEST_F(ContactsTest, EnterStayAndExitAcrossSteps) {
  Steps(2);
  PutBall({0.5f, 0});
  Steps(4);
  for (ContactLog* log : {zoneLog, bodyLog, shapeLog}) {
    EXPECT_EQ(log->enters, 1);
    EXPECT_EQ(log->stays, 4);  // every step it overlaps, the first included
    EXPECT_EQ(log->exits, 0);
  }
  PutBall({5, 0});
  Steps(3);
  for (ContactLog* log : {zoneLog, bodyLog, shapeLog}) {
    EXPECT_EQ(log->enters, 1);
    EXPECT_EQ(log->stays, 4);
    ASSERT_EQ(log->exits, 1);
  }
  EXPECT_EQ(zoneLog->exitOthers[0], ball);
  EXPECT_EQ(shapeLog->exitOthers[0], zone);
  EXPECT_EQ(zoneLog->collisions + bodyLog->collisions, 0);
}

TEST_F(ContactsTest, DisablingAColliderEndsTheOverlap) {
  PutBall({0.5f, 0});
  Steps(2);
  ball->SetEnabled(false);
  EXPECT_EQ(zoneLog->exits, 0);  // messages wait for the step
  Steps(2);
  EXPECT_EQ(zoneLog->exits, 1);
  EXPECT_EQ(zoneLog->exitOthers[0], ball);
  EXPECT_EQ(zoneLog->stays, 2);
  EXPECT_EQ(shapeLog->exits, 1);
  ball->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(zoneLog->enters, 2);

  zone->gameObject()->SetActive(false);
  Steps(1);
  EXPECT_EQ(bodyLog->exits, 1 + 1);
  EXPECT_EQ(zoneLog->exits, 1);  // an inactive object hears nothing
}

TEST_F(ContactsTest, DestroyingAColliderEndsTheOverlap) {
  PutBall({0.5f, 0});
  Steps(1);
  Object::DestroyImmediate(ball->gameObject());
  Steps(1);
  ASSERT_EQ(zoneLog->exits, 1);
  EXPECT_EQ(zoneLog->exitOthers[0], nullptr);  // gone before the message went out
  EXPECT_EQ(bodyLog->exits, 1);                // the body's object outlives its child
  Steps(1);
  EXPECT_EQ(zoneLog->exits, 1);
}

// Destroys the other object, or its own, from inside the callback.
class Wrecker : public Component {
 public:
  bool own = false;
  int calls = 0;

 protected:
  void OnTriggerEnter2D(Collider2D* other) override {
    ++calls;
    if (own) {
      Object::DestroyImmediate(gameObject());
    } else {
      Object::DestroyImmediate(other->gameObject()->transform()->root()->gameObject());
    }
  }
};

TEST_F(ContactsTest, ListenersMayDestroyObjectsDuringCallbacks) {
  auto* wrecker = zone->gameObject()->AddComponent<Wrecker>();
  auto* second = Make<CircleCollider2D>("second", {-0.5f, 0}, 0, true);
  second->attachedRigidbody()->SetGravityScale(0);
  second->gameObject()->AddComponent<ContactLog>();
  PutBall({0.5f, 0});
  Steps(1);
  // Both bodies entered in one step; each enter destroyed its body before later messages went out.
  EXPECT_EQ(wrecker->calls, 2);
  EXPECT_EQ(GameObject::Find("ball"), nullptr);
  EXPECT_EQ(GameObject::Find("second"), nullptr);
  Steps(2);
  EXPECT_EQ(wrecker->calls, 2);

  auto* self = Make<CircleCollider2D>("self", {0, 0.5f}, 0, true);
  self->attachedRigidbody()->SetGravityScale(0);
  self->gameObject()->AddComponent<Wrecker>()->own = true;
  self->gameObject()->AddComponent<ContactLog>();
  Object::DestroyImmediate(wrecker);
  Steps(2);
  EXPECT_EQ(GameObject::Find("self"), nullptr);
  EXPECT_EQ(zoneLog->exits, 3);
}

TEST_F(ContactsTest, CollisionEnterCarriesTheImpact) {
  auto* ground = Make<BoxCollider2D>("ground", {0, -5});
  ground->SetSize({10, 1});
  auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
  ballBody->SetGravityScale(1);
  PutBall({0, -4.5f + 0.25f + 0.3f});
  ballBody->SetVelocity({1, -6});
  Steps(30);
  ASSERT_EQ(bodyLog->collisions, 1);  // resting afterwards is no new enter
  ASSERT_EQ(shapeLog->collisions, 1);
  ASSERT_EQ(groundLog->collisions, 1);
  // Both objects are alive, so the pointers kept from the callback are still good to read.
  const Collision2D& hit = bodyLog->lastCollision;
  EXPECT_EQ(hit.collider, ground);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.ownCollider, ball);
  EXPECT_EQ(hit.ownRigidbody, ballBody);
  EXPECT_NEAR(hit.relativeVelocity.x, 1, 0.05f);
  EXPECT_LT(hit.relativeVelocity.y, -6);
  EXPECT_GT(hit.relativeVelocity.y, -7.5f);
  ASSERT_EQ(hit.contactCount, 1);
  EXPECT_NEAR(hit.contacts[0].point.y, -4.5f, 0.03f);
  EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-4f);

  const Collision2D& seen = groundLog->lastCollision;
  EXPECT_EQ(seen.collider, ball);
  EXPECT_EQ(seen.rigidbody, ballBody);
  EXPECT_EQ(seen.ownCollider, ground);
  EXPECT_EQ(seen.relativeVelocity, -hit.relativeVelocity);
  EXPECT_NEAR(seen.contacts[0].normal.y, -1, 1e-4f);
}

}  // namespace
