#include "game/board/MeshToPolygon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/board/BoardTestShapes.h"
#include "engine/geometry/PathMath.h"
#include "engine/physics/PolygonCollider2D.h"
#include "support/PhysicsTest.h"

namespace game {
namespace {

using engine::PolygonCollider2D;
using engine::Sprite;
using engine::Vec2;
using engine::geometry::Path;
using game::testing::SamePoints;
using game::testing::SkinSprite;

// The mesh works on a 1e-4 grid, so traced points may move by half of that.
constexpr float kMeshTolerance = 1e-4f;

class MeshToPolygonTest : public testing_support::PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    collider = engine::GameObject::Create("plate")->AddComponent<PolygonCollider2D>();
  }
  PolygonCollider2D* collider = nullptr;
};

Vec2 DoubledX(Vec2 p) { return {2 * p.x, p.y}; }
// Drawn twice as wide, the corners of a sliced sprite keep their shape and move out by half the
// added width; MetalGray has no point in its middle band.
Vec2 CornersMovedOut(Vec2 p) { return {p.x + std::copysign(0.5f, p.x), p.y}; }

TEST_F(MeshToPolygonTest, MarkedSpritesScaleEveryPointOthersKeepTheirCorners) {
  struct Case {
    const char* sprite;
    const char* renamedTo;  // null keeps the shipped name
    Vec2 (*expected)(Vec2);
  };
  const Case cases[] = {
      {"Shape_8_Star", nullptr, DoubledX},
      // MetalGray has borders, so only the marker tells scaling from slicing here.
      {"MetalGray", "MetalGray_Shape_8", DoubledX},
      {"MetalGray", nullptr, CornersMovedOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.renamedTo ? c.renamedTo : c.sprite);
    Sprite sprite = SkinSprite(c.sprite);
    if (c.renamedTo) sprite.name = c.renamedTo;
    MeshToPolygon::Start(collider, &sprite, {2, 1});
    ASSERT_EQ(collider->pathCount(), 1);
    Path expected;
    for (const Vec2 p : sprite.physicsShapes[0]) expected.push_back(c.expected(p));
    EXPECT_TRUE(SamePoints(collider->GetPath(0), expected, kMeshTolerance));
    EXPECT_GT(engine::geometry::SignedArea(collider->GetPath(0)), 0);
  }
}

TEST_F(MeshToPolygonTest, AnInnerCutOutBecomesASecondPath) {
  const Sprite& ring = SkinSprite("Ring");
  for (const Vec2 scale : {Vec2{1, 1}, Vec2{2, 1.5f}}) {
    SCOPED_TRACE(scale.x);
    MeshToPolygon::Start(collider, &ring, scale);
    ASSERT_EQ(collider->pathCount(), 2);
    const Path& a = collider->GetPath(0);
    const Path& b = collider->GetPath(1);
    const bool firstIsOuter = engine::geometry::SignedArea(a) > 0;
    const Path& outer = firstIsOuter ? a : b;
    const Path& inner = firstIsOuter ? b : a;
    EXPECT_GT(engine::geometry::SignedArea(outer), 0);
    EXPECT_LT(engine::geometry::SignedArea(inner), 0);
    EXPECT_EQ(outer.size(), ring.physicsShapes[0].size());
    EXPECT_EQ(inner.size(), ring.physicsShapes[1].size());
    EXPECT_FALSE(engine::geometry::PointInPolygon(collider->paths(), {0, 0}));
    EXPECT_TRUE(engine::geometry::PointInPolygon(collider->paths(), {0.4f * scale.x, 0}));
  }
}

TEST_F(MeshToPolygonTest, RegeneratingReplacesEveryPath) {
  MeshToPolygon::Start(collider, &SkinSprite("Ring"), {1, 1});
  collider->SetPathCount(5);
  MeshToPolygon::Start(collider, &SkinSprite("MetalGray"), {3, 1.5f});
  ASSERT_EQ(collider->pathCount(), 1);
  const engine::geometry::Bounds bounds = engine::geometry::PathBounds(collider->GetPath(0));
  EXPECT_NEAR(bounds.min.x, -1.5f, kMeshTolerance);
  EXPECT_NEAR(bounds.max.y, 0.75f, kMeshTolerance);
}

}  // namespace
}  // namespace game
