/*
 * Builds whole levels in the description scene and checks the playable board that comes out. Start
 * hands over a description, RunUntilEntered runs frames until the level is entered, and the tests
 * then look at generated holes, punched plates, locks and log messages. Two builds stop short of
 * that on purpose: one is won while still building, the other is refused for overlapping plates.
 * The last test calls GenLevel directly to see when a repeated build is ignored and when it runs.
 */
#include "game/editor/PlateGameControllerDesignMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/board/HoleThrought.h"
#include "game/board/Nail.h"
#include "game/board/NailHole.h"
#include "game/board/Plate.h"
#include "game/board/PlateHoleMask.h"
#include "game/obstacles/KeyObstacle.h"
#include "support/LevelSceneTest.h"

namespace game {
namespace {

using engine::Vec2;

class PlateGameControllerDesignModeTest : public testing_support::LevelSceneTest {
 protected:
  // Counts the punched holes of a plate around a point. A missing plate is recorded as a failure
  // and gives 0, so the test reports it instead of crashing.
  static int MasksNear(const Plate* plate, Vec2 at) {
    if (!plate) {
      ADD_FAILURE() << "no plate to count masks on";
      return 0;
    }
    int n = 0;
    for (const PlateHoleMask* mask : plate->gameObject()->GetComponentsInChildren<PlateHoleMask>()) {
      // The plate settles onto its nails by a few hundredths once it is dynamic.
      n += Vec2::Distance(mask->transform()->position().xy(), at) < 0.1f;
    }
    return n;
  }
  // Returns the holes in child order, the order they were generated in. The tests rely on this
  // when they match holes to nails by index. It is empty when there is no board.
  static std::vector<NailHole*> GeneratedHoles() {
    std::vector<NailHole*> out;
    const PlateGameController* board = Board();
    if (!board) return out;
    for (const auto& child : board->holeHolder->children()) out.push_back(child->GetComponent<NailHole>());
    return out;
  }
};

TEST_F(PlateGameControllerDesignModeTest, EveryNailGetsOneNumberedHoleAndEveryPlateItsPunchedHoles) {
  LevelToolData level;
  level.plateToolDatas = std::vector<PlateToolData>{PlateAt(0, 0, 5, 1.5f, 0), PlateAt(0, 3, 3, 1.5f, 1)};
  level.nailToolDatas = std::vector<NailToolData>{NailAt(-1.5f, 0), NailAt(1.5f, 0), NailAt(0, 3)};
  level.holeToolDatas = std::vector<HoleToolData>{HoleAt(3, -4)};
  Start(level);
  ASSERT_TRUE(RunUntilEntered());

  PlateGameController* board = Board();
  ASSERT_NE(board, nullptr);
  const std::vector<NailHole*> holes = GeneratedHoles();
  ASSERT_EQ(holes.size(), 3u);
  const auto& nails = board->nailHolder->children();
  // Hole i belongs to nail i: same order, same place, and the nail already refers to the hole it
  // sits in.
  for (size_t i = 0; i < holes.size(); ++i) {
    EXPECT_EQ(holes[i]->name(), "GenHole " + std::to_string(i + 1));
    const Nail* nail = nails[i]->GetComponent<Nail>();
    ASSERT_NE(nail, nullptr);
    EXPECT_EQ(nail->currentNailHole.Get(), holes[i]);
    EXPECT_EQ(holes[i]->transform()->position(), nail->transform()->position());
  }
  EXPECT_EQ(board->autoGenHoles.size(), 3u);
  EXPECT_EQ(board->nailHoles.size(), 5u) << "generated holes, the hand-placed one and the hidden extra hole";
  ASSERT_EQ(board->plates.size(), 2u);
  const Plate* lower = board->plateLayers[0]->children().front()->GetComponent<Plate>();
  ASSERT_NE(lower, nullptr);
  // The outline is one path and each nail through the plate adds another: the nails at x -1.5 and
  // 1.5 make three. The nail at y 3 belongs to the upper plate.
  EXPECT_EQ(lower->plateCollider->pathCount(), 3) << "outline and two punched holes";
  EXPECT_EQ(MasksNear(lower, {-1.5f, 0}), 1);
  EXPECT_EQ(MasksNear(lower, {1.5f, 0}), 1);
  for (const auto& plate : board->plates) {
    const auto* body = plate->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_FALSE(plate->plateCollider->isTrigger());
  }
  EXPECT_FALSE(static_cast<PlateGameControllerDesignMode*>(board)->loadingCover->activeSelf());
  EXPECT_EQ(CountLogged(engine::LogLevel::Info, "Start gen 0.016667"), 1);

  // Held by their nails, the plates stay where the description put them.
  Advance(2);
  // A plate that came loose during the wait would have fallen, and the height check below allows
  // only the small settling onto the nails.
  EXPECT_EQ(board->plates.size(), 2u);
  EXPECT_NEAR(lower->transform()->position().y, 0, 0.05f);
  EXPECT_FALSE(board->isWon);
}

TEST_F(PlateGameControllerDesignModeTest, AThroughHoleOverTwoPlatesLeavesAnEmptyHoleAndPunchesBoth) {
  LevelToolData level;
  // The lower plate covers x -3.5 to 3.5 and the upper one x -1.25 to 3.25, so the through hole at
  // x 1 lies over both, while the nail at x -2.75 meets only the lower.
  level.plateToolDatas = std::vector<PlateToolData>{PlateAt(0, 0, 7, 1.5f, 0), PlateAt(1, 0, 4.5f, 1.5f, 1)};
  level.nailToolDatas = std::vector<NailToolData>{NailAt(-2.75f, 0), NailAt(-0.5f, 0), NailAt(2.5f, 0)};
  level.holeToolDatas = std::vector<HoleToolData>{};
  level.holeThroughtToolDatas = std::vector<HoleToolData>{HoleAt(1, 0)};
  Start(level);
  ASSERT_TRUE(RunUntilEntered());

  EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<HoleThrought>(true).empty());
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Nail>().size(), 3u) << "the temporary nail is gone";
  const std::vector<NailHole*> holes = GeneratedHoles();
  // Three nails and one through hole. The through hole is built with a temporary nail, which gets
  // a hole like any other and is then removed.
  ASSERT_EQ(holes.size(), 4u);
  // Looks the hole up by place, so that its number in the name can be checked separately.
  const auto through = std::find_if(holes.begin(), holes.end(),
                                    [](NailHole* h) { return Vec2::Distance(h->transform()->position().xy(), {1, 0}) < 1e-4f; });
  ASSERT_NE(through, holes.end());
  EXPECT_EQ((*through)->name(), "GenHole 4") << "temporary nails come after the description's";
  EXPECT_TRUE((*through)->CanPlace()) << "nothing sits in it and both plates are punched there";
  const PlateGameController* board = Board();
  ASSERT_NE(board, nullptr);
  for (const auto& layer : {board->plateLayers[0], board->plateLayers[1]}) {
    EXPECT_EQ(MasksNear(layer->children().front()->GetComponent<Plate>(), {1, 0}), 1);
  }
}

