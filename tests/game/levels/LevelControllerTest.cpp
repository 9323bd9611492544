/*
 * Tests how the level controller finds levels by name, loads them and moves a player through maps
 * and sub-levels. The first fixture writes real description files to a temporary folder and points
 * the resource root at it, so counting, naming and loading run against files and a scene build
 * list. The second fills the controller's tables by hand through Build and works on the live save
 * record, which Stored lets a test compare with the text last written. A typical test there sets
 * the counters, calls StartLevel and wins maps through PrepareNextLevel.
 */
#include "game/levels/LevelController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Resources.h"
#include "engine/util/Random.h"
#include "game/common/GameConstant.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/PersistentValues.h"
#include "game/economy/SaveController.h"
#include "game/economy/SaveDataJson.h"
#include "game/common/EventSystemServiceStatic.h"
#include "content/TopCanvasBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/TopCanvas.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace game {
namespace {

class LevelControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const std::filesystem::path folder = temp.Path() / LevelController::ClassicFolder;
    std::filesystem::create_directories(folder);
    // Each file holds its own name as text, so a test can tell from the loaded text which
    // description was picked. "Notes" and "Level X-1" carry no map number and must not add a map.
    for (const char* name : {"Level 5-2", "Level 5-10", "Level 7-1", "Notes", "Level X-1"}) {
      std::ofstream(folder / (std::string(name) + ".txt")) << name;
    }
    // A second file with the same stem but another extension, which must not be taken for a
    // description.
    std::ofstream(folder / "Level 7-1.taps") << "0 0 0\n";
    engine::Resources::SetRoot(temp.String());
    levels = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
  }
  void TearDown() override {
    // The root is set through a static call and would outlive the fixture, so it is cleared before
    // the temporary folder goes away with the member.
    engine::Resources::SetRoot("");
    EngineTest::TearDown();
  }

  testsupport::TempFolder temp;
  LevelController* levels = nullptr;
};

TEST_F(LevelControllerTest, MapsCollectScenesAndDescriptionsInStringOrder) {
  // The list mixes a scene that is no level, a path with an extension and a bare name; the path
  // has to come out as "Level 7-2". Together with the files this gives maps 5, 7 and 9, hence the
  // total of 3.
  engine::SceneManager::SetBuildList({"Loading", "Scenes/Level 7-2.scene", "Level 9-1"});
  levels->CountTotalLevel();
  // String order compares character by character, so "5-10" comes before "5-2" because '1' sorts
  // before '2'.
  EXPECT_EQ(levels->classicLevelDict[5], (std::vector<std::string>{"Level 5-10", "Level 5-2"}));
  EXPECT_EQ(levels->classicLevelDict[7], (std::vector<std::string>{"Level 7-1", "Level 7-2"}));
  EXPECT_EQ(levels->GetTotalLevel(GameMode::Classic), 3);
  EXPECT_EQ(levels->GetTotalLevel(GameMode::Hard), 0);
  EXPECT_EQ(levels->GetTotalSubLevel(9), 1);
  EXPECT_EQ(levels->GetTotalSubLevel(6), 0);
  EXPECT_EQ(levels->levelFromResourceFolderDict.count("Notes"), 1u) << "every description is kept by name";
  EXPECT_EQ(levels->levelFromResourceFolderDict.count("Level 7-1.taps"), 0u);
  // The five .txt files, those without a map number included.
  EXPECT_EQ(levels->levelFromResourceFolderDict.size(), 5u);

  // Sub-levels count from 1, so 2 picks the second name of the string-ordered list, which is also
  // the last one.
  levels->currentMapIndex = 5;
  levels->currentSubLevel = 2;
  EXPECT_EQ(levels->GetCurrentLevelName(), "Level 5-2");
  EXPECT_TRUE(levels->IsLastSubLevel());
  levels->currentSubLevel = 3;
  EXPECT_EQ(levels->GetCurrentLevelName(), "") << "one past the map's end names nothing";
  // Map 6 lies between two existing maps but has no entry of its own, so the lookup must cope with
  // a gap.
  levels->currentMapIndex = 6;
  levels->currentSubLevel = 1;
  EXPECT_EQ(levels->GetCurrentLevelName(), "");
}

// Counts the load event, so that a test can tell "not yet" from "exactly once".
class LoadLevelListener : public engine::Component {
 public:
  void OnLoadLevel() { ++loads; }
  int loads = 0;
};

