/*
 * Takes a remote configuration from its text to the applied values, and checks what it leaves in
 * the controller, the level count, the shop catalogue and the save. Fetch installs a canned
 * answer, starts the controller and runs two frames; the tests then read the fields, the log and
 * the counter's tallies. A bad plain value is refused on its own, a stamina record or a catalogue
 * as a whole, and text that is not a readable object changes nothing. A controller fetches once
 * per run, so a test needing another fetch rebuilds the fixture first.
 */
#include "game/economy/GameConfigController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/economy/ResourceController.h"
#include "game/economy/SaveController.h"
#include "game/levels/LevelController.h"
#include "support/EngineTest.h"
#include "support/StaticRemoteConfig.h"

namespace game {
namespace {

using testing_support::StaticRemoteConfig;

// Counts the update offers the configuration raises on the bus.
class UpdateOfferCounter : public engine::Component {
 public:
  // Joins the bus as soon as the component is enabled, so adding it is all the fixture has to do.
  // FetchSucceeded is not attached here; a test that wants it subscribes it to the controller.
  void OnEnable() override {
    EventSystemServiceStatic::AddListener(this, GameConstant::BatchEventName::OnShowUpdatePopup,
                                          EventDelegate::Bind(this, &UpdateOfferCounter::Offer));
  }
  void Offer() { ++offers; }
  void FetchSucceeded() { ++succeeded; }
  int offers = 0;
  int succeeded = 0;
};

// The managers a fetch writes to, a level table of ten classic maps, and a remote configuration that
// answers with the test's text.
class GameConfigControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    config = engine::GameObject::Create("Config")->AddComponent<GameConfigController>();
    save = engine::GameObject::Create("Save")->AddComponent<SaveController>();
    resources = engine::GameObject::Create("Resources")->AddComponent<ResourceController>();
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelController>();
    // The total is refreshed after the last map is added, so the level controller starts from ten,
    // the number that the adjustment cases below count down from.
    for (int map = 1; map <= 10; ++map) levels->AddLevelDescription("Level " + std::to_string(map) + "-1", "");
    levels->UpdateTotalLevel();
    counter = engine::GameObject::Create("Counter")->AddComponent<UpdateOfferCounter>();
    Frame();
  }
  void TearDown() override {
    // The service is installed statically and would otherwise outlive this fixture, leaving its
    // answer in place for the next test.
    RemoteConfigService::Install(nullptr);
    EngineTest::TearDown();
  }

  // Fetches `text` through the real routine and lets it finish.
  void Fetch(const std::string& text, bool fails = false) {
    RemoteConfigService::Install(std::make_unique<StaticRemoteConfig>(text, fails));
    config->Initialize();
    Frame();
    Frame();
    ASSERT_TRUE(config->fetchEnded);
  }
  bool Logged(const std::string& start) const {
    for (const Entry& e : logged) {
      // Searching backwards from position 0 can match only at the very start, so this is a prefix
      // test. The cases can thus leave out the tail of a message.
      if (e.message.rfind(start, 0) == 0) return true;
    }
    return false;
  }

  GameConfigController* config = nullptr;
  SaveController* save = nullptr;
  ResourceController* resources = nullptr;
  LevelController* levels = nullptr;
  UpdateOfferCounter* counter = nullptr;
};

