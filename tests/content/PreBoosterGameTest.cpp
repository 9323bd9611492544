#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/AdTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/util/Gzip.h"
#include "game/board/Plate.h"
#include "game/board/PlateGameController.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/economy/PersistentValues.h"
#include "game/economy/SaveController.h"
#include "game/economy/SaveDataJson.h"
#include "game/levels/LevelController.h"
#include "game/obstacles/BombObstacle.h"
#include "game/services/LocalAnalytics.h"
#include "game/ui/HouseAdSettings.h"
#include "support/ComposedGameTest.h"
#include "support/Made.h"

namespace content {
namespace {

using game::ItemType;

// Heard on every level entry, across scene loads.
class EntryClock : public engine::Component {
 public:
  std::vector<double> entries;
  void OnEntered() { entries.push_back(engine::Time::UnscaledTime()); }
};

// `count` long plates stacked one above the other around x, each on a layer of its own and held by
// two nails of its own, so removing one leaves the others where they are. Around the table's middle a
// bomb falling down the middle meets the highest one left.
std::string StackedPlates(int count, float x = 0) {
  std::string plates, nails;
  const auto number = [](float v) { return std::to_string(v); };
  for (int i = 0; i < count; ++i) {
    const std::string y = number(2.5f - 2.5f * static_cast<float>(i));
    const std::string pose = R"("rotationZ":0,"scale":[1,1]})";
    plates += std::string(i ? "," : "") + R"({"transformToolData":{"position":[)" + number(x) + "," + y + "]," + pose +
              R"(,"shapeToolData":{"sizeX":4.5,"sizeY":1.2,"textureName":"Rect_4x1","color":{"r":0.9,"g":0.7,"b":0.45}},)"
              R"("layerIndex":)" + std::to_string(i) + R"(,"addOn":[]})";
    for (const float side : {-1.6f, 1.6f}) {
      nails += std::string(nails.empty() ? "" : ",") + R"({"transformToolData":{"position":[)" + number(x + side) + "," + y + "]," +
               pose + R"(,"isUnremoveable":false})";
    }
  }
  return R"({"plateToolDatas":[)" + plates + R"(],"nailToolDatas":[)" + nails +
         R"(],"holeToolDatas":[{"transformToolData":{"position":[0,-5],"rotationZ":0,"scale":[1,1]},"isLocked":false}]})";
}

// The pre-level boosters in the whole game: chosen on the popup the menu's Play opens, paid from the
// saved stock, fired on the board half a second after the level is entered.
class PreBoosterGame : public testing_support::ComposedGameTest {
 protected:
  void SetUp() override {
    ComposedGameTest::SetUp();
    Listen();
  }
  void TearDown() override {
    ComposedGameTest::TearDown();
    UseAdSettings({});
  }
  void Listen() {
    engine::GameObject* go = engine::GameObject::Create("EntryClock");
    engine::SceneManager::DontDestroyOnLoad(go);
    clock = testing_support::Made(go->AddComponent<EntryClock>());
    game::EventSystemServiceStatic::AddListener(clock, game::GameConstant::BatchEventName::OnLoadLevelComplete,
                                                game::EventDelegate::Bind(clock, &EntryClock::OnEntered));
  }
  void Reboot(const game::HouseAdSettings& ads) {
    ShutDown();
    UseAdSettings(ads);
    Boot();
    Listen();
  }

  // Runs the game until `done`, at most `seconds`; true when `done` held.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double limit = engine::Time::UnscaledTime() + seconds;
    app->Run(-1, [&] { return done() || engine::Time::UnscaledTime() > limit; });
    return done();
  }
  void RunFor(double seconds) {
    const double until = engine::Time::UnscaledTime() + seconds;
    app->Run(-1, [until] { return engine::Time::UnscaledTime() + 1e-9 >= until; });
  }
  // Runs on until the level entered `entry` (counting from 1) and returns when that was.
  double WaitForEntry(size_t entry) {
    EXPECT_TRUE(RunUntil([this, entry] { return clock->entries.size() >= entry; }, 10)) << "no level entry " << entry;
    return clock->entries.size() >= entry ? clock->entries[entry - 1] : 0;
  }
  // From now on the named level of the first map is this description.
  static void ShipLevel(const std::string& name, const std::string& json) {
    std::string bytes;
    ASSERT_TRUE(engine::GzipCompress(json, bytes, nullptr));
    testing_support::Made(game::LevelController::Instance())->AddLevelDescription(name, bytes);
  }

  static game::SaveController& Save() {
    game::SaveController* save = game::SaveController::Instance();
    if (!save) throw std::runtime_error("the game has no save controller");
    return *save;
  }
  static game::PlateGameController& Board() {
    game::PlateGameController* board = game::PlateGameController::Instance();
    if (!board) throw std::runtime_error("no board is in play");
    return *board;
  }
  static std::vector<game::BombObstacle*> Bombs() {
    return engine::SceneManager::FindObjectsOfType<game::BombObstacle>(true);
  }