TEST_F(PlateGameControllerDesignModeTest, ALockedThroughHoleBecomesALockedHoleWithItsKey) {
  LevelToolData level;
  level.plateToolDatas = std::vector<PlateToolData>{PlateAt(0, 0, 5, 1.5f, 0)};
  level.nailToolDatas = std::vector<NailToolData>{NailAt(-1.5f, 0)};
  level.holeToolDatas = std::vector<HoleToolData>{};
  HoleToolData locked = HoleAt(1.5f, 0);
  locked.isLocked = true;
  locked.keyTransformData = samples::Placement(0, 2);
  level.holeThroughtToolDatas = std::vector<HoleToolData>{locked};
  Start(level);
  ASSERT_TRUE(RunUntilEntered());

  const std::vector<NailHole*> holes = GeneratedHoles();
  ASSERT_EQ(holes.size(), 2u);
  // Index 0 is the hole of the only nail; the one from the through hole follows it.
  NailHole* hole = holes[1];
  EXPECT_TRUE(hole->isLocked);
  auto* key = hole->GetComponentInChildren<KeyObstacle>(true);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->lockHole.Get(), hole);
  EXPECT_FALSE(key->isDesign);
  // The plate is punched here, so it is the lock that keeps a nail out.
  EXPECT_FALSE(hole->CanPlace());
}

