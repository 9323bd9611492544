/*
 * Checks a nail's marks and hints, and the validation that decides whether it may have a hole in a
 * plate. That validation runs as a coroutine: the plate's outline is turned into temporary edge
 * colliders, a nail touching them is an error on both nail and plate, and a nail clear of them may
 * have its hole punched and a mask added. Tests have to advance time before reading results,
 * except for FindPlateCollider and the edge helpers, which finish within the call.
 */
#include "game/board/Nail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/physics/EdgeCollider2D.h"
#include "game/board/BoardTest.h"
#include "game/board/CheckEdgeCollider.h"
#include "game/board/PlateHoleMask.h"
#include "game/board/PunchHoleInCollider.h"

namespace game {
namespace {

using engine::Vec2;

using NailTest = testing_support::BoardTest;

TEST_F(NailTest, AnUnremovableNailShowsItsMarkFromTheStart) {
  Nail* nail = MakeNail({0, 0});
  // Writing the field leaves the mark object alone; the first frame applies it. SetIsUnRemoveable,
  // used further down, updates both at once.
  nail->isUnRemoveable = true;
  EXPECT_FALSE(nail->unRemoveableObject->activeSelf());
  Frame();
  EXPECT_TRUE(nail->unRemoveableObject->activeSelf());
  EXPECT_TRUE(nail->IsUnRemoveable());
  EXPECT_FALSE(nail->CanPick());
  nail->SetIsUnRemoveable(false);
  EXPECT_FALSE(nail->unRemoveableObject->activeSelf());
  EXPECT_TRUE(nail->CanPick());
}

TEST_F(NailTest, RemovalHintPulsesTheRingGreenUntilHidden) {
  Nail* nail = MakeNail({0, 0});
  nail->ShowHintRemove(true);
  EXPECT_EQ(nail->ring->color, (engine::Color{0, 1, 0, 1}));
  std::vector<float> alphas;
  for (int i = 0; i < 4; ++i) {
    // Alpha falls from 1 to 0.5 in 0.25 s and climbs back in the next 0.25 s, so the four samples
    // catch it halfway down, at the bottom, halfway up and at the top.
    Advance(0.125);
    alphas.push_back(nail->ring->color.a);
  }
  EXPECT_GT(alphas[0], 0.5f);
  EXPECT_LT(alphas[0], 1);
  EXPECT_NEAR(alphas[1], 0.5f, 0.02f);
  EXPECT_NEAR(alphas[3], 1, 0.02f);  // and back, over and over
  Advance(0.25);
  EXPECT_NEAR(nail->ring->color.a, 0.5f, 0.02f);

  // The pulse stands at its bottom here. Restarted, it is at 0.5 again after 0.25 s; had the old
  // one simply run on, it would be back near 1.
  nail->ShowHintRemove(true);  // showing again restarts from green rather than stacking pulses
  Advance(0.25);
  EXPECT_NEAR(nail->ring->color.a, 0.5f, 0.02f);
  nail->ShowHintRemove(false);
  // Longer than half a pulse, so a tween that outlived the hiding would show up as a changed
  // colour.
  Advance(0.3);
  EXPECT_EQ(nail->ring->color, engine::Color::Black());
}

TEST_F(NailTest, OverlappingNailsAreMarked) {
  Nail* nail = MakeNail({0, 0});
  MakeNail({0.6f, 0});  // circles of 0.22 with 0.16 between them
  // True means clear of other nails. At 0.4 apart, two circles of 0.22 overlap by 0.04, and just
  // the nail that was asked gets the mark.
  EXPECT_TRUE(nail->CheckOverlapNail());
  EXPECT_FALSE(nail->errorSprite->activeSelf());
  Nail* close = MakeNail({0.4f, 0});
  EXPECT_FALSE(nail->CheckOverlapNail());
  EXPECT_TRUE(nail->errorSprite->activeSelf());
  EXPECT_FALSE(close->errorSprite->activeSelf());
}

// The validated hole: a plate of 3 x 1.5 at the origin, weightless and a trigger as while a level is
// built, and one nail.
class CreateHoleInPlateTest : public NailTest {
 protected:
  void SetUp() override {
    NailTest::SetUp();
    plate = MakePlate({0, 0});
    plate->plateCollider->SetIsTrigger(true);
    // A parent of the nail's own lets the tests see that it hangs where it did before once a check
    // is over.
    holder = engine::GameObject::Create("nails");
  }
  Nail* NailAt(Vec2 at) {
    Nail* nail = MakeNail(at);
    nail->transform()->SetParent(holder->transform());
    return nail;
  }
  // Runs the check over frames and returns what the callback heard.
  std::optional<bool> Run(Nail* nail, bool createHole = true) {
    // The first frame lets the freshly made nail and plate start before the check touches them.
    Frame();
    std::optional<bool> heard;
    auto callback = [&heard](bool fits) { heard = fits; };
    nail->StartCoroutine(nail->CreateHoleInPlate(plate, true, 0.05, createHole, callback, false));
    // The callback writes to a local by reference, so the coroutine has to be finished before Run
    // returns. If it never reports, the result stays empty and equals neither true nor false.
    Advance(0.2);
    return heard;
  }

