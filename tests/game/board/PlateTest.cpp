/*
 * Exercises a plate's look, body, collider and holes. The collider starts as one outline path and
 * gains a ring for each nail found by the contact sensor. The plate keeps that outline separately,
 * so later holes and size changes don't alter it until a reset. Some tests run frames or physics
 * steps first, because the plate's start and the sensor's contacts depend on them.
 */
#include "game/board/Plate.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/CircleCollider2D.h"
#include "game/board/BoardTest.h"
#include "game/board/GetTriggeringOld.h"
#include "game/board/PlateHoleMask.h"
#include "game/board/PolygonColliderOptimizer.h"
#include "game/board/PunchHoleInCollider.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

using PlateTest = testing_support::BoardTest;

TEST_F(PlateTest, SetLayerMovesPlateChildrenAndMasksButNotObstacles) {
  Plate* plate = MakePlate({0, 0});
  engine::GameObject* bolt = engine::GameObject::Create("bolt", plate->gameObject());
  engine::GameObject* ice = engine::GameObject::Create("ice", plate->gameObject());
  // An obstacle child keeps its own layer, so it must be given that layer before the plate's
  // changes.
  ice->SetLayer(BoardLayers::Obstacle);
  engine::GameObject* deep = engine::GameObject::Create("deep", bolt);
  PlateHoleMask* mask = plate->CreateMask({0.5f, 0, 0}, 0.25f);

  plate->SetLayer(7);
  EXPECT_EQ(plate->layer, 7);
  EXPECT_EQ(plate->gameObject()->layer(), BoardLayers::PlateLayer(7));
  EXPECT_EQ(bolt->layer(), BoardLayers::PlateLayer(7));
  EXPECT_EQ(mask->gameObject()->layer(), BoardLayers::PlateLayer(7));
  EXPECT_EQ(ice->layer(), BoardLayers::Obstacle);
  EXPECT_EQ(deep->layer(), 0);  // direct children only
  EXPECT_EQ(plate->spriteSortingLayer, "PlateLayer7");
  EXPECT_EQ(plate->mainRenderer->sortingLayerName, "PlateLayer7");
  EXPECT_EQ(plate->sortingGroup->sortingLayerName, "PlateLayer7");
  EXPECT_EQ(plate->mainRenderer->wood, BoardLayers::PlateWood(7));
  EXPECT_EQ(mask->spriteMask->frontSortingLayer, "PlateLayer7");
  EXPECT_EQ(mask->spriteMask->backSortingLayer, "PlateLayer7");
  // The custom range ties the mask to the plate's own sorting layer, with orders from -1 to 10, so
  // it doesn't cut sprites in the layers of other plates.
  EXPECT_TRUE(mask->spriteMask->isCustomRangeActive);
  EXPECT_EQ(mask->spriteMask->frontSortingOrder, 10);
  EXPECT_EQ(mask->spriteMask->backSortingOrder, -1);
}

TEST_F(PlateTest, ErrorMarkCopiesTheLookOneStepAbove) {
  Plate* plate = MakePlate({0, 0}, {2, 1});
  // A nonzero order shows that the mark is placed relative to the plate: 4 gives 5.
  plate->mainRenderer->sortingOrder = 4;
  plate->OnHasError();
  engine::SpriteRenderer* mark = plate->errorSprite.Get();
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->gameObject()->activeSelf());
  EXPECT_EQ(mark->sprite, plate->mainRenderer->sprite);
  EXPECT_EQ(mark->size, (Vec2{2, 1}));
  EXPECT_EQ(mark->drawMode, engine::DrawMode::Sliced);
  EXPECT_EQ(mark->sortingLayerName, "PlateLayer1");
  EXPECT_EQ(mark->sortingOrder, 5);
  plate->HideError();
  EXPECT_FALSE(mark->gameObject()->activeSelf());

  // Without a mark, or without a look to copy, nothing happens.
  plate->mainRenderer->sprite = nullptr;
  // The mark was just hidden, so staying inactive shows that the call did not bring it back.
  plate->OnHasError();
  EXPECT_FALSE(mark->gameObject()->activeSelf());
  plate->errorSprite = nullptr;
  plate->OnHasError();
  EXPECT_FALSE(mark->gameObject()->activeSelf());
}

TEST_F(PlateTest, StartFlattensZAndTakesTheBody) {
  Plate* plate = MakePlate({1, 2});
  // The 3 in z must be gone after the first frame, with x and y unchanged.
  plate->transform()->SetPosition({1, 2, 3});
  Frame();
  EXPECT_EQ(plate->transform()->position(), (Vec3{1, 2, 0}));
  EXPECT_EQ(plate->mBody, plate->GetComponent<engine::Rigidbody2D>());

  // Switching the body off removes the component, and switching it on adds a new one. The second
  // call with true must not add another, and mBody must point to the new body rather than the
  // removed one.
  plate->ActiveRigidBody(false);
  EXPECT_EQ(plate->GetComponent<engine::Rigidbody2D>(), nullptr);
  plate->ActiveRigidBody(true);
  plate->ActiveRigidBody(true);
  EXPECT_EQ(plate->gameObject()->GetComponents<engine::Rigidbody2D>().size(), 1u);
  EXPECT_EQ(plate->mBody, plate->GetComponent<engine::Rigidbody2D>());

  plate->ActiveCollider(false);
  EXPECT_EQ(plate->plateCollider->shapeCount(), 0);
  plate->ActiveCollider(true);
  EXPECT_GT(plate->plateCollider->shapeCount(), 0);

  plate->cloneObj = engine::GameObject::Create("debris");
  plate->OnUndo();
  Frame();
  EXPECT_FALSE(plate->cloneObj);
}