TEST_F(LevelControllerTest, TheLevelLoadsOnceTheCoverIsShownAndADescriptionWinsOverASceneOfItsName) {
  // "Level 7-1" is now both a scene and a description, so map 7 lists the name twice. The
  // description scene has to be in the build list too, since it is the one that ends up active.
  engine::SceneManager::SetBuildList({LevelController::DescriptionSceneName, "Level 7-1"});
  levels->CountTotalLevel();
  ASSERT_EQ(levels->classicLevelDict[7], (std::vector<std::string>{"Level 7-1", "Level 7-1"}));
  auto* listener = engine::GameObject::Create("Listener")->AddComponent<LoadLevelListener>();
  EventSystemServiceStatic::AddListener(listener, GameConstant::BatchEventName::OnLoadLevel,
                                        EventDelegate::Bind(listener, &LoadLevelListener::OnLoadLevel));
  TopCanvas* top = content::BuildTopCanvas();
  // The controller and the listener are read after the scene change, so they are kept across it.
  engine::SceneManager::DontDestroyOnLoad(levels->gameObject());
  engine::SceneManager::DontDestroyOnLoad(listener->gameObject());
  levels->currentMapIndex = 7;
  levels->currentSubLevel = 2;

  levels->LoadCurrentScene();
  // Straight after the call nothing is queued and no event has fired; the load waits for the
  // overlay's fade.
  EXPECT_FALSE(engine::SceneManager::HasPendingLoad());
  EXPECT_EQ(listener->loads, 0);
  EXPECT_TRUE(top->overlay->gameObject()->activeSelf()) << "the cover fades in first";
  // The extra 0.05 seconds takes the clock clearly past the end of the fade.
  Advance(TopCanvas::OverlayFadeSeconds + 0.05);
  EXPECT_EQ(levels->currentMapString, "Level 7-1");
  // The text equals the file's content, which shows that the description was used although a scene
  // of the same name exists.
  EXPECT_EQ(levels->currentLevelDesignFromResource, std::optional<std::string>("Level 7-1"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), LevelController::DescriptionSceneName);
  EXPECT_EQ(listener->loads, 1);
}

TEST_F(LevelControllerTest, AMapNumberStandsBetweenTheLastSpaceAndTheDash) {
  struct Case {
    const char* name;
    std::optional<int> map;
  };
  // In "Hard Level 3-1" the last space is the one before 3, so a prefix does no harm. Without a
  // dash, with nothing between space and dash, or with a letter there, no number results, and
  // "Stage 4-1" is refused although its number is well placed.
  const Case cases[] = {{"Level 12-2", 12}, {"Hard Level 3-1", 3}, {"Level 12", std::nullopt},
                        {"Level -2", std::nullopt}, {"Level x-2", std::nullopt}, {"Stage 4-1", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(LevelController::MapNumberOf(c.name), c.map) << c.name;
}

TEST_F(LevelControllerTest, TheNameCheckReportsAMisplacedSubLevelAndTheLastCompleteMap) {
  const std::filesystem::path folder = temp.Path() / LevelController::ClassicFolder;
  // Map 2 has two sub-levels, but the second is named 2-3, so the name expected in that place,
  // 2-2, is the one reported. The fixture's maps 5 and 7 come after a gap at 3 and 4, so the
  // reported end stays at 2.
  for (const char* name : {"Level 1-1", "Level 1-2", "Level 2-1", "Level 2-3"}) {
    std::ofstream(folder / (std::string(name) + ".txt")) << name;
  }
  levels->CheckNewLevel();
  EXPECT_EQ(CountLogged(engine::LogLevel::Error, "Wrong name 2-2"), 1);
  EXPECT_EQ(CountLogged(engine::LogLevel::Error, "Wrong name 1-2"), 0);
  EXPECT_EQ(CountLogged(engine::LogLevel::Info, "End level 2"), 1);
  EXPECT_EQ(CountLogged(engine::LogLevel::Info, "Okay"), 1);
  EXPECT_TRUE(levels->classicLevelDict.empty()) << "the check keeps its table to itself";
}

// A build of `maps` maps of two sub-levels each, with the save record and the configuration in place.
class LevelProgressTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fixed seed makes the random draws the same on every run.
    engine::Random::SetSeed(7);
    config = engine::GameObject::Create("Config")->AddComponent<GameConfigController>();
    save = engine::GameObject::Create("Save")->AddComponent<SaveController>();
    levels = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
  }
  // May be called again within a test to stand for an update with more maps, which is why the old
  // table is cleared first. The mode's total is set by hand because no counting runs here, and
  // UpdateTotalLevel then derives the playable count from it and the configuration.
  void Build(int maps) {
    levels->classicLevelDict.clear();
    for (int map = 1; map <= maps; ++map) {
      const std::string prefix = "Level " + std::to_string(map) + "-";
      levels->classicLevelDict[map] = {prefix + "1", prefix + "2"};
    }
    levels->_totalLevelsByMode[GameMode::Classic] = maps;
    levels->UpdateTotalLevel();
  }
  // The live record, which the controller changes in place; compare it with Stored to see whether
  // a change has been written yet.
  LevelSaveData& Progress() { return *save->GetSaveData().levelSaveData; }
  // Parses the saved text anew on each call, so it shows what a restart would read. A parse
  // failure fails the test, and a save without level data yields a default record.
  LevelSaveData Stored() const {
    SaveData data;
    std::string error;
    EXPECT_TRUE(SaveDataJson::FromText(PersistentValues::SaveText().value_or(""), data, &error)) << error;
    return data.levelSaveData.value_or(LevelSaveData{});
  }
  // Wins every sub-level of the current map, as the game controller does, and returns the next map.
  int WinMap() {
    // Read once before the loop, because the last win moves on to another map whose sub-level
    // count may differ.
    const int subLevels = levels->CurrentTotalSubLevel();
    for (int i = 0; i < subLevels; ++i) levels->PrepareNextLevel();
    return levels->currentMapIndex;
  }

  GameConfigController* config = nullptr;
  SaveController* save = nullptr;
  LevelController* levels = nullptr;
};