  Plate* plate = nullptr;
  engine::GameObject* holder = nullptr;
};

TEST_F(CreateHoleInPlateTest, ANailInsideGetsItsHole) {
  Nail* nail = NailAt({0.8f, 0.2f});
  EXPECT_EQ(Run(nail), true);
  // One path is the outline and the second is the new hole, which is why its centre no longer
  // counts as inside the plate.
  ASSERT_EQ(plate->plateCollider->pathCount(), 2);
  EXPECT_FALSE(plate->plateCollider->OverlapPoint({0.8f, 0.2f}));
  const auto masks = plate->gameObject()->GetComponentsInChildren<PlateHoleMask>();
  ASSERT_EQ(masks.size(), 1u);
  EXPECT_EQ(masks[0]->transform()->position().xy(), (Vec2{0.8f, 0.2f}));
  EXPECT_EQ(nail->transform()->parent(), holder->transform());
  EXPECT_FALSE(plate->errorSprite->gameObject()->activeSelf());
  EXPECT_FALSE(nail->errorSprite->activeSelf());
  // The plate had no outline recorder, so one was added and the temporary edges went again.
  EXPECT_NE(plate->GetComponent<CheckEdgeCollider>(), nullptr);
  EXPECT_TRUE(plate->gameObject()->GetComponents<engine::EdgeCollider2D>().empty());
}

TEST_F(CreateHoleInPlateTest, ANailAcrossTheOutlineIsAnErrorAndGetsNoHole) {
  // The plate reaches 1.5 to each side and 0.75 up and down. With a radius of 0.22 the nails end
  // at x = 1.67, at y = -0.92, and at x = -1.52 with y = 0.82, so they cross one side, the bottom
  // and a corner.
  for (Vec2 at : {Vec2{1.45f, 0}, Vec2{0, -0.7f}, Vec2{-1.3f, 0.6f}}) {
    // The error of the previous round has to be cleared, or the check below would pass on the old
    // mark.
    plate->HideError();
    Nail* nail = NailAt(at);
    EXPECT_EQ(Run(nail), false) << at.x << ", " << at.y;
    EXPECT_TRUE(plate->errorSprite->gameObject()->activeSelf());
    EXPECT_TRUE(nail->errorSprite->activeSelf());
    engine::Object::Destroy(nail->gameObject());
  }
  EXPECT_EQ(plate->plateCollider->pathCount(), 1);
  EXPECT_TRUE(plate->gameObject()->GetComponentsInChildren<PlateHoleMask>().empty());
}

// Well inside the plate's box but across the rim of a hole already punched: only the traced
// outline can tell.
TEST_F(CreateHoleInPlateTest, ANailAcrossAnotherHolesRimIsAnError) {
  ASSERT_TRUE(PunchHoleInCollider::CreateHole(plate->plateCollider.Get(), {0, 0}, 0.25f, false, 0));
  // The nail covers x from 0.13 to 0.57, and the rim of the punched hole lies at 0.25.
  Nail* nail = NailAt({0.35f, 0});
  EXPECT_EQ(Run(nail), false);
  EXPECT_TRUE(nail->errorSprite->activeSelf());
  EXPECT_EQ(plate->plateCollider->pathCount(), 2);
}

TEST_F(CreateHoleInPlateTest, AFittingNailWithoutHoleCreationOnlyReports) {
  plate->gameObject()->AddComponent<CheckEdgeCollider>();
  Nail* nail = NailAt({0, 0});
  EXPECT_EQ(Run(nail, false), true);
  EXPECT_EQ(plate->plateCollider->pathCount(), 1);
  // The recorder was already there and destroyEdgeDetect was off: the edges stay for the caller.
  EXPECT_EQ(plate->gameObject()->GetComponents<engine::EdgeCollider2D>().size(), 1u);
}

TEST_F(CreateHoleInPlateTest, EveryPlateUnderTheNailIsCheckedInTurn) {
  // The upper plate covers x from 0.5 to 3.5 and the nail 0.38 to 0.82, so its left end cuts
  // through the nail, while the lower plate ends at 1.5 and holds it whole.
  Plate* upper = MakePlate({2, 0}, {3, 1.5f}, 2);
  upper->plateCollider->SetIsTrigger(true);
  Nail* nail = NailAt({0.6f, 0});  // inside the lower plate, across the upper one's left end
  Frame();
  std::vector<bool> heard;
  auto callback = [&heard](bool fits) { heard.push_back(fits); };
  nail->StartCoroutine(nail->CheckColliderPlateRoutine(true, 0.05, true, callback, true));
  Advance(0.5);
  ASSERT_EQ(heard.size(), 2u);
  // One verdict per plate: the error on the upper plate doesn't stop the lower one from getting
  // its hole.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), true), 1);
  EXPECT_EQ(plate->plateCollider->pathCount(), 2);
  EXPECT_EQ(upper->plateCollider->pathCount(), 1);
  EXPECT_TRUE(upper->errorSprite->gameObject()->activeSelf());

  // A nail over no plate: nothing to report.
  Nail* lone = NailAt({8, 8});
  heard.clear();
  lone->layerMask = engine::PhysicsLayers::AllLayers;  // finds itself, which is no plate
  lone->StartCoroutine(lone->CheckColliderPlateRoutine(true, 0.05, true, callback, true));
  Advance(0.2);
  EXPECT_TRUE(heard.empty());
}

TEST_F(CreateHoleInPlateTest, CheckColliderPlateLooksOnlyAtThePlatesItIsGiven) {
  Plate* upper = MakePlate({2, 0}, {3, 1.5f}, 2);
  upper->plateCollider->SetIsTrigger(true);
  Nail* nail = NailAt({0.6f, 0});  // fits the lower plate, crosses the upper one
  Frame();
  // This overload starts its own coroutine and takes a single plate, while the one used at the end
  // is handed to StartCoroutine with a list and punches the plates in it.
  nail->CheckColliderPlate(plate, true, 0.05);
  Advance(0.2);
  EXPECT_FALSE(plate->errorSprite->gameObject()->activeSelf());
  EXPECT_FALSE(upper->errorSprite->gameObject()->activeSelf());
  EXPECT_EQ(plate->plateCollider->pathCount(), 1);  // a check, not a punch

  nail->CheckColliderPlate(upper, true, 0.05);
  Advance(0.2);
  EXPECT_TRUE(upper->errorSprite->gameObject()->activeSelf());

  nail->StartCoroutine(nail->CheckColliderPlate(true, 0.05, true, {engine::Handle<Plate>(plate)}));
  Advance(0.3);
  EXPECT_EQ(plate->plateCollider->pathCount(), 2);
  EXPECT_EQ(upper->plateCollider->pathCount(), 1);
}

TEST_F(CreateHoleInPlateTest, FindPlateColliderPunchesEveryPlateAtOnce) {
  // This plate covers x from -1 to 2, so the nail fits inside both it and the first plate; the
  // third begins at 4.5 and must stay whole.
  Plate* upper = MakePlate({0.5f, 0}, {3, 1.5f}, 2);
  Plate* aside = MakePlate({6, 0});
  Nail* nail = NailAt({0.2f, 0.1f});
  nail->FindPlateCollider(true, 0.05);
  // No time has been advanced, so the holes and masks have to be there as soon as the call
  // returns.
  for (Plate* p : {plate, upper}) {
    EXPECT_EQ(p->plateCollider->pathCount(), 2);
    EXPECT_FALSE(p->plateCollider->OverlapPoint({0.2f, 0.1f}));
    EXPECT_EQ(p->gameObject()->GetComponentsInChildren<PlateHoleMask>().size(), 1u);
  }
  EXPECT_EQ(aside->plateCollider->pathCount(), 1);
  EXPECT_EQ(nail->transform()->parent(), holder->transform());
  EXPECT_LT(Vec2::Distance(nail->transform()->position().xy(), {0.2f, 0.1f}), 1e-5f);
}

TEST_F(NailTest, EdgeChainsFollowEveryPathAndGoAtOnce) {
  Plate* plate = MakePlate({0, 0});
  plate->CreateMask({}, 0.25f);
  ASSERT_TRUE(PunchHoleInCollider::CreateHole(plate->plateCollider.Get(), {0, 0}, 0.25f, false, 0));
  const auto edges = Nail::ConvertPolygonToEdgeCollider(plate->plateCollider.Get());
  ASSERT_EQ(edges.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(edges[static_cast<size_t>(i)]->isTrigger());
    // Edge chains come in the order of the polygon's paths, with the same points, so index i means
    // the same contour in both.
    EXPECT_EQ(edges[static_cast<size_t>(i)]->points(), plate->plateCollider->GetPath(i));
  }
  Nail::DestroyAllTempEdgeCollider(edges);
  // No frame runs in between, so the removal can't be a deferred one.
  EXPECT_TRUE(plate->gameObject()->GetComponents<engine::EdgeCollider2D>().empty());

  // A null collider is accepted: it yields an empty list and logs a warning.
  EXPECT_TRUE(Nail::ConvertPolygonToEdgeCollider(nullptr).empty());
  EXPECT_EQ(logged.back().level, engine::LogLevel::Warning);
}

}  // namespace
}  // namespace game
