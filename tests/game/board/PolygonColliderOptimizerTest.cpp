/*
 * Simplifies the paths of a punched plate's collider and checks what is kept between calls. Each
 * update saves the collider's current paths as the originals and then writes back the simplified
 * ones, so detail lost in one call can't return in the next. A reset drops both the collider
 * reference and the saved paths.
 */
#include "game/board/PolygonColliderOptimizer.h"

#include <gtest/gtest.h>

#include "game/board/BoardTestShapes.h"
#include "engine/geometry/DouglasPeucker.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/board/MeshToPolygon.h"
#include "game/board/PunchHoleInCollider.h"
#include "support/PhysicsTest.h"

namespace game {
namespace {

using engine::PolygonCollider2D;
using engine::geometry::Paths;

// A MetalGray plate drawn 3 x 1.5 with two punched holes: rounded corners and two rings to simplify.
class PolygonColliderOptimizerTest : public testing_support::PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    engine::GameObject* plate = engine::GameObject::Create("plate");
    collider = plate->AddComponent<PolygonCollider2D>();
    MeshToPolygon::Start(collider, &testing::SkinSprite("MetalGray"), {3, 1.5f});
    // Optimising is off here, so both rings keep all their circle points and the component under
    // test has something to remove.
    for (const float x : {-1.0f, 1.0f}) PunchHoleInCollider::CreateHole(collider, {x, 0}, 0.25f, false, 0);
    optimizer = plate->AddComponent<PolygonColliderOptimizer>();
  }

  static size_t PointCount(const Paths& paths) {
    size_t n = 0;
    for (const auto& path : paths) n += path.size();
    return n;
  }

  PolygonCollider2D* collider = nullptr;
  PolygonColliderOptimizer* optimizer = nullptr;
};

TEST_F(PolygonColliderOptimizerTest, NoPositiveToleranceLeavesEveryPath) {
  const Paths before = collider->paths();
  // Zero and negative tolerances still store the collider and its paths; only the simplifying is
  // skipped.
  for (const double tolerance : {0.0, -1.0}) {
    optimizer->tolerance = tolerance;
    optimizer->UpdateTolerance();
    EXPECT_EQ(collider->paths(), before) << tolerance;
    EXPECT_EQ(optimizer->originalPaths, before);
    EXPECT_EQ(optimizer->coll.Get(), collider);
  }
}

TEST_F(PolygonColliderOptimizerTest, ForcingAgainSimplifiesTheCurrentPathsFurther) {
  const Paths original = collider->paths();
  optimizer->ForceUpdateTolerance(0.1);
  const Paths coarse = collider->paths();
  ASSERT_EQ(coarse.size(), original.size());
  EXPECT_LT(PointCount(coarse), PointCount(original));
  EXPECT_EQ(optimizer->originalPaths, original);

  // A finer tolerance cannot bring the removed points back: the saved paths are the coarse ones.
  optimizer->ForceUpdateTolerance(0.01);
  EXPECT_DOUBLE_EQ(optimizer->tolerance, 0.01);
  EXPECT_EQ(optimizer->originalPaths, coarse);
  EXPECT_LE(PointCount(collider->paths()), PointCount(coarse));
  // Running the same 0.01 over the untouched paths gives the count that would remain without the
  // coarse pass. Ending below it proves that points were really lost.
  size_t fromOriginal = 0;
  for (const auto& path : original) fromOriginal += engine::geometry::DouglasPeucker(path, 0.01).size();
  EXPECT_LT(PointCount(collider->paths()), fromOriginal);
}

TEST_F(PolygonColliderOptimizerTest, ResetForgetsAndAMissingColliderIsReported) {
  optimizer->ForceUpdateTolerance(0.05);
  optimizer->DoReset();
  EXPECT_FALSE(optimizer->coll);
  EXPECT_TRUE(optimizer->originalPaths.empty());

  // Without a collider the call must leave the component empty and log one warning that names its
  // object.
  auto* alone = engine::GameObject::Create("bare")->AddComponent<PolygonColliderOptimizer>();
  alone->ForceUpdateTolerance(0.05);
  EXPECT_FALSE(alone->coll);
  EXPECT_TRUE(alone->originalPaths.empty());
  EXPECT_EQ(CountLogged(engine::LogLevel::Warning, "[PolygonColliderOptimizer] bare: no polygon collider to simplify"), 1);
}

}  // namespace
}  // namespace game
