#include "game/economy/GameConfigController.h"

#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class GameConfigControllerTest : public testing_support::EngineTest {
 protected:
  GameConfigController* config = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    config = engine::GameObject::Create("config")->AddComponent<GameConfigController>();
  }
};

TEST_F(GameConfigControllerTest, LevelIndexIsOneToNAndLookupsHoldToTheList) {
  config->BuildLevelIndex(4);
  EXPECT_EQ(config->levelIndex, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(config->TotalLevel(), 4);
  config->levelIndex = {3, 1, 4, 2};
  EXPECT_EQ(config->GetLevelIndexAfterSwap(1), 3);
  EXPECT_EQ(config->GetLevelIndexAfterSwap(0), 3);
  EXPECT_EQ(config->GetLevelIndexAfterSwap(9), 2);
  config->BuildLevelIndex(0);
  EXPECT_EQ(config->GetLevelIndexAfterSwap(1), 0);
}

TEST_F(GameConfigControllerTest, BuiltInValuesThatOtherRulesDependOn) {
  EXPECT_EQ(config->numUndoRvAdd, 3);
  EXPECT_EQ(config->levelUnlockArtHardMode, 4);
  EXPECT_FLOAT_EQ(config->delayShowInterPopupWin, 0.5f);
  EXPECT_EQ(config->priceGemUnlockTheme, 10);
  EXPECT_FALSE(config->checkInternet) << "offline play must not be blocked";
  EXPECT_TRUE(config->gameVersionToCheckForUpdate.empty()) << "no update prompt without a remote version";
  EXPECT_FALSE(config->fetchCompleted);
  ASSERT_EQ(config->artMaps.size(), 20u);
  EXPECT_EQ(config->artMaps.front(), 10);
  EXPECT_EQ(config->artMaps.back(), 200);
  EXPECT_EQ(config->staminaClassicModeConfig, GameConfigController::BuiltInClassicStamina());
}

}  // namespace
}  // namespace game
