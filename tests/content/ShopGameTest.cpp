#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/AdTemplates.h"
#include "content/GameScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "game/economy/PersistentValues.h"
#include "game/economy/ResourceController.h"
#include "game/economy/SaveController.h"
#include "game/economy/SaveDataJson.h"
#include "game/services/LocalAnalytics.h"
#include "game/ui/HouseAdSettings.h"
#include "support/ComposedGameTest.h"

namespace content {
namespace {

using game::ItemType;

constexpr const char* OpenShop =
    "wait 1\n"
    "tap ShopButton\n"
    "wait 0.5\n"
    "expect PopupShop visible\n";

class ShopGame : public testing_support::ComposedGameTest {
 protected:
  void TearDown() override {
    ComposedGameTest::TearDown();
    UseAdSettings({});
  }

  static game::SaveController& Save() {
    game::SaveController* save = game::SaveController::Instance();
    if (!save) throw std::runtime_error("the game has no save controller");
    return *save;
  }
  static void GiveGems(int gems) { ASSERT_TRUE(Save().AddItem(ItemType::Gem, gems)); }
  // The purchases the primary analytics service was told of.
  std::vector<std::string> Purchases() const {
    std::ifstream in(std::filesystem::path(data.String()) / game::LocalAnalytics::FileName);
    std::vector<std::string> found;
    for (std::string line; std::getline(in, line);) {
      if (line.find("\"service\":\"primary\"") != std::string::npos &&
          line.find("\"name\":\"buy_shop_item\"") != std::string::npos) {
        found.push_back(line);
      }
    }
    return found;
  }
  static engine::Button& BuyPress(const std::string& path) {
    engine::GameObject* object = GameScriptRunner::FindVisible(path);
    engine::Button* press = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!press) throw std::runtime_error("no buy button at " + path);
    return *press;
  }
};

// From the menu, through the tabs, a booster row paid in gems: the gems fall, the stock rises, both
// on the disk at once, and the purchase is reported once with its pack and currency.
TEST_F(ShopGame, ABoosterRowBoughtWithGemsIsPaidGrantedAndSavedAtOnce) {
  GiveGems(100);
  const int undo = Save().GetItem(ItemType::Undo_Booster);
  const int holes = Save().GetItem(ItemType::AddHole_Bosster);
  Run(std::string(OpenShop) +
      "expect PopupShop/OfferPage/Row1/NameText text=Starter pack\n"
      "expect PopupShop/OfferPage/Row2 hidden\n"
      "tap UndoTab\n"
      "wait 0.5\n"
      "expect PopupShop/UndoPage/Row1/NameText text=3 Undo\n"
      "expect PopupShop/UndoPage/Row2/NameText text=10 Undo\n"
      "expect PopupShop/UndoPage/Row1/BuyButton/PriceText text=30\n"
      "tap PopupShop/UndoPage/Row1/BuyButton\n"
      "wait 0.3\n"
      "expect saved gem=70\n"
      "expect PopupReceiveReward/QuantityText text=+3\n"
      "tap PopupReceiveReward/TapToContinue\n"
      "wait 0.2\n"
      "expect PopupReceiveReward hidden\n"
      "tap HoleTab\n"
      "wait 0.5\n"
      "expect PopupShop/HolePage/Row1/NameText text=2 Holes\n"
      "tap PopupShop/HolePage/Row1/BuyButton\n"
      "wait 0.3\n"
      "expect saved gem=45\n"
      "tap PopupReceiveReward/TapToContinue\n"
      "wait 0.2\n"
      "expect PopupShop/UndoPage/Row1/NameText text=3 Undo\n"
      "expect PopupPromptGem hidden\n");
  EXPECT_EQ(Save().GetItem(ItemType::Undo_Booster), undo + 3);
  EXPECT_EQ(Save().GetItem(ItemType::AddHole_Bosster), holes + 2);
  const game::SaveData stored = Stored();
  EXPECT_EQ(stored.gem, 45);
  EXPECT_EQ(stored.undoRemain, undo + 3);
  const std::vector<std::string> bought = Purchases();
  ASSERT_EQ(bought.size(), 2u);
  EXPECT_NE(bought[0].find("\"id\":\"undo_1\""), std::string::npos) << bought[0];
  EXPECT_NE(bought[0].find("\"currency\":\"gem\""), std::string::npos) << bought[0];
  EXPECT_NE(bought[0].find("\"level\":"), std::string::npos) << bought[0];
  EXPECT_NE(bought[1].find("\"id\":\"hole_1\""), std::string::npos) << bought[1];
}

// A price the player cannot pay opens the gem prompt on the gem rows and takes and gives nothing.
TEST_F(ShopGame, TooFewGemsOpenTheGemPromptAndSpendNothing) {
  GiveGems(20);
  const int holes = Save().GetItem(ItemType::AddHole_Bosster);
  Run(std::string(OpenShop) +
      "tap HoleTab\n"
      "wait 0.5\n"
      "tap PopupShop/HolePage/Row1/BuyButton\n"
      "wait 0.6\n"
      "expect PopupPromptGem visible\n"
      "expect PopupPromptGem/Row1/NameText text=Free gems\n"
      "expect saved gem=20\n"
      "tap PopupPromptGem/CloseButton\n"
      "wait 0.3\n"
      "expect PopupPromptGem hidden\n"
      "expect PopupShop visible\n");
  EXPECT_EQ(Save().GetItem(ItemType::AddHole_Bosster), holes);
  EXPECT_EQ(Stored().gem, 20);
  EXPECT_TRUE(Purchases().empty());
}

// The gem counter opens the gem tab. With no ad to show, the ad row grants nothing; a pack paid with
// money says so and cannot be bought.
TEST_F(ShopGame, WithoutAnAdOrMoneyTheGemRowsGrantNothing) {
  ShutDown();
  game::HouseAdSettings noFill;
  noFill.fill = 0;
  UseAdSettings(noFill);
  Boot();
  Run("wait 1\n"
      "tap PopupMainMenu/GemBar\n"
      "wait 0.5\n"
      "expect PopupShop/GemPage/Row1/NameText text=Free gems\n"
      "expect PopupShop/GemPage/Row2/BuyButton/NotForSaleZone visible\n"
      "tap PopupShop/GemPage/Row1/BuyButton\n"
      "wait 0.3\n"
      "tap PopupShop/GemPage/Row2/BuyButton\n"
      "wait 0.3\n"
      "expect saved gem=0\n");
  EXPECT_FALSE(BuyPress("PopupShop/GemPage/Row2/BuyButton").IsInteractable());
  EXPECT_TRUE(Purchases().empty());
}

// In a level, both counters open the shop on its gem tab, and the level goes on after it closes.
TEST_F(ShopGame, TheLevelCountersOpenTheGemTab) {
  Run("wait 1\ntap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\nwait 3\n"
      "tap WoodCurrencyBar\nwait 0.5\n"
      "expect PopupShop/GemPage/Row1/NameText text=Free gems\n"
      "tap PopupShop/CloseButton\nwait 0.3\n"
      "expect PopupShop hidden\n"
      "tap GamePlayCanvas/GemBar\nwait 0.5\n"
      "expect PopupShop visible\n"
      "back\nwait 0.3\n"
      "expect PopupShop hidden\n"
      "solve\n");
}

// A sideways drag across a page's list turns the pager, which selects the next tab and fills its
// page; the list itself does not move sideways.
TEST_F(ShopGame, DraggingThePagesSelectsTheirTab) {
  Run(std::string(OpenShop) + "expect PopupShop/UndoPage/Row1 hidden\n");
  engine::Input& input = app->GetInput();
  int frame = 0;
  app->Run(-1, [&] {
    const float x = 900.0f - 60.0f * static_cast<float>(frame);
    if (frame == 0) input.InjectPointerDown({900, 1100});
    if (frame > 0 && frame <= 12) input.InjectPointerMove({x, 1110});
    if (frame == 13) input.InjectPointerUp({x + 60, 1110});
    return ++frame > 60;
  });
  Run("expect PopupShop/UndoPage/Row1/NameText text=3 Undo\n");
}

// Two taps that land in the same frame buy once.
TEST_F(ShopGame, TwoTapsInOneFrameBuyOnce) {
  GiveGems(100);
  const int undo = Save().GetItem(ItemType::Undo_Booster);
  Run(std::string(OpenShop) + "tap UndoTab\nwait 0.5\n");
  engine::Button& buy = BuyPress("PopupShop/UndoPage/Row1/BuyButton");
  buy.onClick.Invoke();
  buy.onClick.Invoke();
  EXPECT_EQ(Save().GetItem(ItemType::Gem), 70);
  EXPECT_EQ(Save().GetItem(ItemType::Undo_Booster), undo + 3);
  Run("wait 0.1\ntap PopupReceiveReward/TapToContinue\nwait 0.2\nexpect PopupReceiveReward hidden\n"
      "tap PopupShop/UndoPage/Row1/BuyButton\nwait 0.3\nexpect saved gem=40\n");
  EXPECT_EQ(Purchases().size(), 2u);
}

// A row of several rewards grants them all at once and reveals them one tap each, leaving out the
// reward of nothing; the shop is back after the last.
TEST_F(ShopGame, ARowOfSeveralRewardsIsRevealedOneTapPerReward) {
  GiveGems(100);
  game::ShopItemData bundle;
  bundle.priceInfo = game::PriceInfo(game::PriceInfo::Currency::gem, 60);
  bundle.rewards = {{ItemType::Undo_Booster, 2, std::nullopt},
                    {ItemType::AddHole_Bosster, 0, std::nullopt},
                    {ItemType::PreBooster_Bomb, 1, std::nullopt},
                    {ItemType::Wood, 50, std::nullopt}};
  bundle.name = "Bundle";
  game::ResourceController::Instance()->shopData.specialOfferShopDatas.items = {bundle};
  const int undo = Save().GetItem(ItemType::Undo_Booster);
  const int bombs = Save().GetItem(ItemType::PreBooster_Bomb);
  Run(std::string(OpenShop) +
      "tap PopupShop/OfferPage/Row1/BuyButton\n"
      "wait 0.6\n"
      "expect saved gem=40\n"
      "expect saved wood=50\n"
      "expect PopupReceiveReward/Title text=<b>You received</b>\n"
      "expect PopupReceiveReward/NameText text=Undo\n"
      "expect PopupReceiveReward/QuantityText text=+2\n"
      "tap PopupReceiveReward/TapToContinue\n"
      "wait 0.4\n"
      "expect PopupReceiveReward/NameText text=Bomb\n"
      "expect PopupReceiveReward/QuantityText text=+1\n"
      "tap PopupReceiveReward/TapToContinue\n"
      "wait 0.4\n"
      "expect PopupReceiveReward/QuantityText text=+50\n"
      "tap PopupReceiveReward/TapToContinue\n"
      "wait 0.3\n"
      "expect PopupReceiveReward hidden\n"
      "expect PopupShop visible\n");
  EXPECT_EQ(Save().GetItem(ItemType::Undo_Booster), undo + 2);
  EXPECT_EQ(Save().GetItem(ItemType::PreBooster_Bomb), bombs + 1);
  EXPECT_EQ(Stored().wood, 50);
}

// A catalogue whose rows would sell for nothing, pay the player, or grant nothing, and an empty tab:
// none of them changes what the player owns, and the empty tab shows no rows.
TEST_F(ShopGame, RowsThatWouldSellForNothingOrGrantNothingChangeNothing) {
  using C = game::PriceInfo::Currency;
  GiveGems(50);
  const int undo = Save().GetItem(ItemType::Undo_Booster);
  game::ShopData& shop = game::ResourceController::Instance()->shopData;
  auto row = [](C currency, int price, int amount) {
    game::ShopItemData item;
    item.priceInfo = game::PriceInfo(currency, price);
    item.rewards.push_back({ItemType::Undo_Booster, amount, std::nullopt});
    item.name = "Odd row";
    return item;
  };
  shop.undoBoosterShopDatas.items = {row(C::gem, 0, 3), row(C::gem, -40, 3), row(C::free, 0, 0)};
  Run(std::string(OpenShop) +
      "tap SkipTab\nwait 0.5\n"
      "expect PopupShop/SkipPage/Row1/NameText text=1 Skip\n"
      "tap UndoTab\nwait 0.5\n"
      "tap PopupShop/UndoPage/Row1/BuyButton\nwait 0.2\n"
      "tap PopupShop/UndoPage/Row2/BuyButton\nwait 0.2\n"
      "tap PopupShop/UndoPage/Row3/BuyButton\nwait 0.2\n"
      "expect saved gem=50\n"
      "expect PopupPromptGem hidden\n"
      "expect PopupReceiveReward hidden\n");
  shop.skipBoosterShopDatas.items.clear();
  Run("tap SkipTab\nwait 0.5\n"
      "expect PopupShop/SkipPage/Rows visible\n"
      "expect PopupShop/SkipPage/Row1 hidden\n");
  EXPECT_EQ(Save().GetItem(ItemType::Undo_Booster), undo);
  EXPECT_EQ(Stored().gem, 50);
}

}  // namespace
}  // namespace content
