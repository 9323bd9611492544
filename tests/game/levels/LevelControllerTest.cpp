#include "game/levels/LevelController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Resources.h"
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
    for (const char* name : {"Level 5-2", "Level 5-10", "Level 7-1", "Notes", "Level X-1"}) {
      std::ofstream(folder / (std::string(name) + ".txt")) << name;
    }
    std::ofstream(folder / "Level 7-1.taps") << "0 0 0\n";
    engine::Resources::SetRoot(temp.String());
    levels = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
  }
  void TearDown() override {
    engine::Resources::SetRoot("");
    EngineTest::TearDown();
  }

  testsupport::TempFolder temp;
  LevelController* levels = nullptr;
};

TEST_F(LevelControllerTest, MapsCollectScenesAndDescriptionsInStringOrder) {
  engine::SceneManager::SetBuildList({"Loading", "Scenes/Level 7-2.scene", "Level 9-1"});
  levels->CountTotalLevel();
  EXPECT_EQ(levels->classicLevelDict[5], (std::vector<std::string>{"Level 5-10", "Level 5-2"}));
  EXPECT_EQ(levels->classicLevelDict[7], (std::vector<std::string>{"Level 7-1", "Level 7-2"}));
  EXPECT_EQ(levels->GetTotalLevel(GameMode::Classic), 3);
  EXPECT_EQ(levels->GetTotalLevel(GameMode::Hard), 0);
  EXPECT_EQ(levels->GetTotalSubLevel(9), 1);
  EXPECT_EQ(levels->GetTotalSubLevel(6), 0);
  EXPECT_EQ(levels->levelFromResourceFolderDict.count("Notes"), 1u) << "every description is kept by name";
  EXPECT_EQ(levels->levelFromResourceFolderDict.count("Level 7-1.taps"), 0u);
  EXPECT_EQ(levels->levelFromResourceFolderDict.size(), 5u);

  levels->currentMapIndex = 5;
  levels->currentSubLevel = 2;
  EXPECT_EQ(levels->GetCurrentLevelName(), "Level 5-2");
  EXPECT_TRUE(levels->IsLastSubLevel());
  levels->currentSubLevel = 3;
  EXPECT_EQ(levels->GetCurrentLevelName(), "") << "one past the map's end names nothing";
  levels->currentMapIndex = 6;
  levels->currentSubLevel = 1;
  EXPECT_EQ(levels->GetCurrentLevelName(), "");
}

TEST_F(LevelControllerTest, AMapNumberStandsBetweenTheLastSpaceAndTheDash) {
  struct Case {
    const char* name;
    std::optional<int> map;
  };
  const Case cases[] = {{"Level 12-2", 12}, {"Hard Level 3-1", 3}, {"Level 12", std::nullopt},
                        {"Level -2", std::nullopt}, {"Level x-2", std::nullopt}, {"Stage 4-1", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(LevelController::MapNumberOf(c.name), c.map) << c.name;
}

}  // namespace
}  // namespace game
