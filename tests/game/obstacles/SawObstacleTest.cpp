/*
 * Plays the sawn plank through the generator and the touch replay, and checks the saw from its
 * first rest to its cut, its undo and the cases where it is left out. The usual course is to start
 * the level, move the nail from the saw's hole at (1.5, -3) to the free hole at (3, -5), run
 * frames, and then read the saw's state beside the board's lists of plates in play and plates
 * completed. Timing is measured inside the RunUntil conditions, which note the first frame that
 * shows a change, so the upper bounds leave a little room.
 */
#include "game/obstacles/SawObstacle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/geometry/PathMath.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/board/Nail.h"
#include "game/board/NailHole.h"
#include "game/board/Plate.h"
#include "game/board/PlateGameController.h"
#include "game/board/PlateHoleMask.h"
#include "game/editor/PlateGameControllerDesignMode.h"
#include "game/levels/LevelToolDataJson.h"
#include "game/obstacles/DashedLine.h"
#include "game/obstacles/SliceHelper.h"
#include "game/obstacles/SlicePlate.h"
#include "game/obstacles/SawLevelTest.h"

namespace game {
namespace {

using engine::Vec2;
using SawObstacleTest = sawtest::SawLevelTest;
using sawtest::SawLevel;
using sawtest::SawLevelPlan;

TEST_F(SawObstacleTest, TheGeneratorSwapsThePlateForAWholeSlicePlateWithPunchedPiecesAndASawOnItsHole) {
  StartSawLevel();
  SlicePlate* plate = Sawn();
  SawObstacle* saw = Saw();

  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Plate>(true).size(), 3u) << "the slice plate and its pieces";
  EXPECT_EQ(plate->name(), "Plate 1");
  EXPECT_TRUE(InPlay(plate));
  ASSERT_EQ(Board()->plates.size(), 1u) << "the pieces are never in play before the cut";
  ExpectWhole(*plate);
  EXPECT_EQ(plate->layerHolder.Get(), Board()->plateLayers[0].Get());

  // Each piece is its own side of x = 0.5 and carries the punched holes of the nails on it.
  const Plate* first = plate->splitSplates[0].Get();
  const Plate* second = plate->splitSplates[1].Get();
  const auto width = [](const Plate* piece) {
    const auto& b = engine::geometry::PathBounds(piece->plateCollider->GetPath(0));
    return b.max.x - b.min.x;
  };
  EXPECT_NEAR(width(first) + width(second), 5, 0.02f);
  // The plank spans x -2.5 to 2.5, so a cut at 0.5 leaves widths of 3 and 2.
  EXPECT_NEAR(std::max(width(first), width(second)), 3, 0.02f);
  // The order of the pieces in splitSplates is not relied on: the wider one is the left one, which
  // has both nails.
  const Plate* held = width(first) > width(second) ? first : second;
  const Plate* loose = held == first ? second : first;
  EXPECT_EQ(MasksOn(held), 2);
  EXPECT_EQ(held->plateCollider->pathCount(), 3) << "outline and two punched holes";
  EXPECT_EQ(MasksOn(loose), 0);
  EXPECT_EQ(loose->plateCollider->pathCount(), 1);
  // The plate's count takes in the masks of its pieces, since they are its children: 4 in all less
  // the held piece's 2 leaves its own 2.
  EXPECT_EQ(MasksOn(plate) - MasksOn(held), 2) << "the whole plate hangs on the same nails";
  EXPECT_FALSE(held->mainRenderer->outline.empty()) << "a piece draws its own part of the plate";
  // Each piece keeps the mask that stands on the side of the line it does not cover.
  for (const Plate* piece : {first, second}) {
    const engine::Transform* mask = piece->transform()->Find("Mask");
    ASSERT_NE(mask, nullptr);
    const float middle = piece->transform()->TransformPoint(
        engine::Vec3(engine::geometry::PathBounds(piece->plateCollider->GetPath(0)).Center())).x;
    // The product is negative only when mask and piece lie on opposite sides of the cut: the left
    // piece's middle is near x = -1, giving -1.5, so its mask must stand right of 0.5.
    EXPECT_LT((mask->position().x - 0.5f) * (middle - 0.5f), 0.0f);
  }
  ASSERT_TRUE(plate->cutMask);
  EXPECT_NE(plate->cutMask->transform()->parent(), plate->transform()) << "the cut mask rides on a piece";