TEST_F(LevelProgressTest, WinsWalkTheSubLevelsThenTheNextMapWhichTheNextStartSaves) {
  Build(50);
  // A third sub-level sets map 12 apart from the two that Build gives the others, so the walk must
  // follow the map's own list.
  levels->classicLevelDict[12].push_back("Level 12-3");
  Progress().highestLevel = 12;
  Progress().highestMap = 12;
  levels->StartLevel();
  EXPECT_EQ(levels->currentMapIndex, 12);
  EXPECT_EQ(levels->currentMapString, "Level 12-1");
  EXPECT_EQ(Stored().lastTotalMap, 50);

  // Two wins lead from sub-level 1 to 3, the last, and leave the level counter at 12; only the
  // third win raises it to 13.
  levels->PrepareNextLevel();
  levels->StartLevel();
  EXPECT_EQ(levels->currentMapString, "Level 12-2");
  levels->PrepareNextLevel();
  EXPECT_EQ(levels->CurrentSubLevel(), 3);
  EXPECT_TRUE(levels->IsLastSubLevel());
  EXPECT_EQ(Progress().highestLevel, 12);

  levels->PrepareNextLevel();
  EXPECT_EQ(levels->CurrentSubLevel(), 1);
  EXPECT_EQ(levels->currentMapIndex, 13);
  EXPECT_EQ(Stored().highestLevel, 12) << "the record is written at the next start";
  levels->StartLevel();
  EXPECT_EQ(levels->currentMapString, "Level 13-1");
  const LevelSaveData stored = Stored();
  EXPECT_EQ(stored.highestLevel, 13);
  EXPECT_EQ(stored.highestMap, 13);
  EXPECT_EQ(stored.lastLoopMapAsInt, 13);
}

TEST_F(LevelProgressTest, ASavedMapThisBuildDoesNotHaveIsChosenAgain) {
  // One number far out of range and one just past the end, since 51 is the first map that 50 maps
  // lack.
  for (const int missing : {9999, 51}) {
    SCOPED_TRACE(missing);
    // The second round must count only its own warning.
    logged.clear();
    Build(50);
    Progress().highestLevel = 12;
    Progress().highestMap = 12;
    Progress().lastTotalMap = 50;
    Progress().lastLoopMapAsInt = missing;
    levels->StartLevel();
    EXPECT_EQ(levels->currentMapIndex, 12);
    EXPECT_EQ(levels->currentMapString, "Level 12-1") << "a level is played";
    EXPECT_EQ(Progress().lastLoopMapAsInt, 12);
    EXPECT_NE(Stored().lastLoopMapAsInt, missing) << "the start writes the repaired record";
    EXPECT_EQ(CountLogged(engine::LogLevel::Warning, "[LevelController] The saved map " + std::to_string(missing) +
                                                         " (lastLoopMapAsInt) is not one of the 50 maps; the map "
                                                         "is chosen again"),
              1);
  }
}

