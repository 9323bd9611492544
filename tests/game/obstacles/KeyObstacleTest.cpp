#include "game/obstacles/KeyObstacle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/TapScript.h"
#include "engine/core/Transform.h"
#include "game/board/Nail.h"
#include "game/board/NailHole.h"
#include "game/board/Plate.h"
#include "game/board/UndoController.h"
#include "support/LevelSceneTest.h"

namespace game {
namespace {

using engine::Vec2;

// KeyDrop: the hole at (3, 4.5) is locked; its key floats at (1, -2) under Plate 1, which hangs on
// Nails 1 and 2. Free holes at (-3, 4.5) and (-3, -4.75); Plate 2 hangs on Nail 3 at (-2, -3).
constexpr Vec2 LockedAt{3, 4.5f};

class KeyObstacleTest : public testing_support::LevelSceneTest {
 protected:
  static std::vector<content::Tap> Taps(const std::string& text) {
    std::vector<content::Tap> taps;
    std::string error;
    EXPECT_TRUE(content::ParseTaps(text, taps, &error)) << error;
    return taps;
  }
  static KeyObstacle* Key() {
    const auto keys = engine::SceneManager::FindObjectsOfType<KeyObstacle>(true);
    return keys.empty() ? nullptr : keys.front();
  }
  static NailHole* HoleAtPoint(Vec2 at) {
    for (NailHole* hole : engine::SceneManager::FindObjectsOfType<NailHole>(true)) {
      if (Vec2::Distance(hole->transform()->position().xy(), at) < 1e-3f) return hole;
    }
    ADD_FAILURE() << "no hole at " << at.x << " " << at.y;
    return nullptr;
  }
  static Nail* NailAtPoint(Vec2 at) {
    for (Nail* nail : engine::SceneManager::FindObjectsOfType<Nail>(true)) {
      if (Vec2::Distance(nail->transform()->position().xy(), at) < 0.05f) return nail;
    }
    return nullptr;
  }
  static int Steps() {
    const UndoController* undo = UndoController::Instance();
    return undo ? undo->Count() : -1;
  }
  bool RunUntilUnlocked(NailHole* hole, double seconds = 5) {
    return RunUntil([hole] { return !hole->isLocked; }, seconds);
  }
};

TEST_F(KeyObstacleTest, APlateDroppedOnTheKeyOpensTheHoleWhichThenTakesANail) {
  // A nail lifted towards the locked hole stays lifted; then the top plate is freed onto the key, and
  // the small plate's nail goes into the opened hole.
  StartFile("levels/KeyDrop.json", Taps("0.5 -1 2\n1.0 3 4.5\n1.5 -3 4.5\n2.0 1 2\n2.5 -3 -4.75\n"));
  ASSERT_TRUE(RunUntilEntered());
  NailHole* locked = HoleAtPoint(LockedAt);
  KeyObstacle* key = Key();
  ASSERT_TRUE(locked && key);
  EXPECT_TRUE(locked->isLocked);
  ASSERT_TRUE(locked->lockObject);
  EXPECT_TRUE(locked->lockObject->activeSelf()) << "a padlock shows on the hole";
  EXPECT_FALSE(key->isDesign);

  Nail* first = NailAtPoint({-1, 2});
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(RunUntil([first] { return Board()->selectingNail.Get() == first; }, 2));
  Advance(0.6);  // the tap on the locked hole
  EXPECT_EQ(Board()->selectingNail.Get(), first) << "the locked hole refused the nail";
  EXPECT_LT(Vec2::Distance(first->transform()->position().xy(), {-1, 2}), 1e-3f);
  EXPECT_EQ(Steps(), 0) << "a refused tap records nothing";
  EXPECT_TRUE(locked->isLocked);

  ClearSounds();
  ASSERT_TRUE(RunUntilUnlocked(locked));
  EXPECT_FALSE(locked->lockObject->activeSelf());
  EXPECT_FALSE(key->gameObject()->activeSelf()) << "the key is spent";
  EXPECT_TRUE(locked->CanPlace());
  const std::vector<std::string> played = sounds();
  EXPECT_NE(std::find(played.begin(), played.end(), "START_LEVEL"), played.end());
  ASSERT_TRUE(Board()->unlockHolePs);
  EXPECT_TRUE(IsPlaying(Board()->unlockHolePs.Get()));
  EXPECT_EQ(Board()->unlockHolePs->transform()->position().xy(), LockedAt);

  Nail* small = NailAtPoint({-2, -3});
  ASSERT_NE(small, nullptr);
  const double since = engine::Time::UnscaledTime() - *replay->enteredAt();
  replay->taps.push_back({since + 0.3, {-2, -3}});
  replay->taps.push_back({since + 0.8, LockedAt});
  Advance(1.2);
  EXPECT_EQ(small->currentNailHole.Get(), locked);
  EXPECT_EQ(small->transform()->position().xy(), LockedAt);
  EXPECT_TRUE(RunUntil([this] { return replay->Report().won; }, 5));
}

// A plate lies over the bubble while the board is built and after; it is no drop onto the key.
TEST_F(KeyObstacleTest, APlateLyingOverTheKeyFromTheStartDoesNotOpenIt) {
  LevelToolData level;
  level.plateToolDatas = std::vector<PlateToolData>{PlateAt(0, 0, 3.5f, 1.5f, 3)};
  level.nailToolDatas = std::vector<NailToolData>{NailAt(-1, 0), NailAt(1, 0)};
  HoleToolData locked = HoleAt(3, 4);
  locked.isLocked = true;
  locked.keyTransformData = samples::Placement(0, 0.2f);
  level.holeToolDatas = std::vector<HoleToolData>{locked};
  level.holeThroughtToolDatas = std::vector<HoleToolData>{};
  Start(level);
  ASSERT_TRUE(RunUntilEntered());
  NailHole* hole = HoleAtPoint({3, 4});
  ASSERT_TRUE(hole && Key());
  EXPECT_FALSE(RunUntilUnlocked(hole, 2));
  EXPECT_TRUE(Key()->gameObject()->activeSelf());
}

// The key keeps no undo record: the move that dropped the plate on it is taken back, the hole stays
// open and the key stays spent.
TEST_F(KeyObstacleTest, AnUndoAfterTheUnlockKeepsTheHoleOpenAndTheKeyGone) {
  StartFile("levels/KeyDrop.json", Taps("0.5 -1 2\n1.0 -3 4.5\n2.0 1 2\n2.5 -3 -4.75\n"));
  ASSERT_TRUE(RunUntilEntered());
  NailHole* locked = HoleAtPoint(LockedAt);
  KeyObstacle* key = Key();
  ASSERT_TRUE(locked && key);
  ASSERT_TRUE(RunUntilUnlocked(locked));
  Advance(0.5);

  ASSERT_TRUE(Board()->Undo());
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_NE(NailAtPoint({1, 2}), nullptr) << "the move is taken back";
  EXPECT_FALSE(locked->isLocked);
  EXPECT_FALSE(locked->lockObject->activeSelf());
  EXPECT_FALSE(key->gameObject()->activeSelf());
  EXPECT_TRUE(locked->CanPlace());
}

}  // namespace
}  // namespace game