TEST_F(GameConfigControllerTest, LevelIndexIsOneToNAndLookupsHoldToTheList) {
  config->BuildLevelIndex(4);
  EXPECT_EQ(config->levelIndex, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(config->TotalLevel(), 4);
  // Lookups count from 1 and are held to the ends of the list: level 1 gives the first entry, 3;
  // level 0 gives that same entry; level 9 lies past the end and gives the last, 2.
  config->levelIndex = {3, 1, 4, 2};
  EXPECT_EQ(config->GetLevelIndexAfterSwap(1), 3);
  EXPECT_EQ(config->GetLevelIndexAfterSwap(0), 3);
  EXPECT_EQ(config->GetLevelIndexAfterSwap(9), 2);
  config->BuildLevelIndex(0);
  // With an empty list there is no entry to hold to, and the answer is 0.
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
  // Fatal, because front() and back() on an empty vector are undefined. Only the count and the two
  // ends are pinned, not the maps between them.
  ASSERT_EQ(config->artMaps.size(), 20u);
  EXPECT_EQ(config->artMaps.front(), 10);
  EXPECT_EQ(config->artMaps.back(), 200);
  EXPECT_EQ(config->staminaClassicModeConfig, GameConfigController::BuiltInClassicStamina());
}

TEST_F(GameConfigControllerTest, AFetchAppliesEveryKeyThenTellsTheSaveAndTheListenersOnce) {
  config->SubscribeFetchSucceeded(EventDelegate::Bind(counter, &UpdateOfferCounter::FetchSucceeded));
  // A listener that leaves again before the fetch is not called.
  config->SubscribeFetchSucceeded(EventDelegate::Bind(counter, &UpdateOfferCounter::Offer));
  // The delegate is built anew here, so unsubscribing has to work by equality of object and
  // method. Offer also counts popup events, so the final zero covers both this listener and the
  // update offer.
  config->UnsubscribeFetchSucceeded(EventDelegate::Bind(counter, &UpdateOfferCounter::Offer));
  // Set opposite to the expected result, so that the false found later must come from the fetch.
  config->useStaminaClassicMode = true;
  // Read before the fetch, since the bonus is checked as a difference and not as a fixed total.
  const int undos = save->GetSaveData().undoRemain;
  // The values come in mixed forms on purpose: a flag as true or as the text "true", a number as
  // 45 or "45", other flags as 0 or 1, and a stamina record as an object or as text holding JSON.
  // Each form has to reach its field with the right type.
  Fetch(R"({"checkInternet": true, "enableAppOpenAd": false, "showAppOpenAdOnFirstOpen": "true",
            "levelShowRating": 7, "interstitialFrequency": "45", "levelAllowInterstitial": 3, "randomLevelFrom": 2,
            "gameVersionToCheckForUpdate": "0.0", "delayShowCloseButtonPopupUnlockArtMap": 1.5, "numUndoRvAdd": 5,
            "activeUndoFeatureVersionShop": 0, "showInterstitialWhenRestart": 1,
            "showInterstitialWhenBackFromTheme": 1, "allowInterstitialForArtAndHardMode": 0,
            "levelUnlockArtHardMode": 6, "usePrePopupRating": 0, "delayShowInterPopupWin": 2.9,
            "staminaArtModeConfig": "{\"maxStamina\": 8, \"recoveryTime\": 600, \"gemRecoveryFull\": 15}",
            "staminaHardModeConfig": {"maxStamina": 3, "recoveryTime": 900, "gemRecoveryFull": 25},
            "staminaClassicModeConfig": "  ", "priceGemUnlockTheme": 12,
            "multiBoosterGemCostInALevel": "[1, 3, 5]", "levelAdjustment": "[{\"remove\": \"10\"}]"})");
  EXPECT_TRUE(config->fetchCompleted);
  EXPECT_TRUE(config->checkInternet);
  EXPECT_FALSE(config->enableAppOpenAd);
  EXPECT_TRUE(config->showAppOpenAdOnFirstOpen);
  EXPECT_EQ(config->levelShowRating, 7);
  EXPECT_EQ(config->interstitialFrequency, 45);
  EXPECT_EQ(config->levelAllowInterstitial, 3);
  EXPECT_EQ(config->randomLevelFrom, 2);
  // This delay keeps its fraction, unlike delayShowInterPopupWin below, where 2.9 is cut to 2
  // whole seconds.
  EXPECT_FLOAT_EQ(config->delayShowCloseButtonPopupUnlockArtMap, 1.5f);
  EXPECT_EQ(config->numUndoRvAdd, 5);
  EXPECT_FALSE(config->activeUndoFeature);
  EXPECT_TRUE(config->showInterstitialWhenRestart);
  EXPECT_TRUE(config->showInterstitialWhenBackFromTheme);
  EXPECT_FALSE(config->allowInterstitialForArtAndHardMode);
  EXPECT_EQ(config->levelUnlockArtHardMode, 6);
  EXPECT_FALSE(config->usePrePopupRating);
  EXPECT_FLOAT_EQ(config->delayShowInterPopupWin, 2);
  EXPECT_EQ(config->staminaArtModeConfig, (StaminaConfigData{8, 600, 15}));
  EXPECT_EQ(config->staminaHardModeConfig, (StaminaConfigData{3, 900, 25}));
  EXPECT_EQ(config->staminaClassicModeConfig, GameConfigController::BuiltInClassicStamina()) << "blank text keeps it";
  EXPECT_EQ(config->priceGemUnlockTheme, 12);
  EXPECT_FALSE(config->useStaminaClassicMode) << "a fetched run plays classic without lives";
  EXPECT_EQ(config->multiBoosterGemCostInALevel, (std::vector<int>{1, 3, 5}));
  // The adjustment removes level 10, which leaves nine of the ten.
  EXPECT_EQ(config->TotalLevel(), 9);
  EXPECT_EQ(levels->totalLevel, 9) << "the level controller's count follows the adjusted list";
  EXPECT_EQ(save->GetSaveData().undoRemain, undos + config->addUndoFirstInstall);
  EXPECT_EQ(counter->succeeded, 1);
  EXPECT_EQ(counter->offers, 0) << "version 0.0 is not newer than this build, and the listener left";

  // One fetch per run: starting again changes nothing.
  config->Initialize();
  Frame();
  EXPECT_EQ(counter->succeeded, 1);
  EXPECT_EQ(save->GetSaveData().undoRemain, undos + config->addUndoFirstInstall);
}