  // The cut line runs from where the edge points' line meets the outline.
  EXPECT_LT(Vec2::Distance(plate->startPoint->transform()->localPosition().xy(), {0.5f, 0.75f}), 0.01f);
  // In the plate's own space the plank reaches from y = 0.75 to -0.75, so edge points at world y
  // 2.2 and -0.2 are pulled in to the outline.
  EXPECT_LT(Vec2::Distance(plate->endPoint->transform()->localPosition().xy(), {0.5f, -0.75f}), 0.01f);
  EXPECT_GE(plate->line->dashCount(), 3);

  ASSERT_TRUE(saw->nailHoleToCheck);
  EXPECT_LT(Vec2::Distance(saw->nailHoleToCheck->transform()->position().xy(), {1.5f, -3}), 1e-3f);
  EXPECT_TRUE(saw->nailHoleToCheck->IsHasNailNow());
  EXPECT_EQ(saw->sortingGroup->sortingLayerName, "NailHole");
  EXPECT_FALSE(engine::SceneManager::FindObjectOfType<SliceHelper>()) << "the design marker hides";
}

TEST_F(SawObstacleTest, ASawWhoseHoleHoldsANailNeverTriggers) {
  StartSawLevel();
  // Four seconds is also the limit within which a saw over an empty hole must fire in a later
  // test, so a saw that ignored its nail would show here.
  RunFor(4);
  EXPECT_FALSE(Saw()->activated);
  EXPECT_TRUE(Saw()->gameObject()->activeSelf());
  ExpectWhole(*Sawn());
  EXPECT_TRUE(Board()->completedPlates.empty());
}

TEST_F(SawObstacleTest, FreeingTheHoleTriggersTheSawAMomentLaterAndItCutsOnceAndPaysOnce) {
  StartSawLevel();
  SawObstacle* saw = Saw();
  SlicePlate* plate = Sawn();
  // The taps are written by hand because Move would run the frames itself, and the condition below
  // has to watch them to time the release.
  replay->taps = {{0.5, {1.5f, -3}}, {0.8, {3, -5}}};
  double freedAt = -1, firedAt = -1;
  ASSERT_TRUE(RunUntil([&] {
    if (freedAt < 0 && !saw->nailHoleToCheck->IsHasNailNow()) freedAt = engine::Time::UnscaledTime();
    if (firedAt < 0 && saw->activated) firedAt = engine::Time::UnscaledTime();
    return firedAt >= 0;
  }, 3));
  ASSERT_GE(freedAt, 0);
  EXPECT_GT(firedAt - freedAt, SawObstacle::TriggerSeconds - 1e-6);
  // The saw is looked at once a frame, so the upper bound allows 0.05 s beyond the delay; the
  // lower one forgives only rounding.
  EXPECT_LT(firedAt - freedAt, SawObstacle::TriggerSeconds + 0.05);
  EXPECT_EQ(saw->sortingGroup->sortingLayerName, "Nail");

  ASSERT_TRUE(RunUntil([&] { return !saw->gameObject()->activeSelf(); }, 3)) << "the saw is gone after its cut";
  EXPECT_EQ(saw->cutsDone(), 1);
  EXPECT_FALSE(plate->gameObject()->activeSelf());
  EXPECT_FALSE(InPlay(plate));
  EXPECT_EQ(TimesCompleted(plate), 1) << "the sawn plate pays its wood";
  EXPECT_GE(Board()->collectedWood, PlateGameController::WoodMin);
  EXPECT_FALSE(Board()->isWon) << "the pieces are on the board";
  for (const auto& piece : plate->splitSplates) {
    // The plank was described with layer index 0, so its pieces become children of that layer and
    // no longer hang below the hidden plate.
    EXPECT_EQ(piece->transform()->parent(), Board()->plateLayers[0]->transform());
    EXPECT_TRUE(piece->plateCollider->enabled());
    EXPECT_TRUE(piece->mainRenderer->enabled());
  }

  // The loose piece falls out of the board; the one on the two nails hangs where it was cut.
  Plate* held = plate->splitSplates[0].Get();
  Plate* loose = plate->splitSplates[1].Get();
  if (MasksOn(held) == 0) std::swap(held, loose);
  const engine::Vec3 heldAt = held->transform()->position();
  RunFor(4);
  EXPECT_EQ(TimesCompleted(loose), 1);
  EXPECT_FALSE(InPlay(loose));
  EXPECT_TRUE(InPlay(held));
  EXPECT_LT(engine::Vec3::Distance(held->transform()->position(), heldAt), 0.2f);
  EXPECT_EQ(TimesCompleted(plate), 1) << "a cut pays once";
  EXPECT_FALSE(Board()->isWon);
}

// A long frame once carried a fast saw past its target over and over; each step now stops at it.
TEST_F(SawObstacleTest, AtALongFrameTimeAFastSawStillArrivesAndCutsOnce) {
  StartSawLevel();
  SawObstacle* saw = Saw();
  // One 0.25 s frame at these speeds allows a flight step of 15 and a sawing step of 7.5, against
  // less than 5 to either end of the cut and a cut 1.5 long.
  saw->flySpeed = 60;
  saw->sawSpeed = 30;
  Move({1.5f, -3}, {3, -5}, 0);
  for (int i = 0; i < 24 && saw->gameObject()->activeSelf(); ++i) Frame(0.25);
  EXPECT_FALSE(saw->gameObject()->activeSelf());
  EXPECT_EQ(saw->cutsDone(), 1);
  EXPECT_EQ(TimesCompleted(Sawn()), 1);
}

TEST_F(SawObstacleTest, ASawCannotFlyUntilTheBoardHasBeenLiveForItsStartDelayAndWarmUp) {
  Start(SawLevel({.nailInSawHole = false}));
  ASSERT_TRUE(RunUntil([] { return Saw() != nullptr; }, 2));
  double liveAt = -1, firedAt = -1;
  ASSERT_TRUE(RunUntil([&] {
    if (liveAt < 0 && LoggedWith(engine::LogLevel::Info, "Gen level completed") > 0) liveAt = engine::Time::UnscaledTime();
    if (firedAt < 0 && Saw()->activated) firedAt = engine::Time::UnscaledTime();
    return firedAt >= 0;
  }, 4));
  ASSERT_GE(liveAt, 0);
  const double earliest = PlateGameControllerDesignMode::SawStartDelay + SawObstacle::WarmUpSeconds;
  EXPECT_GT(firedAt - liveAt, earliest);
  // The hole is empty from the start, so only the delays hold the saw back; the upper bound adds
  // TriggerSeconds because that wait may still run after them.
  EXPECT_LT(firedAt - liveAt, earliest + SawObstacle::TriggerSeconds + 0.1);
}

TEST_F(SawObstacleTest, UndoingTheMoveThatFreedTheSawBringsBackTheWholePlateAndTheSawArmed) {
  StartSawLevel();
  SawObstacle* saw = Saw();
  SlicePlate* plate = Sawn();
  const engine::Vec3 restingAt = saw->transform()->position();
  Move({1.5f, -3}, {3, -5}, 3);
  ASSERT_EQ(saw->cutsDone(), 1);
  ASSERT_FALSE(plate->gameObject()->activeSelf());

  ASSERT_TRUE(Board()->Undo());
  RunFor(0.5);
  ExpectWhole(*plate);
  EXPECT_TRUE(InPlay(plate));
  EXPECT_TRUE(saw->gameObject()->activeSelf());
  EXPECT_FALSE(saw->activated);
  EXPECT_LT(engine::Vec3::Distance(saw->transform()->position(), restingAt), 1e-3f);
  EXPECT_EQ(saw->sortingGroup->sortingLayerName, "NailHole");
  EXPECT_TRUE(saw->nailHoleToCheck->IsHasNailNow()) << "the nail is back in the saw's hole";
  // The loose piece had fallen away before the undo, so matching positions show that the pieces
  // were carried back to the plate.
  for (const auto& piece : plate->splitSplates) {
    EXPECT_LT(Vec2::Distance(piece->transform()->position().xy(), plate->transform()->position().xy()), 1e-3f);
  }
  RunFor(1);
  EXPECT_FALSE(saw->activated) << "armed, waiting for its hole";

  // Freed again, it cuts again; the plate paid the first time.
  Move({1.5f, -3}, {3, -5}, 3);
  // Undo does not reset cutsDone, so the second cut makes it 2, while the plate's entry in
  // completedPlates stays the only one.
  EXPECT_EQ(saw->cutsDone(), 2);
  EXPECT_FALSE(plate->gameObject()->activeSelf());
  EXPECT_EQ(TimesCompleted(plate), 1);
  for (const auto& piece : plate->splitSplates) EXPECT_NE(piece->transform()->parent(), plate->transform());
}

// A saw whose line cannot split the plate in two is left out: no shapeless pieces, a plain plate.
TEST_F(SawObstacleTest, ASawThatCannotCutItsPlateInTwoIsLeftOutAndThePlateStaysOrdinary) {
  struct Case {
    const char* what;
    SawLevelPlan plan;
    const char* reason;
  };
  // The cross's arms are a third of its size wide: a line across the corner between its left and
  // top arms cuts off the corner of each and leaves the rest, three pieces.
  const Case cases[] = {
      {"a line beside the plate", {.edgeStart = {4, 2.2f}, .edgeEnd = {4, -0.2f}}, "separates nothing"},
      {"a line across two arms of a cross",
       {.edgeStart = {-2.4f, 1.45f},
        .edgeEnd = {-0.45f, 3.4f},
        .shape = "Cross",
        .plankSize = {4.5f, 4.5f},
        .nails = {{-1.5f, 1}, {1.5f, 1}}},
       "makes 3 pieces"},
  };
  // The first line runs at x = 4, past the plank's end at 2.5. The second follows y = x + 3.85
  // over a cross centred on (0, 1) with arms 1.5 wide: it clips the left arm's corner at (-2.25,
  // 1.75) and the top arm's at (-0.75, 3.25).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    // Cleared for each case, or the error counts of 1 below could include messages from the case
    // before.
    logged.clear();
    Start(SawLevel(c.plan));
    ASSERT_TRUE(RunUntilEntered());
    EXPECT_EQ(Saw(), nullptr);
    EXPECT_EQ(Sawn(), nullptr);
    EXPECT_EQ(LoggedWith(engine::LogLevel::Error, "[Gen] Plate 1: the saw cannot cut it"), 1);
    EXPECT_EQ(LoggedWith(engine::LogLevel::Error, c.reason), 1);
    const auto plates = engine::SceneManager::FindObjectsOfType<Plate>(true);
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_TRUE(InPlay(plates.front()));
    EXPECT_GE(MasksOn(plates.front()), 1) << "held by its nails as any plate";
    // An empty outline marks an ordinary plate, unlike the pieces of a slice plate, which carry
    // their own.
    EXPECT_TRUE(plates.front()->mainRenderer->outline.empty());
    // Freeing the hole the saw would have guarded changes nothing.
    Move({1.5f, -3}, {3, -5}, 1);
    EXPECT_TRUE(InPlay(plates.front()));
    EXPECT_TRUE(Board()->completedPlates.empty());
  }
}

}  // namespace
}  // namespace game
