/*
 * Plays the assembled game from its loading scene and checks which level comes next, both when
 * maps were added after the save was written and when level descriptions cannot be played. Each
 * test first fills a temporary assets folder, stores a save if it needs one, and only then boots.
 * Short scripts then tap through the menus, and between them the tests look at the current level's
 * name, the log or the stored save. The folder and the save must be ready before the boot, because
 * they stand for what the player's device holds at the start.
 */
#include "content/GameFlow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/GameScriptRunner.h"
#include "content/Services.h"
#include "engine/core/Scene.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Gzip.h"
#include "game/economy/PersistentValues.h"
#include "game/economy/SaveDataJson.h"
#include "game/levels/GameController.h"
#include "game/levels/LevelController.h"
#include "support/ComposedGameTest.h"
#include "support/LevelSceneTest.h"
#include "support/TempFolder.h"

namespace content {
namespace {

// The whole game booted from its loading scene, as a run of the executable does, on an assets folder
// of the test's own making and with the save record the test puts in the store.
class GameFlowTest : public testing_support::LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    // The store is emptied so that a save from an earlier test cannot decide which level this one
    // starts on.
    engine::KeyValueStore::Close();
    engine::KeyValueStore::DeleteAll();
    // Noted before SetRoot replaces it, since the links below and ShipMaps still point into the
    // real assets.
    shipped = engine::Resources::Root();
    const std::filesystem::path root = temp.Path();
    // The level folder is a real directory that starts empty, so each test decides which maps
    // exist. Skins and fonts are only linked, as no test changes them.
    std::filesystem::create_directories(root / game::LevelController::ClassicFolder);
    for (const char* folder : {"Skins", "fonts"}) {
      std::filesystem::create_directory_symlink(std::filesystem::path(shipped) / folder, root / folder);
    }
    engine::Resources::SetRoot(temp.String());
    engine::Camera::SetScreenSize({1080, 1920});
    // Play hands the same input to its script runner, which is how a scripted tap reaches the
    // interface.
    engine::EventSystem::inputSource = &input;
  }
  void TearDown() override {
    engine::EventSystem::inputSource = nullptr;
    engine::Resources::SetRoot("");
    engine::KeyValueStore::Close();
    engine::KeyValueStore::DeleteAll();
    LevelSceneTest::TearDown();
  }

