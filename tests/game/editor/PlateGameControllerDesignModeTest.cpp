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
  static int MasksNear(const Plate* plate, Vec2 at) {
    int n = 0;
    for (const PlateHoleMask* mask : plate->gameObject()->GetComponentsInChildren<PlateHoleMask>()) {
      // The plate settles onto its nails by a few hundredths once it is dynamic.
      n += Vec2::Distance(mask->transform()->position().xy(), at) < 0.1f;
    }
    return n;
  }
  static std::vector<NailHole*> GeneratedHoles() {
    std::vector<NailHole*> out;
    for (const auto& child : Board()->holeHolder->children()) out.push_back(child->GetComponent<NailHole>());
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

  const std::vector<NailHole*> holes = GeneratedHoles();
  ASSERT_EQ(holes.size(), 3u);
  const auto& nails = Board()->nailHolder->children();
  for (size_t i = 0; i < holes.size(); ++i) {
    EXPECT_EQ(holes[i]->name(), "GenHole " + std::to_string(i + 1));
    const Nail* nail = nails[i]->GetComponent<Nail>();
    EXPECT_EQ(nail->currentNailHole.Get(), holes[i]);
    EXPECT_EQ(holes[i]->transform()->position(), nail->transform()->position());
  }
  EXPECT_EQ(Board()->autoGenHoles.size(), 3u);
  EXPECT_EQ(Board()->nailHoles.size(), 5u) << "generated holes, the hand-placed one and the hidden extra hole";
  ASSERT_EQ(Board()->plates.size(), 2u);
  const Plate* lower = Board()->plateLayers[0]->children().front()->GetComponent<Plate>();
  EXPECT_EQ(lower->plateCollider->pathCount(), 3) << "outline and two punched holes";
  EXPECT_EQ(MasksNear(lower, {-1.5f, 0}), 1);
  EXPECT_EQ(MasksNear(lower, {1.5f, 0}), 1);
  for (const auto& plate : Board()->plates) {
    EXPECT_EQ(plate->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_FALSE(plate->plateCollider->isTrigger());
  }
  EXPECT_FALSE(static_cast<PlateGameControllerDesignMode*>(Board())->loadingCover->activeSelf());
  EXPECT_EQ(CountLogged(engine::LogLevel::Info, "Start gen 0.016667"), 1);

  // Held by their nails, the plates stay where the description put them.
  Advance(2);
  EXPECT_EQ(Board()->plates.size(), 2u);
  EXPECT_NEAR(lower->transform()->position().y, 0, 0.05f);
  EXPECT_FALSE(Board()->isWon);
}

TEST_F(PlateGameControllerDesignModeTest, AThroughHoleOverTwoPlatesLeavesAnEmptyHoleAndPunchesBoth) {
  LevelToolData level;
  level.plateToolDatas = std::vector<PlateToolData>{PlateAt(0, 0, 7, 1.5f, 0), PlateAt(1, 0, 4.5f, 1.5f, 1)};
  level.nailToolDatas = std::vector<NailToolData>{NailAt(-2.75f, 0), NailAt(-0.5f, 0), NailAt(2.5f, 0)};
  level.holeToolDatas = std::vector<HoleToolData>{};
  level.holeThroughtToolDatas = std::vector<HoleToolData>{HoleAt(1, 0)};
  Start(level);
  ASSERT_TRUE(RunUntilEntered());

  EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<HoleThrought>(true).empty());
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Nail>().size(), 3u) << "the temporary nail is gone";
  const std::vector<NailHole*> holes = GeneratedHoles();
  ASSERT_EQ(holes.size(), 4u);
  const auto through = std::find_if(holes.begin(), holes.end(),
                                    [](NailHole* h) { return Vec2::Distance(h->transform()->position().xy(), {1, 0}) < 1e-4f; });
  ASSERT_NE(through, holes.end());
  EXPECT_EQ((*through)->name(), "GenHole 4") << "temporary nails come after the description's";
  EXPECT_TRUE((*through)->CanPlace()) << "nothing sits in it and both plates are punched there";
  for (const auto& layer : {Board()->plateLayers[0], Board()->plateLayers[1]}) {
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
  NailHole* hole = holes[1];
  EXPECT_TRUE(hole->isLocked);
  auto* key = hole->GetComponentInChildren<KeyObstacle>(true);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->lockHole.Get(), hole);
  EXPECT_FALSE(key->isDesign);
  EXPECT_FALSE(hole->CanPlace());
}

TEST_F(PlateGameControllerDesignModeTest, PlatesHeldOnlyByUnremovableNailsWinWhileBuilding) {
  LevelToolData level;
  level.plateToolDatas = std::vector<PlateToolData>{PlateAt(0, 0, 3, 1.5f, 0), PlateAt(0, 3, 3, 1.5f, 1)};
  level.nailToolDatas = std::vector<NailToolData>{NailAt(-0.8f, 0, true), NailAt(0.8f, 0, true), NailAt(0, 3, true)};
  Start(level);
  ASSERT_TRUE(RunUntil([] { return Board() && Board()->isWon; }, 1));
  EXPECT_FALSE(replay->Report().entered) << "won before the level was entered";
  EXPECT_EQ(Board()->ignoreWinPlates.size(), 2u) << "each plate is listed once, however many such nails it has";
}

TEST_F(PlateGameControllerDesignModeTest, ASecondBuildRightAfterTheFirstIsIgnored) {
  LevelToolData level;
  level.plateToolDatas = std::vector<PlateToolData>{PlateAt(0, 0, 3, 1.5f, 0)};
  level.nailToolDatas = std::vector<NailToolData>{NailAt(0, 0)};
  Start(level);
  Frame();
  int calls = 0;
  Board()->GenLevel([&calls] { ++calls; });
  ASSERT_TRUE(RunUntilEntered());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(CountLogged(engine::LogLevel::Info, "Gen level completed 0.150000"), 1);
  EXPECT_EQ(GeneratedHoles().size(), 1u);

  Advance(1);
  Board()->GenLevel([&calls] { ++calls; });
  Advance(0.5);
  EXPECT_EQ(calls, 1) << "half a second later a build runs again";
  EXPECT_EQ(GeneratedHoles().size(), 1u) << "and replaces the holes it made before";
}

}  // namespace
}  // namespace game
