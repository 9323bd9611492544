/*
 * Checks the timing, warning and sounds of a level's start when it is played through the level
 * controller. Two helper components watch from an object that outlives scene loads: one counts
 * hard-level warnings, the other notes when the start sound was first seen. StartSubLevel picks
 * the sub-level and starts a small level, RunUntilEntered drives the frames, and the tests then
 * compare the noted times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/board/LockedHole.h"
#include "game/board/PlateGameController.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/effects/SoundController.h"
#include "game/levels/LevelController.h"
#include "support/LevelSceneTest.h"

namespace game {
namespace {

// Counts the board's requests for the hard-level warning, as the level screen receives them.
class WarningListener : public engine::Component {
 public:
  int count = 0;
  void OnShowHardLevelWarning() { ++count; }

 protected:
  void OnEnable() override {
    // The same object and method are bound here and in OnDisable, so the removal names the very
    // listener that was added.
    EventSystemServiceStatic::AddListener(this, GameConstant::BatchEventName::OnShowHardLevelWarning,
                                          EventDelegate::Bind(this, &WarningListener::OnShowHardLevelWarning));
  }
  void OnDisable() override {
    EventSystemServiceStatic::RemoveListener(this, GameConstant::BatchEventName::OnShowHardLevelWarning,
                                             EventDelegate::Bind(this, &WarningListener::OnShowHardLevelWarning));
  }
};

// Notes the frame on which the level-start sound first played.
class StartWatcher : public engine::Component {
 public:
  SoundController* sound = nullptr;
  std::optional<double> startedAt;

 protected:
  void Update() override {
    // Once a time is noted it is kept, so later start sounds don't move it; a test that starts
    // another level has to reset it first.
    if (startedAt || !sound) return;
    if (std::find(sound->played.begin(), sound->played.end(), SoundEnum::START_LEVEL) != sound->played.end()) {
      startedAt = engine::Time::UnscaledTime();
    }
  }
};

// A map of two sub-levels, played from the level controller, with the board's start watched.
class LevelStartTest : public testing_support::LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    engine::GameObject::Instantiate("LevelController", [this](engine::GameObject& go) {
      levels = go.AddComponent<LevelController>();
      levels->dontDestroyOnLoad = true;
    });
    // With two entries, sub-level 1 has a successor and sub-level 2 is the last, which is the one
    // treated as hard.
    levels->classicLevelDict[1] = {"Level 1-1", "Level 1-2"};
    engine::GameObject::Instantiate("Warnings", [this](engine::GameObject& go) {
      warnings = go.AddComponent<WarningListener>();
      go.AddComponent<StartWatcher>()->sound = sound;
      // Starting a level may load a scene, and the count and the noted time have to survive that.
      engine::SceneManager::DontDestroyOnLoad(&go);
    });
    watcher = warnings->GetComponent<StartWatcher>();
  }

  void StartSubLevel(int subLevel) {
    // Set before Start, because the board's start depends on which sub-level is current.
    levels->currentSubLevel = subLevel;
    LevelToolData level;
    level.plateToolDatas = std::vector<PlateToolData>{PlateAt(0, 0, 3, 1.5f, 0)};
    level.nailToolDatas = std::vector<NailToolData>{NailAt(-0.75f, 0), NailAt(0.75f, 0)};
    level.lockedHoleToolData->transformToolData = game::samples::Placement(3, -4);
    Start(level);
  }
  // Both times must be set, as empty optionals are dereferenced without a check: call it after
  // RunUntilEntered has succeeded and the start sound was heard.
  double EntryDelay() const { return *replay->enteredAt() - *watcher->startedAt; }

  LevelController* levels = nullptr;
  WarningListener* warnings = nullptr;
  StartWatcher* watcher = nullptr;
};

TEST_F(LevelStartTest, ASubLevelBeforeTheLastIsEnteredHalfASecondAfterItStarts) {
  StartSubLevel(1);
  ASSERT_TRUE(RunUntilEntered());
  ASSERT_TRUE(watcher->startedAt);
  // The watcher samples once a frame, so the measured delay may be off by one frame of 1/60 s.
  EXPECT_NEAR(EntryDelay(), PlateGameController::LevelEnterDelay, 1.0 / 60 + 1e-6);
  EXPECT_EQ(warnings->count, 0);
}

TEST_F(LevelStartTest, TheHardLevelWarnsAndIsEnteredAfterOneAndAHalfSeconds) {
  StartSubLevel(2);
  ASSERT_TRUE(RunUntilEntered());
  EXPECT_NEAR(EntryDelay(), PlateGameController::HardLevelEnterDelay, 1.0 / 60 + 1e-6);
  EXPECT_EQ(warnings->count, 1);
}

TEST_F(LevelStartTest, TheExtraHoleComesBackOpenAndSilentAfterTheBoosterWasUsed) {
  for (const bool used : {false, true}) {
    SCOPED_TRACE(used ? "booster used before the restart" : "booster not used");
    PlateGameController::unlockedHole = used;
    // The sounds of the previous round must go before the watcher is reset, or it would find the
    // old start sound at once and the count below would include it.
    ClearSounds();
    watcher->startedAt.reset();
    StartSubLevel(1);
    ASSERT_TRUE(RunUntilEntered());
    const PlateGameController* board = Board();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->lockedHoles.empty());
    const LockedHole* extra = board->lockedHoles.front().Get();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->hole->activeSelf(), used);
    EXPECT_EQ(extra->locker->activeSelf(), !used);
    const std::vector<std::string> played = sounds();
    // Opening a locked hole with sound plays this same START_LEVEL, so a count of one also shows
    // that the hole was reopened silently.
    EXPECT_EQ(std::count(played.begin(), played.end(), std::string("START_LEVEL")), 1)
        << "only the level start sounds";
    replay->gameObject()->SetActive(false);
    engine::Object::Destroy(replay->gameObject());
    // Destruction is completed over a frame, so the old board is gone before the next round starts
    // its own.
    Frame();
  }
}

}  // namespace
}  // namespace game
