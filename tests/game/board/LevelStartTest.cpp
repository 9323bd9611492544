#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/board/LockedHole.h"
#include "game/board/PlateGameController.h"
#include "game/levels/LevelController.h"
#include "support/LevelSceneTest.h"

namespace game {
namespace {

// A map of two sub-levels, played from the level controller, with the board's start hooks watched.
class LevelStartTest : public testing_support::LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    engine::GameObject::Instantiate("LevelController", [this](engine::GameObject& go) {
      levels = go.AddComponent<LevelController>();
      levels->dontDestroyOnLoad = true;
    });
    levels->classicLevelDict[1] = {"Level 1-1", "Level 1-2"};
    BoardFeedback::playSound = [this](std::string_view name) {
      sounds.emplace_back(name);
      if (name == BoardFeedback::StartLevelSound && !startedAt) startedAt = engine::Time::UnscaledTime();
    };
  }

  void StartSubLevel(int subLevel) {
    levels->currentSubLevel = subLevel;
    LevelToolData level;
    level.plateToolDatas = std::vector<PlateToolData>{PlateAt(0, 0, 3, 1.5f, 0)};
    level.nailToolDatas = std::vector<NailToolData>{NailAt(-0.75f, 0), NailAt(0.75f, 0)};
    level.lockedHoleToolData->transformToolData = game::samples::Placement(3, -4);
    Start(level);
    PlateGameController* board = Board();
    ASSERT_NE(board, nullptr);
    board->showHardLevelWarning = [this] { ++warnings; };
    board->setTimeScaleGameplay = [this] { ++gameplayTimeScale; };
    board->startPreBoosters = [this](const std::vector<engine::Handle<Plate>>& plates) { boostedPlates = plates.size(); };
  }
  double EntryDelay() const { return *replay->enteredAt() - *startedAt; }

  LevelController* levels = nullptr;
  std::optional<double> startedAt;
  int warnings = 0;
  int gameplayTimeScale = 0;
  size_t boostedPlates = 0;
};

TEST_F(LevelStartTest, ASubLevelBeforeTheLastIsEnteredHalfASecondAfterItStarts) {
  StartSubLevel(1);
  ASSERT_TRUE(RunUntilEntered());
  ASSERT_TRUE(startedAt);
  EXPECT_NEAR(EntryDelay(), PlateGameController::LevelEnterDelay, 1.0 / 60 + 1e-6);
  EXPECT_EQ(warnings, 0);
  EXPECT_EQ(gameplayTimeScale, 1);
  EXPECT_EQ(boostedPlates, 1u);
}

TEST_F(LevelStartTest, TheHardLevelWarnsAndIsEnteredAfterOneAndAHalfSeconds) {
  StartSubLevel(2);
  ASSERT_TRUE(RunUntilEntered());
  EXPECT_NEAR(EntryDelay(), PlateGameController::HardLevelEnterDelay, 1.0 / 60 + 1e-6);
  EXPECT_EQ(warnings, 1);
}

TEST_F(LevelStartTest, TheExtraHoleComesBackOpenAndSilentAfterTheBoosterWasUsed) {
  for (const bool used : {false, true}) {
    SCOPED_TRACE(used ? "booster used before the restart" : "booster not used");
    PlateGameController::unlockedHole = used;
    sounds.clear();
    startedAt.reset();
    StartSubLevel(1);
    ASSERT_TRUE(RunUntilEntered());
    const PlateGameController* board = Board();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->lockedHoles.empty());
    const LockedHole* extra = board->lockedHoles.front().Get();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->hole->activeSelf(), used);
    EXPECT_EQ(extra->locker->activeSelf(), !used);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string(BoardFeedback::StartLevelSound)), 1)
        << "only the level start sounds";
    replay->gameObject()->SetActive(false);
    engine::Object::Destroy(replay->gameObject());
    Frame();
  }
}

}  // namespace
}  // namespace game
