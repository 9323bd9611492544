/*
 * Takes a snapshot of a scene object, changes the object and checks what applying the snapshot
 * restores. The recorder component holds the list of kinds to save; Record reads those from its
 * object into a RecordData, and Apply writes them back later. References may die in between, so a
 * lost parent or a destroyed recorder must be passed over without failing.
 */
#include "game/board/RecordDataSceneObject.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/board/BoardTest.h"
#include "game/board/RecordDataPlate.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

using RecordDataSceneObjectTest = testing_support::BoardTest;

TEST_F(RecordDataSceneObjectTest, APlateComesBackWithItsPoseMotionParentSwitchesAndNoDebris) {
  engine::GameObject* layer = engine::GameObject::Create("layer");
  engine::GameObject* elsewhere = engine::GameObject::Create("elsewhere");
  Plate* plate = MakePlate({1, 2});
  // The true argument keeps the world pose, so the plate is still at {1, 2} when recorded.
  plate->transform()->SetParent(layer->transform(), true);
  plate->transform()->SetRotation(30);
  // The body takes the pose at the next physics step.
  for (int i = 0; i < 3; ++i) Frame();
  auto* body = plate->GetComponent<engine::Rigidbody2D>();
  body->SetVelocity({1, -2});
  body->SetAngularVelocity(45);
  auto* recorder = plate->GetComponent<RecordDataPlate>();
  ASSERT_NE(recorder, nullptr) << "the plate template carries its recorder";
  const RecordData record = recorder->Record();

  // A fall, a blast and a hiding later:
  plate->transform()->SetParent(elsewhere->transform(), true);
  // Each value checked after Apply is changed first, so a match can't be left over from the start.
  plate->transform()->SetPosition({-5, -8, 0});
  plate->transform()->SetRotation(-70);
  plate->transform()->SetLocalScale({2, 2, 1});
  body->SetVelocity({0, -9});
  body->SetAngularVelocity(-300);
  plate->plateCollider->SetEnabled(false);
  plate->plateCollider->SetIsTrigger(true);
  // The handle, unlike a raw pointer, can still be tested after its object is destroyed.
  const engine::Handle<engine::GameObject> debris = engine::GameObject::Create("debris");
  plate->cloneObj = debris;
  plate->gameObject()->SetActive(false);

  record.Apply();
  const engine::Transform* t = plate->transform();
  EXPECT_LT(Vec3::Distance(t->position(), {1, 2, 0}), 0.01f);
  EXPECT_NEAR(t->rotation(), 30, 0.01f);
  EXPECT_EQ(t->localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(t->parent(), layer->transform());
  EXPECT_TRUE(plate->gameObject()->activeSelf());
  EXPECT_TRUE(plate->plateCollider->enabled());
  EXPECT_FALSE(plate->plateCollider->isTrigger());
  EXPECT_LT(Vec2::Distance(body->velocity(), {1, -2}), 0.2f);
  EXPECT_NEAR(body->angularVelocity(), 45, 1);
  Frame();
  EXPECT_FALSE(debris) << "the blast's debris copy goes";
}

TEST_F(RecordDataSceneObjectTest, OnlyTheChosenKindsComeBackAndWhatIsGoneIsSkipped) {
  engine::GameObject* holder = engine::GameObject::Create("holder");
  engine::GameObject* go = engine::GameObject::Create("thing", holder);
  auto* recorder = go->AddComponent<RecordDataSceneObject>();
  // None is a chosen kind too: it takes an entry in the record, so the size is 3, but holds no
  // value.
  recorder->recordTypes = {RecordType::IsActive, RecordType::None, RecordType::Parent};
  const RecordData record = recorder->Record();
  EXPECT_EQ(record.dictRecordValue().size(), 3u);
  const RecordData::Value* none = record.Find(RecordType::None);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(*none));

  go->transform()->SetPosition({4, 4, 0});
  go->SetActive(false);
  // The object must leave its holder first, or destroying the holder would take it along.
  go->transform()->SetParent(nullptr, true);
  engine::Object::DestroyImmediate(holder);
  record.Apply();
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(go->transform()->parent(), nullptr) << "a parent destroyed since is not looked for";
  EXPECT_EQ(go->transform()->position(), (Vec3{4, 4, 0})) << "the pose was not among the kinds";

  engine::Object::DestroyImmediate(go);
  record.Apply();  // its recorder went with the object: nothing to do, nothing to fail
}

}  // namespace
}  // namespace game