  EntryClock* clock = nullptr;
};

constexpr const char* OpenChoice =
    "wait 1\n"
    "tap PlayButton\n"
    "wait 0.6\n"
    "expect PopupSelectBoosterPreLevel visible\n";

// Both switched on: Play takes one of each from the saved stock at once, however fast it is pressed. Half a second after the
// level is entered the lightning strikes one plate off the board, which pays its wood, and a bomb
// falls from the top of the view onto the highest plate left and blows it away. A restart of the
// level fires nothing again and takes nothing more.
TEST_F(PreBoosterGame, PlayWithBothOnPaysOneOfEachAndFiresThemOnceHalfASecondAfterEntry) {
  Run("wait 1\n");
  ShipLevel("Level 1-1", StackedPlates(3));
  Run(std::string(OpenChoice) +
      "expect PopupSelectBoosterPreLevel/BombRow/NumberText text=3\n"
      "expect PopupSelectBoosterPreLevel/LightningRow/NumberText text=3\n"
      "tap PopupSelectBoosterPreLevel/BombRow/Switch\n"
      "tap PopupSelectBoosterPreLevel/LightningRow/Switch\n"
      "wait 0.3\n"
      "expect PopupSelectBoosterPreLevel/BombRow/Switch/State text=ON\n");
  // Two presses in one frame pay once.
  engine::Button& play = Press("PopupSelectBoosterPreLevel/PlayButton");
  play.onClick.Invoke();
  play.onClick.Invoke();
  Run("wait 0.1\nexpect PopupSelectBoosterPreLevel hidden\n");
  EXPECT_EQ(Stored().preBooster_Bomb, 2);
  EXPECT_EQ(Stored().preBooster_LightningStrike, 2);
  const std::vector<std::string> used = Logged("use_pre_booster");
  ASSERT_EQ(used.size(), 2u);
  EXPECT_NE(used[0].find("\"boosterType\":\"PreBooster_Bomb\""), std::string::npos) << used[0];
  EXPECT_NE(used[1].find("\"boosterType\":\"PreBooster_Lightning_Strike\""), std::string::npos) << used[1];

  const double entered = WaitForEntry(1);
  RunFor(entered + 0.4 - engine::Time::UnscaledTime());
  EXPECT_EQ(Board().plates.size(), 3u) << "nothing fires before half a second";
  EXPECT_TRUE(Bombs().empty());
  RunFor(0.2);
  EXPECT_EQ(Board().plates.size(), 2u) << "the lightning struck one plate";
  EXPECT_EQ(Board().completedPlates.size(), 1u);
  EXPECT_GT(Board().collectedWood, 0) << "the struck plate paid its wood";
  ASSERT_EQ(Bombs().size(), 1u);
  game::BombObstacle* bomb = Bombs().front();
  EXPECT_FALSE(bomb->exploded) << "the bomb starts at the top of the view";
  game::Plate* highest = nullptr;
  for (const auto& plate : Board().plates) {
    if (!highest || plate->transform()->position().y > highest->transform()->position().y) highest = plate.Get();
  }
  ASSERT_NE(highest, nullptr);
  const engine::Handle<game::Plate> target(highest);
  ASSERT_TRUE(RunUntil([bomb] { return bomb->exploded; }, 4)) << "the falling bomb met no plate";
  EXPECT_FALSE(testing_support::Made(target.Get())->gameObject()->activeSelf()) << "the highest plate left was blown away";
  EXPECT_EQ(Board().plates.size(), 1u);
  EXPECT_EQ(Board().completedPlates.size(), 2u);
  EXPECT_FALSE(Board().isWon);

  Run("wait 1\ntap RestartButton\nwait 0.2\n");
  const double again = WaitForEntry(2);
  RunFor(again + 1.5 - engine::Time::UnscaledTime());
  EXPECT_EQ(Board().plates.size(), 3u) << "a restart fires nothing again";
  EXPECT_TRUE(Bombs().empty());
  EXPECT_EQ(Stored().preBooster_Bomb, 2);
  EXPECT_EQ(Stored().preBooster_LightningStrike, 2);
}

// A move made before the boosters fire, taken back once they have, brings back neither the struck
// plate nor the blown one: neither booster leaves a step an undo could reverse.
TEST_F(PreBoosterGame, AnUndoOfAMoveMadeBeforeTheyFiredBringsNothingBack) {
  Run("wait 1\n");
  ShipLevel("Level 1-1", StackedPlates(3));
  Run(std::string(OpenChoice) +
      "tap PopupSelectBoosterPreLevel/BombRow/Switch\n"
      "tap PopupSelectBoosterPreLevel/LightningRow/Switch\n"
      "wait 0.3\n"
      "tap PopupSelectBoosterPreLevel/PlayButton\n");
  WaitForEntry(1);
  Run("tapworld 1.6 -2.5\nwait 0.1\ntapworld 0 -5\nwait 0.1\nexpect nail at 0 -5\n");
  ASSERT_EQ(Board().plates.size(), 3u) << "the move came before the boosters fired";
  ASSERT_TRUE(RunUntil([] { return !Bombs().empty() && Bombs().front()->exploded; }, 5)) << "the bomb met no plate";
  ASSERT_EQ(Board().plates.size(), 1u);
  Run("wait 0.5\ntap UndoButton\nwait 1\nexpect nail at 1.6 -2.5\n");
  int shown = 0;
  for (game::Plate* plate : engine::SceneManager::FindObjectsOfType<game::Plate>()) shown += plate->gameObject()->activeInHierarchy();
  EXPECT_EQ(Board().plates.size(), 1u) << "an undo brought a plate back";
  EXPECT_EQ(shown, 1);
}

// A level of one plate is won by the strike alone, its wood saved with the win; the next sub-level
// is entered with nothing chosen for it.
TEST_F(PreBoosterGame, AOnePlateLevelIsWonByTheStrikeAndTheNextSubLevelGetsNothing) {
  Run("wait 1\n");
  ShipLevel("Level 1-1", StackedPlates(1));
  ShipLevel("Level 1-2", StackedPlates(2));
  Run(std::string(OpenChoice) +
      "tap PopupSelectBoosterPreLevel/LightningRow/Switch\n"
      "wait 0.3\n"
      "tap PopupSelectBoosterPreLevel/PlayButton\n");
  const double entered = WaitForEntry(1);
  RunFor(entered + 0.6 - engine::Time::UnscaledTime());
  EXPECT_TRUE(Board().isWon);
  EXPECT_TRUE(Board().plates.empty());
  const int wood = Board().collectedWood;
  EXPECT_GT(wood, 0);
  const double next = WaitForEntry(2);
  RunFor(next + 1 - engine::Time::UnscaledTime());
  Run("expect level Level 1-2\n");
  EXPECT_EQ(Board().plates.size(), 2u) << "the strike fired for its own level only";
  EXPECT_EQ(Stored().wood, wood);
  EXPECT_EQ(Stored().preBooster_LightningStrike, 2);
  EXPECT_EQ(Stored().preBooster_Bomb, 3);
}

// A bomb whose way down the middle holds no plate falls out of view and is gone, touching nothing.
TEST_F(PreBoosterGame, ABombThatMeetsNoPlateFallsOutOfViewAndIsGone) {
  Run("wait 1\n");
  ShipLevel("Level 1-1", StackedPlates(1, 2.8f));

  Run(std::string(OpenChoice) +
      "tap PopupSelectBoosterPreLevel/BombRow/Switch\n"
      "wait 0.3\n"
      "tap PopupSelectBoosterPreLevel/PlayButton\n");
  const double entered = WaitForEntry(1);
  RunFor(entered + 0.6 - engine::Time::UnscaledTime());
  Run("expect level Level 1-1\n");
  ASSERT_EQ(Bombs().size(), 1u);
  EXPECT_TRUE(RunUntil([] { return Bombs().empty(); }, 5)) << "the bomb is still there";
  EXPECT_EQ(Board().plates.size(), 1u);
  EXPECT_TRUE(Board().completedPlates.empty());
  EXPECT_EQ(Stored().preBooster_Bomb, 2);
}

// With none in stock a switch stays off and offers more. Gems buy three (taken once, however fast
// the taps), shown in the reward popup and switched on; too few gems open the gem prompt and change
// nothing; a watched ad gives one.
TEST_F(PreBoosterGame, AnEmptyStockOffersMoreForGemsOrAnAdAndSwitchesTheRowOn) {
  Run("wait 1\n");
  game::SaveData& record = Save().GetSaveData();
  record.preBooster_Bomb = 0;
  record.preBooster_LightningStrike = 0;
  ASSERT_TRUE(Save().AddItem(ItemType::Gem, 15));
  Run(std::string(OpenChoice) +
      "expect PopupSelectBoosterPreLevel/BombRow/PlusIcon visible\n"
      "tap PopupSelectBoosterPreLevel/BombRow/Switch\n"
      "wait 0.6\n"
      "expect PopupSelectBoosterPreLevel/BombRow/Switch/State text=OFF\n"
      "expect PopupBuyPreBooster visible\n"
      "expect PopupBuyPreBooster/NameText text=<b>Bomb</b>\n"
      "expect PopupBuyPreBooster/GemButton/PriceText text=+3 for 10\n");
  engine::Button& gems = Press("PopupBuyPreBooster/GemButton");
  gems.onClick.Invoke();
  gems.onClick.Invoke();
  Run("wait 0.3\n"
      "expect saved gem=5\n"
      "expect saved PreBooster_Bomb=3\n"
      "expect PopupBuyPreBooster hidden\n"
      "expect PopupReceiveReward/NameText text=Bomb\n"
      "expect PopupReceiveReward/QuantityText text=+3\n"
      "tap PopupReceiveReward/TapToContinue\n"
      "wait 0.2\n"
      "expect PopupReceiveReward hidden\n"
      "expect PopupSelectBoosterPreLevel/BombRow/NumberText text=3\n"
      "expect PopupSelectBoosterPreLevel/BombRow/PlusIcon hidden\n"
      "expect PopupSelectBoosterPreLevel/BombRow/Switch/State text=ON\n"
      "tap PopupSelectBoosterPreLevel/LightningRow/Switch\n"
      "wait 0.6\n"
      "tap PopupBuyPreBooster/GemButton\n"
      "wait 0.6\n"
      "expect PopupPromptGem visible\n"
      "expect saved gem=5\n"
      "expect saved PreBooster_Lightning_Strike=0\n"
      "tap PopupPromptGem/CloseButton\n"
      "wait 0.3\n"
      "expect PopupBuyPreBooster visible\n"
      "tap PopupBuyPreBooster/AdButton\n"
      "wait 0.5\n"
      "expect ad rewarded\n"
      "wait 10.5\n"
      "tap HouseAd/CloseButton\n"
      "wait 0.5\n"
      "expect saved PreBooster_Lightning_Strike=1\n"
      "expect saved gem=5\n"
      "expect PopupReceiveReward/QuantityText text=+1\n"
      "tap PopupReceiveReward/TapToContinue\n"
      "wait 0.2\n"
      "expect PopupSelectBoosterPreLevel/LightningRow/Switch/State text=ON\n");
  EXPECT_EQ(Stored().gem, 5);
  EXPECT_EQ(Stored().preBooster_Bomb, 3);
  EXPECT_EQ(Stored().preBooster_LightningStrike, 1);
  const std::vector<std::string> bought = Logged("buy_pre_booster");
  ASSERT_EQ(bought.size(), 2u);
  EXPECT_NE(bought[0].find("\"currency\":\"gem\""), std::string::npos) << bought[0];
  EXPECT_NE(bought[1].find("\"boosterType\":\"PreBooster_Lightning_Strike\""), std::string::npos) << bought[1];
  EXPECT_NE(bought[1].find("\"currency\":\"ads\""), std::string::npos) << bought[1];
}

// An ad that gives no reward grants and costs nothing. Closing the choice takes nothing from the
// stock and starts no level; the menu is back.
TEST_F(PreBoosterGame, AnAdWithoutRewardGrantsNothingAndClosingTakesAndStartsNothing) {
  game::HouseAdSettings noFill;
  noFill.fill = 0;
  Reboot(noFill);
  Run("wait 1\n");
  Save().GetSaveData().preBooster_LightningStrike = 0;
  ASSERT_TRUE(Save().AddItem(ItemType::Gem, 5));
  Run(std::string(OpenChoice) +
      "tap PopupSelectBoosterPreLevel/LightningRow/Switch\n"
      "wait 0.6\n"
      "tap PopupBuyPreBooster/AdButton\n"
      "wait 0.5\n"
      "expect ad none\n"
      "expect saved PreBooster_Lightning_Strike=0\n"
      "expect saved gem=5\n"
      "expect PopupReceiveReward hidden\n"
      "expect PopupBuyPreBooster visible\n"
      "tap PopupBuyPreBooster/CloseButton\n"
      "wait 0.3\n"
      "expect PopupSelectBoosterPreLevel/LightningRow/Switch/State text=OFF\n"
      "tap PopupSelectBoosterPreLevel/BombRow/Switch\n"
      "wait 0.2\n"
      "tap PopupSelectBoosterPreLevel/CloseButton\n"
      "wait 0.5\n"
      "expect PopupSelectBoosterPreLevel hidden\n"
      "expect PopupMainMenu visible\n"
      "wait 2\n"
      "expect PopupMainMenu visible\n");
  EXPECT_EQ(game::PlateGameController::Instance(), nullptr) << "no level was started";
  EXPECT_EQ(Stored().preBooster_Bomb, 3);
  EXPECT_EQ(Stored().preBooster_LightningStrike, 0);
  EXPECT_TRUE(Logged("use_pre_booster").empty());
  EXPECT_TRUE(Logged("buy_pre_booster").empty());
}

}  // namespace
}  // namespace content