TEST_F(LevelProgressTest, PastTheLastMapEveryMapOfThePoolIsPlayedOnceBeforeAnyRepeats) {
  Build(20);
  Progress().highestLevel = 20;
  Progress().highestMap = 20;
  Progress().lastTotalMap = 20;
  levels->StartLevel();
  ASSERT_EQ(levels->currentMapIndex, 20);
  // With 20 maps the draw runs from 10 to 18, so the last two maps are left out. The later tests
  // follow the same bounds: 25 maps give 10 to 23, and 40 give 10 to 38.
  const std::vector<int> pool{10, 11, 12, 13, 14, 15, 16, 17, 18};
  for (int round = 0; round < 2; ++round) {
    std::vector<int> drawn;
    // Nine wins draw nine maps, and sorting them shows that each map of the pool came up exactly
    // once, whatever the order.
    for (size_t i = 0; i < pool.size(); ++i) drawn.push_back(WinMap());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, pool) << "round " << round;
  }
  // The level counter keeps rising with each win, 20 + 2 * 9 = 38, while the map counter has no
  // further map to point to.
  EXPECT_EQ(Progress().highestLevel, 38);
  EXPECT_EQ(Progress().highestMap, 21) << "the map counter stops one past the end";

  const int drawnLast = levels->currentMapIndex;
  levels->StartLevel();
  EXPECT_EQ(levels->currentMapIndex, drawnLast) << "a start replays the drawn map instead of drawing again";
}

TEST_F(LevelProgressTest, AnEmptyRandomRangeIsReportedAndEveryMapIsDrawnInstead) {
  Build(5);
  // The upper end for 5 maps is 5 - 2 = 3, so a start at 4 leaves no map to draw. The fallback
  // covers maps 1 to 5, again without repeats, and five draws log a single error.
  config->randomLevelFrom = 4;
  levels->totalLevel = 5;
  std::set<int> drawn;
  for (int i = 0; i < 5; ++i) drawn.insert(levels->GetRandomMapIndex());
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                          [](const Entry& e) { return e.level == engine::LogLevel::Error; }),
            1);
}

TEST_F(LevelProgressTest, MapsAddedByAnUpdateArePlayedFirstAndInOrder) {
  Build(20);
  // A player who has finished all 20 maps and was last given map 15 by a draw; the map counter at
  // 21 names the first map still unplayed.
  Progress().highestLevel = 30;
  Progress().highestMap = 21;
  Progress().lastTotalMap = 20;
  Progress().lastLoopMapAsInt = 15;
  // The larger build makes the total differ from the stored 20, so the start goes to map 21 and
  // not back to 15.
  Build(25);
  levels->StartLevel();
  std::vector<int> played{levels->currentMapIndex};
  for (int i = 0; i < 4; ++i) played.push_back(WinMap());
  EXPECT_EQ(played, (std::vector<int>{21, 22, 23, 24, 25}));
  const int next = WinMap();
  EXPECT_TRUE(next >= 10 && next <= 23) << next;
  EXPECT_EQ(Stored().lastTotalMap, 25);

  levels->StartLevel();
  EXPECT_EQ(levels->currentMapIndex, next) << "the new maps are announced once";
}