// Each configuration is fetched on a fresh controller; `check` reads what it left.
TEST_F(GameConfigControllerTest, EdgeCasesOfTheApplyStep) {
  // One row of the table: the text to fetch and a check that gets the three objects a fetch can
  // change. Where logged stays null, the log is not looked at.
  struct Case {
    const char* name;
    const char* json;
    std::function<void(GameConfigController&, LevelController&, ResourceController&)> check;
    const char* logged = nullptr;  // a line the fetch must log, by its start
  };
  const std::vector<int> ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // Each row starts from built-in values, so a result equal to one of them, such as 5 for
  // levelShowRating or 60 for interstitialFrequency, shows that the key was refused or missing.
  // 8589934592 is 2 to the power 33 and would read as 0 if cut to 32 bits, so it has to be refused
  // before any narrowing. In the stamina rows one bad member is enough to drop the good ones
  // beside it: a maxStamina of 9 is not taken when recoveryTime is 0.
  const Case cases[] = {
      {"only exactly 1 turns a long flag on", R"({"activeUndoFeatureVersionShop": 2})",
       [](auto& c, auto&, auto&) { EXPECT_FALSE(c.activeUndoFeature); }},
      {"1.8 s of win delay is 1 s", R"({"delayShowInterPopupWin": 1.8})",
       [](auto& c, auto&, auto&) { EXPECT_FLOAT_EQ(c.delayShowInterPopupWin, 1); }},
      {"0.5 s of win delay is 0 s", R"({"delayShowInterPopupWin": 0.5})",
       [](auto& c, auto&, auto&) { EXPECT_FLOAT_EQ(c.delayShowInterPopupWin, 0); }},
      {"removing 3 and 5 of 10", R"({"levelAdjustment": "[{\"remove\":\"3,5\"}]"})",
       [](auto& c, auto& l, auto&) {
         // Both numbers refer to the list as it stood before this removal. Taking 3 out first must
         // not shift 5 onto level 6.
         EXPECT_EQ(c.levelIndex, (std::vector<int>{1, 2, 4, 6, 7, 8, 9, 10}));
         EXPECT_EQ(l.totalLevel, 8);
       }},
      {"swapping 1 and 2", R"({"levelAdjustment": [{"swap": "1-2"}]})",
       [](auto& c, auto& l, auto&) {
         // Only the order changes, so the total stays at ten.
         EXPECT_EQ(c.levelIndex, (std::vector<int>{2, 1, 3, 4, 5, 6, 7, 8, 9, 10}));
         EXPECT_EQ(l.totalLevel, 10);
       }},
      {"a removal that fails at x removes nothing", R"({"levelAdjustment": "[{\"remove\":\"3,x\"}]"})",
       [ten](auto& c, auto& l, auto&) {
         // The 3 comes before the unreadable x and still stays in the list: an entry is read to
         // its end before it changes anything. In the next row the fault lies in a second entry,
         // and the finished first one is kept.
         EXPECT_EQ(c.levelIndex, ten);
         EXPECT_EQ(l.totalLevel, 10);
       },
       "Parse level swap data failed "},
      {"a later fault keeps the earlier swap", R"({"levelAdjustment": [{"swap": "1-2"}, {"swap": "1-40"}]})",
       [](auto& c, auto&, auto&) { EXPECT_EQ(c.levelIndex, (std::vector<int>{2, 1, 3, 4, 5, 6, 7, 8, 9, 10})); },
       "Parse level swap data failed "},
      {"removing every level is refused whole", R"({"levelAdjustment": [{"remove": "1,2,3,4,5"}, {"remove": "1,2,3,4,5"}]})",
       [ten](auto& c, auto& l, auto&) {
         // The second entry counts in the list the first one left, where positions 1 to 5 hold
         // levels 6 to 10, so together they would empty it. Unlike after a reading fault, the
         // earlier entry is undone too.
         EXPECT_EQ(c.levelIndex, ten);
         EXPECT_EQ(l.totalLevel, 10);
       },
       "[GameConfigController] levelAdjustment: it would remove every one of the 10 levels"},
      {"empty shop text keeps the built-in catalogue", R"({"shopData": ""})",
       [](auto&, auto&, auto& r) { EXPECT_EQ(r.shopData, ResourceController::BuiltInShopData()); }},
      {"shop text that does not read keeps the catalogue", R"({"shopData": "{\"gemShopDatas\": "})",
       [](auto&, auto&, auto& r) { EXPECT_EQ(r.shopData, ResourceController::BuiltInShopData()); },
       "Parse shop data from json failed, "},
      {"a catalogue without a booster row to price from is refused", R"({"shopData": {"gemShopDatas": {"items": []}}})",
       [](auto&, auto&, auto& r) { EXPECT_EQ(r.shopData, ResourceController::BuiltInShopData()); },
       "Parse shop data from json failed, shopData.undoBoosterShopDatas needs a first row"},
      {"a missing key keeps its value, not false or 0", R"({"levelShowRating": 9})",
       [](auto& c, auto&, auto&) {
         // The key that is present is applied, while absent ones keep 60 and true and are named in
         // one log line, of which only the start is compared.
         EXPECT_EQ(c.levelShowRating, 9);
         EXPECT_EQ(c.interstitialFrequency, 60);
         EXPECT_TRUE(c.enableAppOpenAd);
       },
       "[GameConfigController] Keys the configuration lacks, kept as they were: checkInternet, enableAppOpenAd,"},
      {"a mistyped key keeps its value", R"({"interstitialFrequency": "soon", "enableAppOpenAd": 0})",
       [](auto& c, auto&, auto&) {
         // The number 0 does not count as false for this flag, so it stays on; only the keys
         // defined as number flags take 0 and 1.
         EXPECT_EQ(c.interstitialFrequency, 60);
         EXPECT_TRUE(c.enableAppOpenAd);
       },
       "[GameConfigController] interstitialFrequency: \"soon\" is not a whole number"},
      {"a price of 0 is refused", R"({"priceGemUnlockTheme": 0})",
       [](auto& c, auto&, auto&) { EXPECT_EQ(c.priceGemUnlockTheme, 10); },
       "[GameConfigController] priceGemUnlockTheme: 0 is outside 1..1000000"},
      {"a value past 32 bits is refused", R"({"levelShowRating": 8589934592})",
       [](auto& c, auto&, auto&) { EXPECT_EQ(c.levelShowRating, 5); },
       "[GameConfigController] levelShowRating: 8589934592 is outside"},
      {"a recovery time of 0 refuses the whole record", R"({"staminaHardModeConfig": {"maxStamina": 9, "recoveryTime": 0, "gemRecoveryFull": 5}})",
       [](auto& c, auto&, auto&) { EXPECT_EQ(c.staminaHardModeConfig, GameConfigController::BuiltInHardStamina()); },
       "[GameConfigController] staminaHardModeConfig: recoveryTime 0 is not a whole number in 1..604800"},
      {"no points at all refuses the whole record", R"({"staminaArtModeConfig": {"maxStamina": 0, "recoveryTime": 60, "gemRecoveryFull": 5}})",
       [](auto& c, auto&, auto&) { EXPECT_EQ(c.staminaArtModeConfig, GameConfigController::BuiltInArtStamina()); },
       "[GameConfigController] staminaArtModeConfig: maxStamina 0 is not a whole number in 1..100"},
      {"a multiplier of 0 is refused", R"({"multiBoosterGemCostInALevel": [1, 0]})",
       [](auto& c, auto&, auto&) { EXPECT_EQ(c.multiBoosterGemCostInALevel, (std::vector<int>{1, 2, 3})); },
       "[GameConfigController] multiBoosterGemCostInALevel: the multiplier 0"},
      {"a negative undo count is refused", R"({"numUndoRvAdd": -3})",
       [](auto& c, auto&, auto&) { EXPECT_EQ(c.numUndoRvAdd, 3); }, "[GameConfigController] numUndoRvAdd: -3 is outside"},
      {"developer switches cannot be set", R"({"isTestAPK": true, "isTestMode": true, "levelShowRating": 6})",
       [](auto& c, auto&, auto&) {
         // These two are static and belong to the class, so a remote value that got through would
         // outlast this controller.
         EXPECT_FALSE(GameConfigController::isTestAPK);
         EXPECT_FALSE(GameConfigController::isTestMode);
         EXPECT_EQ(c.levelShowRating, 6);
       },
       "[GameConfigController] Ignored keys this game does not read: isTestAPK, isTestMode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Called by hand to get a fresh controller for each row; the framework's own SetUp and
    // TearDown still pair up around the loop. The fixture's pointers are replaced here, so none
    // may be kept from one row to the next.
    TearDown();
    SetUp();
    Fetch(c.json);
    // A refused value does not fail the fetch: it still counts as completed and the other keys are
    // applied.
    EXPECT_TRUE(config->fetchCompleted);
    c.check(*config, *levels, *resources);
    if (c.logged) {
      EXPECT_TRUE(Logged(c.logged)) << "no line starting " << c.logged;
    }
  }
}

