#include "content/BoardTemplates.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/board/BoardTest.h"
#include "game/board/GetTriggering.h"
#include "game/board/NailHole.h"
#include "game/board/PlateHoleMask.h"

namespace content {
namespace {

using engine::Vec2;

using BoardTemplatesTest = testing_support::BoardTest;

// The whole point of the templates' values: a nail from its template holds a plate from its
// template through the hole it punches, and the plate falls once the nail is gone.
TEST_F(BoardTemplatesTest, ATemplatePlateHangsOnATemplateNail) {
  game::Plate* plate = MakePlate({0, 0});
  plate->GetComponent<engine::Rigidbody2D>()->SetGravityScale(1);
  game::Nail* nail = MakeNail({-0.8f, 0.2f});
  EXPECT_LT(nail->collider2d->radius() * nail->transform()->lossyScale().x, nail->Radius());
  nail->FindPlateCollider(true, 0.05);
  ASSERT_EQ(plate->plateCollider->pathCount(), 2);

  Advance(2);
  const Vec2 hole = plate->transform()->TransformPoint({-0.8f, 0.2f, 0}).xy();
  EXPECT_LT(Vec2::Distance(hole, {-0.8f, 0.2f}), 0.05f);
  EXPECT_GT(std::fabs(plate->transform()->rotation()), 20);  // it swings down around its one nail

  nail->transform()->SetPosition({8, 8, 0});
  Advance(1);
  EXPECT_LT(plate->transform()->position().y, -3);
}

TEST_F(BoardTemplatesTest, HolesAndMasksSenseWhatTheirFieldsSay) {
  engine::GameObject* holeObject = BuildHole(nullptr);
  auto* hole = holeObject->GetComponent<game::NailHole>();
  EXPECT_EQ(holeObject->tag(), "NailHole");
  EXPECT_EQ(hole->getTriggering, holeObject->GetComponent<game::GetTriggering>());
  EXPECT_FALSE(hole->lockObject->activeSelf());
  MakePlate({5, 0});
  EXPECT_TRUE(hole->CanPlace());
  hole->transform()->SetPosition({5, 0, 0});
  EXPECT_TRUE(hole->IsCollideWithPlate());

  // A hole mask on a plate sees a nail in its hole but not the plate around it.
  game::Plate* plate = MakePlate({0, 0});
  game::PlateHoleMask* mask = plate->CreateMask({0.5f, 0, 0}, 0.25f);
  EXPECT_EQ(mask->transform()->parent(), plate->transform());
  EXPECT_FALSE(mask->IsHasNailNow());
  MakeNail({0.5f, 0});
  EXPECT_TRUE(mask->IsHasNailNow());
}

}  // namespace
}  // namespace content
