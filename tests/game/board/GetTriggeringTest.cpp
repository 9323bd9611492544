/*
 * Checks the sensor that a board hole carries, which queries physics for overlaps when asked
 * instead of gathering events. ForceUpdate refreshes the list and returns its length, and
 * IsColliding also looks afresh, so tests may move, rescale or refilter between calls without
 * stepping the simulation.
 */
#include "game/board/GetTriggering.h"

#include <gtest/gtest.h>

#include "content/BoardTemplates.h"
#include "game/board/BoardTest.h"
#include "game/board/NailHole.h"

namespace game {
namespace {

using engine::Vec2;

class GetTriggeringTest : public testing_support::BoardTest {
 protected:
  GetTriggering* MakeSensor(Vec2 at) {
    engine::GameObject* go = content::BuildHole(nullptr);
    go->transform()->SetPosition({at, 0});
    return go->GetComponent<GetTriggering>();
  }
};

TEST_F(GetTriggeringTest, MoreThanTenOverlapsReportTen) {
  GetTriggering* sensor = MakeSensor({0, 0});
  // Two nails more than the limit, so the result shows that the count and the list both stop at
  // ten.
  for (int i = 0; i < 12; ++i) MakeNail({0, 0});
  EXPECT_EQ(sensor->ForceUpdate(), GetTriggering::MaxHits);
  EXPECT_EQ(sensor->stayingCollider.size(), 10u);
}

TEST_F(GetTriggeringTest, RadiusGrowsWithScaleAndMaskAndIgnoreListFilter) {
  GetTriggering* sensor = MakeSensor({0, 0});
  Nail* nail = MakeNail({0.4f, 0});  // its circle reaches 0.18 from the sensor's centre
  EXPECT_FALSE(sensor->IsColliding());
  // The nail's circle of 0.22 at 0.4 begins at 0.18. Doubling the x scale takes the sensor's reach
  // from 0.1 to 0.2, just past that, while y keeps its scale of 1.
  sensor->transform()->SetLocalScale({2, 1, 1});  // 0.2 now
  ASSERT_EQ(sensor->ForceUpdate(), 1);
  EXPECT_EQ(sensor->stayingCollider[0], nail->gameObject());

  sensor->ignoreObjects.emplace_back(nail->gameObject());
  EXPECT_FALSE(sensor->IsColliding());
  EXPECT_TRUE(sensor->stayingCollider.empty());
  sensor->ignoreObjects.clear();
  // The ignore list is empty again, so the mask alone now keeps the nail out.
  sensor->layerMask = engine::PhysicsLayers::GetMask("PlateLayer1");
  EXPECT_FALSE(sensor->IsColliding());
}

TEST_F(GetTriggeringTest, AnObjectWithTwoCollidersIsListedTwice) {
  GetTriggering* sensor = MakeSensor({0, 0});
  Nail* nail = MakeNail({0, 0});
  // Hits are counted by collider and not merged by object, so the length of the list is no count
  // of distinct nails.
  nail->gameObject()->AddComponent<engine::CircleCollider2D>();
  EXPECT_EQ(sensor->ForceUpdate(), 2);
}

}  // namespace
}  // namespace game