// Three nails through a plate, as the level builder meets them: the plate's contact sensor lists
// them and each gets its hole.
TEST_F(PlateTest, CheckNailPunchesAHoleAndAMaskForEachNail) {
  Plate* plate = MakePlate({1, 1}, {3, 1.5f});
  // The sensor lists colliders it overlaps, so the plate is made a trigger and the nails need a
  // physics step before CheckNail can find them.
  plate->plateCollider->SetIsTrigger(true);
  auto* sensor = plate->gameObject()->AddComponent<GetTriggeringOld>();
  sensor->compareTag = "Nail";
  const Vec2 spots[] = {{0, 1}, {1, 1.2f}, {2, 0.8f}};
  for (Vec2 at : spots) MakeNail(at);
  Steps(1);
  ASSERT_EQ(sensor->colliderCount(), 3);
  // Saved before punching; path 0 must stay equal to it while the rings are appended as paths 1 to
  // 3.
  const engine::geometry::Path outline = plate->plateCollider->GetPath(0);

  plate->CheckNail(true, 0.05);
  ASSERT_EQ(plate->plateCollider->pathCount(), 4);
  EXPECT_EQ(plate->plateCollider->GetPath(0), outline);
  for (int i = 1; i < 4; ++i) {
    const auto& ring = plate->plateCollider->GetPath(i);
    // Averaging the ring's points gives its centre in the plate's space, which TransformPoint
    // moves to the world: local {-1, 0} on the plate at {1, 1} becomes {0, 1}, the first nail.
    Vec2 centre;
    for (Vec2 p : ring) centre = centre + p / static_cast<float>(ring.size());
    const Vec2 world = plate->transform()->TransformPoint({centre, 0}).xy();
    EXPECT_TRUE(std::any_of(std::begin(spots), std::end(spots), [&](Vec2 s) { return Vec2::Distance(s, world) < 0.02f; }))
        << "ring " << i << " around (" << world.x << ", " << world.y << ")";
  }
  const auto masks = plate->gameObject()->GetComponentsInChildren<PlateHoleMask>();
  ASSERT_EQ(masks.size(), 3u);
  for (Vec2 at : spots) {
    EXPECT_EQ(std::count_if(masks.begin(), masks.end(),
                            [&](const PlateHoleMask* m) { return Vec2::Distance(m->transform()->position().xy(), at) < 1e-4f; }),
              1);
  }
  for (const PlateHoleMask* mask : masks) {
    // The mask's scale is the hole's diameter, twice the radius.
    EXPECT_FLOAT_EQ(mask->transform()->localScale().x, 0.5f);  // a nail of scale 0.5: radius 0.25
    EXPECT_EQ(mask->spriteMask->frontSortingLayer, "PlateLayer1");
  }
  EXPECT_EQ(plate->GetBiggestPart(), outline);

  plate->DoReset();
  EXPECT_EQ(plate->plateCollider->pathCount(), 1);
  EXPECT_TRUE(plate->gameObject()->GetComponentsInChildren<PlateHoleMask>(true).empty());
}

TEST_F(PlateTest, TheOutlineIsKeptUntilReset) {
  Plate* plate = MakePlate({0, 0}, {3, 1.5f});
  const engine::geometry::Path outline = plate->GetBiggestPart();
  // GenerateCollider rebuilds the paths from the new size, but the stored outline still wins.
  // After ResetBiggestPart the next call reads the collider again.
  plate->mainRenderer->size = {1, 1};
  plate->GenerateCollider();
  EXPECT_EQ(plate->GetBiggestPart(), outline);
  plate->ResetBiggestPart();
  EXPECT_EQ(plate->GetBiggestPart(), plate->plateCollider->GetPath(0));
  EXPECT_NE(plate->GetBiggestPart(), outline);
}

TEST_F(PlateTest, ForceUpdateToleranceSimplifiesTheCollider) {
  Plate* plate = MakePlate({0, 0}, {3, 1.5f});
  const size_t before = plate->plateCollider->GetPath(0).size();
  plate->ForceUpdateTolerance(0.07);
  const auto* optimizer = plate->GetComponent<PolygonColliderOptimizer>();
  ASSERT_NE(optimizer, nullptr);
  EXPECT_EQ(optimizer->tolerance, 0.07);
  EXPECT_LT(plate->plateCollider->GetPath(0).size(), before);
}

}  // namespace
}  // namespace game