TEST_F(PlateGameControllerDesignModeTest, PlatesHeldOnlyByUnremovableNailsWinWhileBuilding) {
  LevelToolData level;
  level.plateToolDatas = std::vector<PlateToolData>{PlateAt(0, 0, 3, 1.5f, 0), PlateAt(0, 3, 3, 1.5f, 1)};
  // The third argument marks a nail as unremovable. The first plate has two of them and the second
  // has one, which is how the list below would reach three if plates were added once per nail.
  level.nailToolDatas = std::vector<NailToolData>{NailAt(-0.8f, 0, true), NailAt(0.8f, 0, true), NailAt(0, 3, true)};
  Start(level);
  // Waits for the win itself, because RunUntilEntered would wait for an entry that does not come.
  // The board may not exist in the first frames, hence the null check.
  ASSERT_TRUE(RunUntil([] {
    const PlateGameController* board = Board();
    return board && board->isWon;
  }, 1));
  EXPECT_FALSE(replay->Report().entered) << "won before the level was entered";
  const PlateGameController* board = Board();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->ignoreWinPlates.size(), 2u) << "each plate is listed once, however many such nails it has";
}

// Found by fuzzing: overlapping plates of one layer held the physics for tens of seconds a step.
TEST_F(PlateGameControllerDesignModeTest, PlatesOfOneLayerThatOverlapAreNeverPlayed) {
  LevelToolData level;
  // Both are 3 wide on layer index 2: x -1.5 to 1.5 and -0.5 to 2.5 share a strip one unit wide.
  level.plateToolDatas = std::vector<PlateToolData>{PlateAt(0, 0, 3, 1.5f, 2), PlateAt(1, 0.3f, 3, 1.5f, 2)};
  level.nailToolDatas = std::vector<NailToolData>{NailAt(-1, 0), NailAt(2, 0.3f)};
  Start(level);
  EXPECT_FALSE(RunUntilEntered(3));
  EXPECT_EQ(CountLogged(engine::LogLevel::Error, "[Gen] plates of one layer overlap; the board cannot be played"), 1);

  // On different layers the same plates make a board.
  Restart();
  (*level.plateToolDatas)[1].layerIndex = 3;
  // Only the layer of the second plate has changed, so the shared layer alone was the reason for
  // the refusal.
  Start(level);
  EXPECT_TRUE(RunUntilEntered(3));
}

TEST_F(PlateGameControllerDesignModeTest, ASecondBuildRightAfterTheFirstIsIgnored) {
  LevelToolData level;
  level.plateToolDatas = std::vector<PlateToolData>{PlateAt(0, 0, 3, 1.5f, 0)};
  level.nailToolDatas = std::vector<NailToolData>{NailAt(0, 0)};
  Start(level);
  // Gives the first build a frame to begin, so the next call arrives while it is still under way.
  Frame();
  int calls = 0;
  Board()->GenLevel([&calls] { ++calls; });
  ASSERT_TRUE(RunUntilEntered());
  // The callback of an ignored call is dropped, not kept for when the running build ends.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(CountLogged(engine::LogLevel::Info, "Gen level completed 0.166667"), 1);
  EXPECT_EQ(GeneratedHoles().size(), 1u);

  Advance(1);
  // By now the first build is over and a second has passed, so this call is accepted.
  Board()->GenLevel([&calls] { ++calls; });
  Advance(0.5);
  EXPECT_EQ(calls, 1) << "half a second later a build runs again";
  EXPECT_EQ(GeneratedHoles().size(), 1u) << "and replaces the holes it made before";
}

}  // namespace
}  // namespace game