TEST_F(GameConfigControllerTest, AFetchThatFailsOrDoesNotReadAppliesNothing) {
  // Three ways to fail: text that breaks off, valid JSON whose outermost value is an array, and a
  // service that reports an error. The first two reasons stop early because the rest of the line
  // carries details that are not pinned.
  const struct {
    const char* text;
    bool fails;
    const char* reason;
  } cases[] = {
      {R"({"levelShowRating": 9, )", false, "[GameConfigController] Fetch result: Error (the configuration"},
      {R"([{"levelShowRating": 9}])", false, "[GameConfigController] Fetch result: Error (the configuration is an array"},
      {"the server said no", true, "[GameConfigController] Fetch result: Error (the server said no)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TearDown();
    SetUp();
    // Subscribed inside the loop because SetUp has just made a new controller, which knows nothing
    // of earlier subscriptions.
    config->SubscribeFetchSucceeded(EventDelegate::Bind(counter, &UpdateOfferCounter::FetchSucceeded));
    Fetch(c.text, c.fails);
    // Fetch has already asserted fetchEnded, so the two flags differ here: the routine has
    // finished, but nothing was applied.
    EXPECT_FALSE(config->fetchCompleted);
    // The first two texts ask for 9, so the built-in 5 shows that no part of them was used.
    EXPECT_EQ(config->levelShowRating, 5);
    EXPECT_EQ(counter->succeeded, 0);
    EXPECT_TRUE(Logged(c.reason)) << "no line starting " << c.reason;
  }
}

TEST_F(GameConfigControllerTest, ANewerRemoteVersionOffersTheUpdateAndATextThatDoesNotParseOffersNothing) {
  // Parts are compared as numbers, so 1.9 is older than 1.10 although a text or decimal comparison
  // would say otherwise. Equal versions are not older, and a third part in the installed version
  // is accepted. A side that cannot be read, such as 1.x, x.1, an empty text or a lone 2, gives
  // false, so no offer is made.
  const struct {
    const char* installed;
    const char* remote;
    bool older;
  } versions[] = {{"1.9", "1.10", true},   {"2.0", "1.10", false}, {"1.10", "1.10", false},
                  {"1.10.3", "2.0", true}, {"1.9", "1.x", false},  {"1.9", "2", false},
                  {"1.9", "", false},      {"x.1", "2.0", false}};
  for (const auto& v : versions) {
    EXPECT_EQ(GameConfigController::IsOlderVersion(v.installed, v.remote), v.older) << v.installed << " vs " << v.remote;
  }
  Fetch(R"({"gameVersionToCheckForUpdate": "999.0"})");
  EXPECT_EQ(counter->offers, 1);
  // The second fetch needs a new controller, and the new counter starts again from zero offers.
  TearDown();
  SetUp();
  Fetch(R"({"gameVersionToCheckForUpdate": "next"})");
  EXPECT_EQ(counter->offers, 0);
  EXPECT_TRUE(Logged("[GameConfigController] gameVersionToCheckForUpdate: \"next\" is not a MAJOR.MINOR version"));
}

TEST_F(GameConfigControllerTest, AValidCatalogueReplacesTheShopWhole) {
  // Four of the tabs are given and the gem tab is left out. The last row shows that a price of 0
  // is accepted with the currency free, while the loop at the end of this test shows it refused
  // with gem.
  Fetch(R"({"shopData": {
      "undoBoosterShopDatas": {"items": [{"priceInfo": {"price": 30, "currency": "gem"},
                                           "rewards": [{"itemType": "Undo_Booster", "value": 3}], "shopPackId": 100}]},
      "holeBoosterShopDatas": {"items": [{"priceInfo": {"price": 25, "currency": "gem"},
                                           "rewards": [{"itemType": "AddHole_Bosster", "value": 2}]}]},
      "skipBoosterShopDatas": {"items": [{"priceInfo": {"price": 1, "currency": "ads"},
                                           "rewards": [{"itemType": "SkipLevel_Booster", "value": 1}]}]},
      "removeScrewShopDatas": {"items": [{"priceInfo": {"price": 0, "currency": "free"},
                                           "rewards": [{"itemType": "RemoveNail_Booster", "value": 1}],
                                           "percentValue": 20, "name": "Gift"}]}}})");
  const ShopData& shop = resources->shopData;
  // Fatal, since the lines below index into the list.
  ASSERT_EQ(shop.undoBoosterShopDatas.items.size(), 1u);
  EXPECT_EQ(shop.undoBoosterShopDatas.items[0].priceInfo, PriceInfo(PriceInfo::Currency::gem, 30));
  // The plain number 100 in the text becomes the enum value undo_1.
  EXPECT_EQ(shop.undoBoosterShopDatas.items[0].shopPackId, ShopPackId::undo_1);
  EXPECT_EQ(shop.holeBoosterShopDatas.items[0].rewards[0], (RewardItemData{ItemType::AddHole_Bosster, 2, {}}));
  EXPECT_EQ(shop.removeScrewShopDatas.items[0].name, "Gift");
  EXPECT_FLOAT_EQ(shop.removeScrewShopDatas.items[0].percentValue, 20);
  // The new catalogue is not merged into the built-in one, so a tab it does not name loses its
  // built-in rows.
  EXPECT_TRUE(shop.gemShopDatas.items.empty()) << "a tab the catalogue leaves out is empty";
  // Comparing addresses shows that the lookup returns the catalogue's own tab and not a copy; a
  // type without a tab gives null.
  EXPECT_EQ(shop.GetTabShopData(ShopType::Skip), &shop.skipBoosterShopDatas);
  EXPECT_EQ(shop.GetTabShopData(ShopType::None), nullptr);

  // One fault per text: a negative price, a price of 0 in gems, an unknown currency and no
  // currency at all.
  for (const char* bad : {R"({"price": -1, "currency": "gem"})", R"({"price": 0, "currency": "gem"})",
                          R"({"price": 5, "currency": "gold"})", R"({"price": 5})"}) {
    // The rest of the row is valid, as the hole row above also had no shopPackId and was accepted,
    // so only the price can cause the refusal.
    const std::string text = std::string(R"({"undoBoosterShopDatas": {"items": [{"priceInfo": )") + bad +
                             R"(, "rewards": [{"itemType": "Undo_Booster", "value": 3}]}]}})";
    // Called on the controller directly, without a fetch, so the limit of one fetch per run does
    // not apply and the loop needs no fresh fixture.
    EXPECT_FALSE(resources->BindShopDataFromJson(text)) << bad;
    EXPECT_EQ(resources->shopData.undoBoosterShopDatas.items.size(), 1u) << bad;
  }
}

}  // namespace
}  // namespace game