  // Maps first to last of the shipped levels, with their solutions.
  void ShipMaps(int first, int last) {
    const std::filesystem::path from = std::filesystem::path(shipped) / game::LevelController::ClassicFolder;
    const std::filesystem::path to = temp.Path() / game::LevelController::ClassicFolder;
    // Each map has two sub-levels, each with a description and its taps, so maps 1 to 3 make 12
    // links.
    for (int map = first; map <= last; ++map) {
      for (const char* sub : {"-1", "-2"}) {
        for (const char* ext : {".bytes", ".taps"}) {
          const std::string name = "Level " + std::to_string(map) + sub + ext;
          // Creating a link fails when the name is taken, so an earlier entry goes first. Removing
          // a name that does not exist is no error.
          std::filesystem::remove(to / name);
          std::filesystem::create_symlink(from / name, to / name);
        }
      }
    }
  }
  void ShipDescription(const std::string& name, const std::string& json) {
    std::string bytes;
    ASSERT_TRUE(engine::GzipCompress(json, bytes, nullptr));
    const std::filesystem::path file = temp.Path() / game::LevelController::ClassicFolder / (name + ".bytes");
    // The name may be a link made by ShipMaps. Writing through it would overwrite the shipped
    // level itself, so the link is removed and a plain file takes its place.
    std::filesystem::remove(file);
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // Must be called before Boot. Everything apart from the level progress keeps the defaults of
  // SaveData.
  void StoreLevelProgress(const game::LevelSaveData& progress) {
    game::SaveData save;
    save.levelSaveData = progress;
    game::PersistentValues::SetSaveText(game::SaveDataJson::ToText(save));
  }

  // The event system is kept across scene loads because the scripts go on tapping after the
  // loading scene has gone. The services are started before that scene is loaded.
  void Boot() {
    engine::GameObject* events = engine::GameObject::Create("EventSystem");
    engine::SceneManager::DontDestroyOnLoad(events);
    events->AddComponent<engine::EventSystem>();
    StartServices(false);
    engine::SceneManager::LoadSceneNow(LoadingSceneName);
  }
  // Plays the script on from where the game is; true when every step passed.
  bool Play(const std::string& script, double seconds = 120) {
    std::vector<ScriptStep> steps;
    std::string error;
    // A fatal assertion cannot be used in a function that returns a value, so a script that fails
    // to parse is reported here and the run goes on.
    EXPECT_TRUE(ParseGameScript(script, steps, &error)) << error;
    engine::GameObject* go = engine::GameObject::Create("Script");
    engine::SceneManager::DontDestroyOnLoad(go);
    auto* runner = go->AddComponent<GameScriptRunner>();
    runner->input = &input;
    runner->steps = steps;
    RunUntil([runner] { return runner->Finished(); }, seconds);
    EXPECT_TRUE(runner->Finished()) << "the script did not finish";
    EXPECT_TRUE(runner->Passed()) << runner->Failure();
    // Taken before the runner's object is destroyed. Destroying it lets a test call Play several
    // times without old runners piling up.
    const bool passed = runner->Passed();
    engine::Object::Destroy(go);
    return passed;
  }
  // Gives an empty name when there is no level controller, so a comparison fails instead of
  // following a null pointer.
  static std::string Playing() {
    const game::LevelController* levels = game::LevelController::Instance();
    return levels ? levels->currentMapString : "";
  }

  testsupport::TempFolder temp;
  std::string shipped;
};

// Before the update the player had played all 35 maps and a drawn one for level 36 and 37, and a map
// was drawn for level 38. The update adds maps 36 to 40: they come first, in order.
TEST_F(GameFlowTest, MapsAnUpdateAddsArePlayedFirstThoughThePlayerIsPastThem) {
  ShipMaps(1, 40);
  // The level number and the map number run apart here. highestMap 36 is one past the 35 maps the
  // save knows, and shipping 40 turns it into a real map, so level 38 plays map 36 and level 39
  // plays map 37.
  game::LevelSaveData progress;
  progress.highestLevel = 38;
  progress.highestMap = 36;
  progress.lastTotalMap = 35;
  progress.lastLoopMapAsInt = 17;
  StoreLevelProgress(progress);
  Boot();

  ASSERT_TRUE(Play("wait 1\nexpect PopupMainMenu/LevelText text=Level <size=75><b>38</b></size>\ntap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\nwait 3\n"
                   "expect GamePlayCanvas/LevelText text=Level <color=#73EB4A>38</color>\n"));
  EXPECT_EQ(Playing(), "Level 36-1");
  // Solving the first sub-level leads straight to the second of the same map. The win screen and
  // the next level number come only after both.
  ASSERT_TRUE(Play("solve\nwait 4\n"));
  EXPECT_EQ(Playing(), "Level 36-2");
  ASSERT_TRUE(Play("solve\n" + std::string(testing_support::ComposedGameTest::ThroughWinScreen) + "expect PopupMainMenu/LevelText text=Level <size=75><b>39</b></size>\n"
                   "tap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\nwait 3\n"));
  EXPECT_EQ(Playing(), "Level 37-1");
  const std::optional<std::string> stored = game::PersistentValues::SaveText();
  ASSERT_TRUE(stored);
  game::SaveData save;
  std::string error;
  ASSERT_TRUE(game::SaveDataJson::FromText(*stored, save, &error)) << error;
  // Read back from the store, the total has gone from 35 to 40, and one map won has moved
  // highestMap from 36 to 37. The earlier drawn map 17 has given way to 37.
  EXPECT_EQ(save.levelSaveData->lastTotalMap, 40);
  EXPECT_EQ(save.levelSaveData->highestMap, 37);
  EXPECT_EQ(save.levelSaveData->lastLoopMapAsInt, 37);
}

// A player who had cleared all forty maps of the earlier set, and been drawn maps since, gets the
// obstacle maps 41 to 50 next, in order, each won with its shipped solution.
TEST_F(GameFlowTest, APlayerPastTheFortiethMapPlaysMapFortyOneNext) {
  ShipMaps(1, 50);
  // Map 41 is the first one beyond the 40 the save knows. The drawn map 12 must not be played in
  // its place.
  game::LevelSaveData progress;
  progress.highestLevel = 43;
  progress.highestMap = 41;
  progress.lastTotalMap = 40;
  progress.lastLoopMapAsInt = 12;
  StoreLevelProgress(progress);
  Boot();

  ASSERT_TRUE(Play("wait 1\ntap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\nwait 3\n"));
  EXPECT_EQ(Playing(), "Level 41-1");
  ASSERT_TRUE(Play("solve\nwait 4\n"));
  EXPECT_EQ(Playing(), "Level 41-2");
  ASSERT_TRUE(Play("solve\n" + std::string(testing_support::ComposedGameTest::ThroughWinScreen) + "tap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\nwait 3\n"));
  EXPECT_EQ(Playing(), "Level 42-1");
  const std::optional<std::string> stored = game::PersistentValues::SaveText();
  ASSERT_TRUE(stored);
  game::SaveData save;
  std::string error;
  ASSERT_TRUE(game::SaveDataJson::FromText(*stored, save, &error)) << error;
  EXPECT_EQ(save.levelSaveData->lastTotalMap, 50);
  EXPECT_EQ(save.levelSaveData->highestMap, 42);
}

// A description that builds no board is logged and passed over; the next sub-level is played instead.
TEST_F(GameFlowTest, ALevelWithoutAPlateIsLoggedAndTheGameMovesOn) {
  ShipMaps(1, 3);
  ShipDescription("Level 1-1", R"({"plateToolDatas":[],"nailToolDatas":[],"holeToolDatas":[]})");
  Boot();

  ASSERT_TRUE(Play("wait 1\ntap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\nwait 4\nexpect GamePlayCanvas/LevelText text=Level <color=#73EB4A>1</color>\n"));
  // Only the first sub-level was replaced, so the game moves on within map 1 and the level text
  // still shows 1.
  EXPECT_EQ(Playing(), "Level 1-2");
  const auto refusal = std::count_if(logged.begin(), logged.end(), [](const Entry& e) {
    return e.level == engine::LogLevel::Error &&
           e.message == "[LoadLevelFromResourceHelper] Level 1-1 cannot be played (malformed level description: "
                        "plateToolDatas is empty; a level needs at least 1 plate); moving on to the next level";
  });
  EXPECT_EQ(refusal, 1);
  ASSERT_TRUE(Play("solve\n" + std::string(testing_support::ComposedGameTest::ThroughWinScreen) + "expect PopupMainMenu/LevelText text=Level <size=75><b>2</b></size>\n"));
}

// With every level broken the game gives up moving on after ten, so the player's progress cannot run away.
TEST_F(GameFlowTest, WhenEveryLevelIsBrokenMovingOnStops) {
  // Three maps give six broken sub-levels, fewer than the limit of ten, so the game has to meet
  // more broken levels after the last map before it stops.
  for (int map = 1; map <= 3; ++map) {
    for (const char* sub : {"-1", "-2"}) {
      ShipDescription("Level " + std::to_string(map) + sub, R"({"plateToolDatas":[],"nailToolDatas":[],"holeToolDatas":[]})");
    }
  }
  Boot();
  ASSERT_TRUE(Play("wait 1\ntap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\nwait 20\n", 60));
  const auto refusals = std::count_if(logged.begin(), logged.end(), [](const Entry& e) {
    return e.level == engine::LogLevel::Error && e.message.find("cannot be played") != std::string::npos;
  });
  // The first refusal comes before any moving on, and each of the ten moves leads to another,
  // which makes eleven.
  EXPECT_EQ(refusals, game::GameController::MaxUnplayableLevelsInARow + 1);
  EXPECT_EQ(CountLogged(engine::LogLevel::Error,
                        "[GameController] 10 levels in a row could not be played; not moving on further"),
            1);
  const game::LevelController* levels = game::LevelController::Instance();
  ASSERT_NE(levels, nullptr);
  // Two sub-levels a map means ten refusals use up levels 1 to 5, and the eleventh falls on the
  // first sub-level of level 6.
  EXPECT_EQ(levels->CurrentLevel(), 6) << "five maps passed over, no more";
}

}  // namespace
}  // namespace content
