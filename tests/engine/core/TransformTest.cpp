/*
 * Verifies the 2D-style transform hierarchy: world poses composed from local ones, conversions
 * back to local values, reparenting and sibling order. Rotation is a single angle in degrees, and
 * z is carried along as an offset. The expected numbers are worked out by hand from small parent
 * and child setups.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class TransformTest : public testing_support::EngineTest {};

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, WorldPoseComposesPositionRotationAndScale) {
  Transform* parent = GameObject::Create("p")->transform();
  parent->SetLocalPosition({10, 0, 1});
  parent->SetLocalRotation(90);
  parent->SetLocalScale({2, 2, 1});
  Transform* child = GameObject::Create("c", parent->gameObject())->transform();
  child->SetLocalPosition({1, 0, 2});
  child->SetLocalRotation(30);

  // The child's (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by (10, 0) to
  // (10, 2); z is 1 + 2 = 3.
  ExpectNear(child->position(), {10, 2, 3});
  EXPECT_NEAR(child->rotation(), 120, 1e-4f);
  ExpectNear(child->lossyScale(), {2, 2, 1});
  ExpectNear(child->InverseTransformPoint(child->TransformPoint({0.5f, -0.25f, 0})), {0.5f, -0.25f, 0});

  child->SetPosition({10, -4, 0});
  // The way back: (10, -4, 0) minus the parent's position is (0, -4, -1), turning by -90 degrees
  // gives (-4, 0), and halving gives (-2, 0).
  ExpectNear(child->localPosition(), {-2, 0, -1});
  child->SetRotation(-90);
  // The stored angle is -90 - 90 = -180 and is not wrapped, while the Euler angle reads 180.
  EXPECT_NEAR(child->localRotation(), -180, 1e-4f);
  EXPECT_NEAR(child->localEulerAngles().z, 180, 1e-4f);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  Transform* a = GameObject::Create("a")->transform();
  a->SetLocalPosition({3, 4, 0});
  a->SetLocalRotation(45);
  a->SetLocalScale({2, 0.5f, 1});
  Transform* b = GameObject::Create("b")->transform();
  b->SetLocalPosition({-1, 2, 0});
  b->SetLocalRotation(10);

  b->SetParent(a);
  ExpectNear(b->position(), {-1, 2, 0});
  EXPECT_NEAR(b->rotation(), 10, 1e-4f);
  EXPECT_EQ(b->parent(), a);
  EXPECT_EQ(SceneManager::GetActiveScene().roots().size(), 1u);

  // With false the local angle 10 - 45 = -35 is kept and, without a parent, becomes the world
  // angle.
  b->SetParent(nullptr, false);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_NEAR(b->rotation(), -35, 1e-4f) << "local values kept";
}

TEST_F(TransformTest, SiblingOrder) {
  GameObject* p = GameObject::Create("p");
  GameObject* x = GameObject::Create("x", p);
  GameObject* y = GameObject::Create("y", p);
  GameObject* z = GameObject::Create("z", p);
  EXPECT_EQ(z->transform()->GetSiblingIndex(), 2);
  z->transform()->SetAsFirstSibling();
  EXPECT_EQ(p->transform()->GetChild(0), z->transform());
  EXPECT_EQ(p->transform()->GetChild(1), x->transform());
  x->transform()->SetAsLastSibling();
  EXPECT_EQ(p->transform()->GetChild(2), x->transform());
  // An index past the end is clamped: the order z, y, x becomes z, x, y, so y ends at 2.
  y->transform()->SetSiblingIndex(99);
  EXPECT_EQ(y->transform()->GetSiblingIndex(), 2);
}

}  // namespace
}  // namespace engine
