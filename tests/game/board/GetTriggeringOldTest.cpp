/*
 * Checks a sensor that keeps its list of touching objects from physics trigger events, filtered by
 * tag and by an ignore list. Visitors are teleported by setting their transforms, and the change
 * is noticed in the physics steps that follow, so a test has to step before it reads the list.
 */
#include "game/board/GetTriggeringOld.h"

#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "game/board/BoardTest.h"

namespace game {
namespace {

using engine::CircleCollider2D;
using engine::Vec2;

// A weightless trigger sensor that objects are moved into and out of by hand.
class GetTriggeringOldTest : public testing_support::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    auto* zone = Make<CircleCollider2D>("sensor", {0, 0}, 0, true);
    zone->SetIsTrigger(true);
    // Without gravity the sensor stays at the origin, which the visitors' positions are measured
    // against.
    zone->attachedRigidbody()->SetGravityScale(0);
    sensor = zone->gameObject()->AddComponent<GetTriggeringOld>();
    sensor->compareTag = "Nail";
  }
  static engine::GameObject* Visitor(const char* name, const char* tag, Vec2 at) {
    auto* c = Make<CircleCollider2D>(name, at);
    c->gameObject()->SetTag(tag);
    return c->gameObject();
  }

  GetTriggeringOld* sensor = nullptr;
};

TEST_F(GetTriggeringOldTest, KeepsTaggedObjectsFromEntryToExit) {
  engine::GameObject* nail = Visitor("nail", "Nail", {5, 0});
  engine::GameObject* ignored = Visitor("ignored", "Nail", {5, 0});
  Visitor("plate", "Plate", {0.2f, 0});  // overlaps throughout, with another tag
  sensor->ignoreObjects.emplace_back(ignored);
  Steps(1);
  EXPECT_FALSE(sensor->IsColliding());

  nail->transform()->SetPosition({0.3f, 0, 0});
  ignored->transform()->SetPosition({-0.3f, 0, 0});
  // Three steps with the nail inside still leave one entry, and neither the ignored nail nor the
  // plate with the other tag joins it.
  Steps(3);
  ASSERT_EQ(sensor->colliderCount(), 1);
  EXPECT_EQ(sensor->stayingCollider[0], nail);

  nail->transform()->SetPosition({5, 0, 0});
  Steps(1);
  EXPECT_FALSE(sensor->IsColliding());
}

TEST_F(GetTriggeringOldTest, OngoingContactsCountOnlyWhenStayIsChecked) {
  engine::GameObject* nail = Visitor("nail", "Nail", {0.3f, 0});
  Steps(1);
  ASSERT_EQ(sensor->colliderCount(), 1);
  // Emptying the list by hand while the nail stays inside separates entry from staying: no new
  // entry event comes, so the list can refill only through the stay check.
  sensor->stayingCollider.clear();
  Steps(2);
  EXPECT_EQ(sensor->colliderCount(), 0);
  sensor->checkStayWhenStart = true;
  Steps(2);
  ASSERT_EQ(sensor->colliderCount(), 1);
  EXPECT_EQ(sensor->stayingCollider[0], nail);
}

TEST_F(GetTriggeringOldTest, AnUntaggedObjectLeavingIsLoggedWithBothTags) {
  engine::GameObject* stray = Visitor("stray", "", {0.3f, 0});
  Steps(1);
  stray->transform()->SetPosition({5, 0, 0});
  Steps(1);
  // The message joins name, tag and compareTag with underscores, so an empty tag shows as a
  // doubled underscore here and an empty compareTag as a trailing one below.
  EXPECT_EQ(CountLogged(engine::LogLevel::Error, "Empty tag stray__Nail"), 1);

  sensor->compareTag = "";
  Visitor("box", "Plate", {0.3f, 0});
  Steps(1);
  EXPECT_EQ(sensor->colliderCount(), 0);
  engine::GameObject::Find("box")->transform()->SetPosition({5, 0, 0});
  Steps(1);
  EXPECT_EQ(CountLogged(engine::LogLevel::Error, "Empty tag box_Plate_"), 1);
}

}  // namespace
}  // namespace game