// A player at level 38 of 35 maps has played every map and then random ones for levels 36 and 37; an
// update that adds maps 36 to 40 has those played next, in order, before any more are drawn.
TEST_F(LevelProgressTest, MapsAddedAtOrBelowThePlayersLevelArePlayedFirst) {
  Build(35);
  Progress().highestLevel = 35;
  Progress().highestMap = 35;
  Progress().lastTotalMap = 35;
  levels->StartLevel();
  ASSERT_EQ(levels->currentMapIndex, 35);
  // Two wins raise the level from 35 to 37 and a third to 38, with the map drawn from 10 to 33 in
  // the meantime.
  WinMap();
  WinMap();
  ASSERT_EQ(Progress().highestLevel, 37);
  const int drawn = WinMap();
  ASSERT_EQ(Progress().highestLevel, 38);
  ASSERT_TRUE(drawn >= 10 && drawn <= 33) << drawn;
  levels->StartLevel();
  ASSERT_EQ(levels->currentMapIndex, drawn) << "before the update the drawn map is kept";

  Build(40);
  levels->StartLevel();
  // Level and map part ways here: the player stays at level 38 while playing map 36. Four more
  // wins then give level 42 on map 40.
  EXPECT_EQ(levels->CurrentLevel(), 38);
  std::vector<int> played{levels->currentMapIndex};
  for (int i = 0; i < 4; ++i) played.push_back(WinMap());
  EXPECT_EQ(played, (std::vector<int>{36, 37, 38, 39, 40}));
  EXPECT_EQ(Progress().highestLevel, 42);
  const int next = WinMap();
  EXPECT_TRUE(next >= 10 && next <= 38) << "then maps are drawn again: " << next;
  EXPECT_EQ(Stored().lastTotalMap, 40);
}

TEST_F(LevelProgressTest, TheAdjustedListSetsTheLevelCountAndReordersTheConfiguredLevels) {
  Build(10);
  config->levelAdjustment = R"([{"swap":"1-3","remove":"2"}])";
  levels->UpdateTotalLevel();
  // Swapping 1 and 3 gives 3, 2, 1, 4 and so on; removing 2 leaves nine entries, which becomes the
  // level count.
  EXPECT_EQ(config->levelIndex, (std::vector<int>{3, 1, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(config->GetLevelIndexAfterSwap(1), 3);
  EXPECT_EQ(levels->totalLevel, 9);

  // With nine levels and a start at 1 the draw runs from 1 to 7, hence the bound checked below.
  config->randomLevelFrom = 1;
  Progress().highestLevel = 9;
  Progress().highestMap = 9;
  Progress().lastTotalMap = 9;
  levels->StartLevel();
  EXPECT_EQ(levels->currentMapIndex, 9);
  EXPECT_LE(WinMap(), 7) << "level 10 lies beyond the shortened list, so its map is drawn";

  // The loading screen applies the configuration's adjustment whenever the levels are counted again.
  config->levelAdjustment = R"([{"swap":"2-4"}])";
  levels->UpdateTotalLevel();
  // The swap starts from the plain order 1 to 10, not from the list the earlier adjustment left,
  // so adjustments do not pile up.
  EXPECT_EQ(config->levelIndex, (std::vector<int>{1, 4, 3, 2, 5, 6, 7, 8, 9, 10}));

  // Text that is no number makes the whole adjustment fail: it is logged once and all 10 levels
  // count again.
  config->levelAdjustment = R"([{"remove":"x"}])";
  levels->UpdateTotalLevel();
  EXPECT_EQ(levels->totalLevel, 10);
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                          [](const Entry& e) { return e.message.rfind("Parse level swap data failed ", 0) == 0; }),
            1);
}

TEST_F(LevelProgressTest, ArtAndHardKeepTheirOwnCountersAndLoadNoScene) {
  // Pointers to members let one loop check both modes, each against its own counter and its own
  // unlock flag.
  struct Case {
    GameMode mode;
    int LevelSaveData::*level;
    bool LevelSaveData::*unlocked;
  };
  const Case cases[] = {{GameMode::Art, &LevelSaveData::highestLevelArtMode, &LevelSaveData::unlockedLastArtLevel},
                        {GameMode::Hard, &LevelSaveData::highestLevelHardMode, &LevelSaveData::unlockedLastHardLevel}};
  Build(3);
  for (const Case& c : cases) {
    levels->gameMode = c.mode;
    Progress().*c.level = 4;
    Progress().*c.unlocked = true;
    levels->StartLevel();
    EXPECT_EQ(levels->CurrentLevel(), 4);
    EXPECT_FALSE(engine::SceneManager::HasPendingLoad());
    // The win raises the mode's counter by exactly one and clears its unlock flag, while the
    // classic counter keeps its starting value of 1.
    WinMap();
    EXPECT_EQ(Progress().*c.level, 5);
    EXPECT_FALSE(Progress().*c.unlocked);
    EXPECT_EQ(Progress().highestLevel, 1);
  }
}

}  // namespace
}  // namespace game
