#include "game/editor/ExtraHolePlacer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/levelkit/ExtraHoleSpot.h"
#include "engine/core/Scene.h"
#include "game/board/LockedHole.h"
#include "support/LevelSceneTest.h"

namespace game {
namespace {

using engine::Vec2;

// The description scene builds a level and enters it; its extra hole gets the place the level
// gives, or one the board picks once it is built.
class ExtraHolePlacerTest : public testing_support::LevelSceneTest {
 protected:
  // A plank across the middle of the table on two nails, the board's origin under it, and a hole.
  static LevelToolData Plank() {
    LevelToolData level;
    level.plateToolDatas = std::vector<PlateToolData>{PlateAt(0, 0, 6, 1.5f, 0)};
    level.nailToolDatas = std::vector<NailToolData>{NailAt(-2, 0), NailAt(2, 0)};
    level.holeToolDatas = std::vector<HoleToolData>{HoleAt(0, -4)};
    return level;
  }
  LockedHole* EnterAndFindExtraHole(const LevelToolData& level) {
    Start(level);
    EXPECT_TRUE(RunUntilEntered());
    const auto all = engine::SceneManager::FindObjectsOfType<LockedHole>(true);
    return all.size() == 1 ? all.front() : nullptr;
  }
};

TEST_F(ExtraHolePlacerTest, ALevelWithoutAPlaceGetsAFreeSpotNearTheMiddle) {
  for (const bool recordLeftOut : {false, true}) {
    SCOPED_TRACE(recordLeftOut ? "no lockedHoleToolData at all" : "a record without a position");
    LevelToolData level = Plank();
    if (recordLeftOut) level.lockedHoleToolData.reset();
    LockedHole* extra = EnterAndFindExtraHole(level);
    ASSERT_NE(extra, nullptr);
    ASSERT_EQ(Board()->lockedHoles.size(), 1u);
    EXPECT_EQ(Board()->lockedHoles.front().Get(), extra);
    const Vec2 at = extra->transform()->position().xy();
    EXPECT_FALSE(extra->placeWhenBuilt);
    EXPECT_TRUE(extra->locker->activeInHierarchy()) << "shown closed";
    // Clear of the plank (x -3 to 3, y -0.75 to 0.75) with its look, yet near the middle.
    const float outside = std::max(std::abs(at.x) - 3, std::abs(at.y) - 0.75f);
    EXPECT_GE(outside, LockedHolePlacement::Radius) << at.x << ", " << at.y;
    EXPECT_LT(at.Length(), 2.5f) << at.x << ", " << at.y;
    EXPECT_EQ(content::SurveyBoard(*Board()).FaultAt(at), "");
    Restart();
  }
}

TEST_F(ExtraHolePlacerTest, APlaceTheLevelGivesIsKept) {
  LevelToolData level = Plank();
  level.lockedHoleToolData->transformToolData = samples::Placement(3, -4);
  LockedHole* extra = EnterAndFindExtraHole(level);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->transform()->position().xy(), (Vec2{3, -4}));
  EXPECT_FALSE(extra->placeWhenBuilt);
  EXPECT_EQ(Board()->lockedHoles.size(), 1u);
}

// Wood over the whole table leaves no spot: the hole is not put under it but taken off the board,
// so the booster has nothing to open, and the level is played without it.
TEST_F(ExtraHolePlacerTest, ABoardWithNoRoomPlaysWithoutTheExtraHole) {
  LevelToolData level;
  level.plateToolDatas = std::vector<PlateToolData>{PlateAt(0, 0, 8, 11, 0)};
  level.nailToolDatas = std::vector<NailToolData>{NailAt(-2, 0), NailAt(2, 0)};
  LockedHole* extra = EnterAndFindExtraHole(level);
  ASSERT_NE(extra, nullptr);
  EXPECT_TRUE(Board()->lockedHoles.empty());
  EXPECT_FALSE(extra->gameObject()->activeInHierarchy());
  Board()->UnlockHole();
  EXPECT_FALSE(PlateGameController::unlockedHole) << "there was nothing to open";
  EXPECT_FALSE(extra->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace game
