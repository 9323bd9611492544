/*
 * Exercises small scene helpers on real game objects: switching an object on or off, setting a
 * transform's world depth, and emptying a parent of its children. EnableCounter records the
 * OnEnable and OnDisable calls, which lets a test tell a real change of state from a repeated
 * request.
 */
#include "game/common/Utils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/common/FBUtils.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class EnableCounter : public engine::Component {
 public:
  int enables = 0, disables = 0;

 protected:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

class SceneHelpersTest : public testing_support::EngineTest {};

TEST_F(SceneHelpersTest, SetActiveExTouchesOnlyRealChanges) {
  using Quarn::Common::Utils;
  engine::GameObject* go = engine::GameObject::Create("panel");
  auto* counter = go->AddComponent<EnableCounter>();
  Utils::SetActiveEx(go, true);
  // A null object must pass through without a crash.
  Utils::SetActiveEx(nullptr, false);
  EXPECT_EQ(counter->disables, 0);
  Utils::SetActiveEx(go, false);
  Utils::SetActiveEx(go, false);
  EXPECT_EQ(counter->disables, 1);
  Utils::SetActiveEx(go, true);
  // Two in all: one when the component joined the active object, one from this switch back on.
  EXPECT_EQ(counter->enables, 2);
}

TEST_F(SceneHelpersTest, SetZPositionSetsWorldZUnderAParent) {
  engine::GameObject* parent = engine::GameObject::Create("p");
  parent->transform()->SetLocalPosition({1, 2, 5});
  engine::GameObject* child = engine::GameObject::Create("c", parent);
  child->transform()->SetLocalPosition({3, 4, 1});
  Quarn::Common::Utils::SetZPosition(child->transform(), -2);
  EXPECT_FLOAT_EQ(child->transform()->position().z, -2);
  EXPECT_FLOAT_EQ(child->transform()->position().x, 4);
  // The parent stands at z 5, so world -2 needs a local z of -2 - 5 = -7, while x stays 1 + 3 = 4.
  EXPECT_FLOAT_EQ(child->transform()->localPosition().z, -7);
}

TEST_F(SceneHelpersTest, DestroyChildrenImmediatelyEmptiesTheParentAtOnce) {
  engine::GameObject* parent = engine::GameObject::Create("list");
  for (int i = 0; i < 4; ++i) engine::GameObject::Create("row", parent);
  engine::Handle<engine::GameObject> keep(parent);
  FBUtils::DestroyChildrenImmediately(parent->transform());
  EXPECT_EQ(parent->transform()->childCount(), 0);
  EXPECT_TRUE(keep);
  FBUtils::DestroyChildrenImmediately(nullptr);
}

}  // namespace
}  // namespace game
