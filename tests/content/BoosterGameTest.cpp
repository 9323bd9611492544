/*
 * Plays a purpose-made board inside the full game and checks what the in-level boosters do and
 * cost: extra hole, nail removal, skip and undo, from stock, for gems or for an ad. A test puts
 * chosen stocks and gems into the save, starts the board under the first level's name, then drives
 * the game with script lines that tap, wait and expect. What the script cannot see is checked in
 * C++ through the live board, the stored save and the analytics log. The open state of the extra
 * hole is static, so the fixture resets it around the tests.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/AdTemplates.h"
#include "content/GameScriptRunner.h"
#include "content/LevelSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/board/Nail.h"
#include "game/board/Plate.h"
#include "game/board/PlateGameController.h"
#include "game/economy/PersistentValues.h"
#include "game/economy/ResourceController.h"
#include "game/economy/SaveController.h"
#include "game/economy/SaveDataJson.h"
#include "game/levels/LevelController.h"
#include "game/services/LocalAnalytics.h"
#include "game/ui/BasePopup.h"
#include "game/ui/HouseAdSettings.h"
#include "game/ui/TopCanvas.h"
#include "support/ComposedGameTest.h"
#include "support/Made.h"

namespace content {
namespace {

// tests/data/levels/BoosterBoard.json: a long plate on nails at (-1.75, 0) and (1.75, 0); a small
// plate on a nail at (-2, -3) and one on an unremovable nail at (2, -3); free holes at (-3, 4.5) and
// (3, 4.5); the locked extra hole at (0, 4.5).
constexpr const char* ExtraHole = "0 4.5";

// SetUp leaves a game running, so a test that needs other ad settings or a config file shuts it
// down, changes them and boots again before calling StartBoosterLevel.
class BoosterGame : public testing_support::ComposedGameTest {
 protected:
  // The flag is cleared before the base SetUp so the game starts with the extra hole locked,
  // whatever ran earlier in the process.
  void SetUp() override {
    // The opened extra hole lasts until a win, in this process as in a player's run.
    game::PlateGameController::unlockedHole = false;
    ComposedGameTest::SetUp();
  }
  void TearDown() override {
    ComposedGameTest::TearDown();
    // Ad settings outlive a single game run, so the no-fill settings one test installs are
    // replaced by the defaults here; otherwise later tests would inherit them.
    UseAdSettings({});
    game::PlateGameController::unlockedHole = false;
  }

  // The board takes the first level's place and the game starts it as it starts any level, so a
  // retry plays it again. `stocks` are set before: undo, skip, add-hole, remove-nail.
  void StartBoosterLevel(std::vector<int> stocks = {3, 3, 3, 3}, int gems = 0) {
    // The game has to reach its menu before the level data and the save are touched. `stocks` is
    // indexed from 0 to 3 without a size check, so callers pass four numbers.
    Run("wait 1\nexpect PopupMainMenu visible\n");
    std::string bytes, error;
    ASSERT_TRUE(ReadLevelFile(std::filesystem::path(PLANKDROP_TEST_DATA_DIR) / "levels/BoosterBoard.json", bytes,
                              &error))
        << error;
    game::LevelController* levels = game::LevelController::Instance();
    ASSERT_NE(levels, nullptr);
    // Overwriting the entry must come before StartLevel. The replacement stays in the controller,
    // which is how RestartButton gets the same board again, but a fresh Boot needs
    // StartBoosterLevel once more.
    levels->levelFromResourceFolderDict["Level 1-1"] = bytes;
    game::SaveData& saved = Saved();
    saved.undoRemain = stocks[0];
    saved.skipLevelBoostRemain = stocks[1];
    saved.addHoleBoostRemain = stocks[2];
    saved.removeNailBoostRemain = stocks[3];
    saved.gem = gems;
    levels->StartLevel();
    game::TopCanvas& top = *testing_support::Made(game::TopCanvas::Instance());
    // StartLevel is called directly instead of through the menu's play button, so the menu may
    // still be up and is hidden by hand to let taps reach the board.
    if (game::BasePopup* menu = top.popupPopupMainMenu.Get()) menu->Hide();
    Run("wait 3\nexpect level Level 1-1\n");
    // The level name is the same for the shipped level and this board, so the name check above
    // cannot tell them apart; a nail at this spot can.
    ASSERT_NE(NailAt(-2, -3), nullptr) << "the booster board is in play";
  }

  // Throws instead of returning null, so a test that asks for the board at the wrong moment fails
  // with a message rather than dereferencing nothing.
  static game::PlateGameController& Board() {
    game::PlateGameController* board = game::PlateGameController::Instance();
    if (!board) throw std::runtime_error("no board is live");
    return *board;
  }
  // Matches by distance, with a tolerance of 0.1 units, because a nail's position need not be
  // exact to the last bit. Gives null when no nail is that close.
  static game::Nail* NailAt(float x, float y) {
    for (game::Nail* nail : engine::SceneManager::FindObjectsOfType<game::Nail>(true)) {
      if (engine::Vec2::Distance(nail->transform()->position().xy(), {x, y}) < 0.1f) return nail;
    }
    return nullptr;
  }
  // Looks at where the plate is now, so a plate that has swung or fallen is no longer found at its
  // starting point. Fetch the pointer before the board moves and keep it.
  static game::Plate* PlateAt(float x, float y) {
    for (game::Plate* plate : engine::SceneManager::FindObjectsOfType<game::Plate>(true)) {
      if (engine::Vec2::Distance(plate->transform()->position().xy(), {x, y}) < 0.1f) return plate;
    }
    return nullptr;
  }
  // The booster events the primary analytics service was told of, oldest first.
  std::vector<nlohmann::json> Events(const std::string& name) const {
    // The log is read afresh on each call, one JSON object per line, so a result covers the events
    // written up to that moment. A log that does not exist yet reads as no events, while a
    // malformed line makes parse throw.
    std::vector<nlohmann::json> found;
    std::ifstream in(data.Path() / game::LocalAnalytics::FileName);
    for (std::string line; std::getline(in, line);) {
      nlohmann::json event = nlohmann::json::parse(line);
      if (event["service"] == "primary" && event["name"] == name) found.push_back(event["params"]);
    }
    return found;
  }
};

// The level's own shop button opens the shop on its offers; closed, the level goes on.
TEST_F(BoosterGame, TheLevelsShopButtonOpensTheShop) {
  // Moving a nail after the shop closes shows that the board takes input again, which the hidden
  // popup alone would not prove.
  StartBoosterLevel();
  Run("tap GamePlayCanvas/ShopButton\nwait 0.5\nexpect sound BUTTON_CLICK\n"
      "expect PopupShop/OfferPage/Row1/NameText text=Starter pack\n"
      "tap PopupShop/CloseButton\nwait 0.3\nexpect PopupShop hidden\n"
      "tapworld -2 -3\nwait 0.3\ntapworld -3 4.5\nwait 1\nexpect nail at -3 4.5\n");
}

TEST_F(BoosterGame, TheAddHoleBoosterOpensTheExtraHoleForANailAndItStaysOpenOnARetry) {
  StartBoosterLevel();
  Run(std::string("expect no hole at ") + ExtraHole + "\nexpect AddHoleHolder visible\n"
      "tap AddHoleButton\nwait 0.5\n"
      "expect hole at " + ExtraHole + "\nexpect AddHoleHolder hidden\nexpect sound START_LEVEL\n"
      "tapworld -1.75 0\nwait 0.3\ntapworld " + ExtraHole + "\nwait 1\n"
      "expect nail at " + ExtraHole + "\n");
  EXPECT_EQ(Stored().addHoleBoostRemain, 2);
  ASSERT_EQ(Events("use_booster").size(), 1u);
  const nlohmann::json used = Events("use_booster").front();
  EXPECT_EQ(used["boosterType"], "AddHole");
  EXPECT_EQ(used["level"], 1);
  EXPECT_EQ(used["level_mode"], "Classic");
  EXPECT_EQ(used["map"], "Level 1-1");

  // The retry rebuilds the board from the same level data, where the hole is locked; it is open
  // here because the static unlockedHole outlasts the board. The stock must therefore stay at 2
  // and not drop to 1.
  Run("tap RestartButton\nwait 3\nexpect level Level 1-1\n"
      "expect hole at " + std::string(ExtraHole) + "\nexpect AddHoleHolder hidden\n");
  EXPECT_EQ(Stored().addHoleBoostRemain, 2) << "the retry's hole is the one already paid for";
}

TEST_F(BoosterGame, TheRemoveNailBoosterTakesOnlyATappedRemovableNailAndItsPlateFalls) {
  StartBoosterLevel();
  // These pointers are taken while everything rests at its starting place. They are used later,
  // after the nail has been switched off and the plate has dropped, when a search by position
  // might miss them.
  game::Plate* small = PlateAt(-2, -3);
  game::Nail* held = NailAt(-2, -3);
  game::Nail* locked = NailAt(2, -3);
  ASSERT_TRUE(small && held && locked);
  // A move before, which an undo takes back later.
  Run("tapworld 1.75 0\nwait 0.3\ntapworld 3 4.5\nwait 1\nexpect nail at 3 4.5\n"
      "tap RemoveNailButton\nwait 0.3\nexpect SelectingSign visible\n");
  EXPECT_EQ(held->ring->color.g, 1) << "a nail that can go is hinted green";
  EXPECT_EQ(locked->ring->color, engine::Color(0, 0, 0, 1)) << "an unremovable one is not";

  // The refused tap has to leave the mode on as well as the stock untouched, since the next tap
  // relies on still being in it.
  Run("tapworld 2 -3\nwait 0.3\nexpect SelectingSign visible\nexpect nail at 2 -3\n");
  EXPECT_TRUE(locked->gameObject()->activeSelf());
  EXPECT_EQ(Stored().removeNailBoostRemain, 3) << "a refused nail costs nothing";

  Run("tapworld -2 -3\nwait 0.3\nexpect SelectingSign hidden\n");
  EXPECT_FALSE(held->gameObject()->activeSelf()) << "the tapped nail is gone";
  EXPECT_EQ(Stored().removeNailBoostRemain, 2);
  EXPECT_EQ(Board().selectingNail.Get(), nullptr) << "nothing was lifted";
  EXPECT_EQ(testing_support::Made(NailAt(-1.75f, 0))->ring->color, engine::Color(0, 0, 0, 1)) << "the hints are off";
  Run("wait 3\n");
  EXPECT_FALSE(small->gameObject()->activeSelf()) << "the plate it held fell off the board";

  // The undo takes the move back but not the removal: the plate comes back with the step, finds no
  // nail to hang on and falls again.
  Run("tap UndoButton\nwait 0.5\nexpect nail at 1.75 0\n");
  EXPECT_FALSE(held->gameObject()->activeSelf());
  Run("wait 3\n");
  EXPECT_FALSE(small->gameObject()->activeSelf());

  // Out of the mode, a tap lifts a nail again.
  Run("tapworld -1.75 0\nwait 0.3\n");
  EXPECT_EQ(Board().selectingNail.Get(), NailAt(-1.75f, 0));
  // Two events in this order also show that the refused tap on the unremovable nail was not
  // reported as a use.
  const std::vector<nlohmann::json> used = Events("use_booster");
  ASSERT_EQ(used.size(), 2u);
  EXPECT_EQ(used[0]["boosterType"], "RemoveNail");
  EXPECT_EQ(used[1]["boosterType"], "Undo");
}

TEST_F(BoosterGame, PressingTheRemoveNailButtonTwiceLeavesTheModeForNothingAndTwoPressesInAFrameActOnce) {
  StartBoosterLevel();
  // A nail is lifted first so that entering the mode has something to put down; a nail left
  // selected would mix an ordinary move with the removal.
  Run("tapworld -2 -3\nwait 0.3\n");
  ASSERT_NE(Board().selectingNail.Get(), nullptr);
  Run("tap RemoveNailButton\nwait 0.3\nexpect SelectingSign visible\n");
  EXPECT_EQ(Board().selectingNail.Get(), nullptr) << "the lifted nail went down as the mode began";
  Run("tap RemoveNailButton\nwait 0.3\nexpect SelectingSign hidden\nexpect RemoveNailButton/Remain text=3\n");
  EXPECT_EQ(testing_support::Made(NailAt(-2, -3))->ring->color, engine::Color(0, 0, 0, 1));
  Run("tapworld -2 -3\nwait 0.3\n");
  EXPECT_EQ(Board().selectingNail.Get(), NailAt(-2, -3)) << "a tap lifts again";
  EXPECT_TRUE(testing_support::Made(NailAt(-2, -3))->gameObject()->activeSelf());

  // Invoking the handler twice in a row leaves no frame between the presses, which taps separated
  // by waits cannot do. If both acted, the second would leave the mode again and SelectingSign
  // would be hidden.
  engine::Button& press = Press("RemoveNailButton");
  press.onClick.Invoke();
  press.onClick.Invoke();
  Run("wait 0.1\nexpect SelectingSign visible\n");
  EXPECT_EQ(Stored().removeNailBoostRemain, 3);
  EXPECT_TRUE(Events("use_booster").empty());
}

TEST_F(BoosterGame, ASkipFromStockWinsAtOnceAndIsTakenFromTheSavedStock) {
  StartBoosterLevel();
  // The wait is kept short to catch the win as it happens; three seconds later the next level has
  // already replaced this board.
  Run("tap SkipButton\nwait 0.1\n");
  EXPECT_TRUE(Board().isWon);
  EXPECT_EQ(Stored().skipLevelBoostRemain, 2);
  Run("expect ad none\nwait 3\nexpect level Level 1-2\nexpect SkipButton/Remain text=2\n");

  // The stock read back by a fresh run of the game.
  ShutDown();
  // The data folder is kept across the restart, so the 2 read below comes from what the first run
  // saved.
  Boot();
  Run("wait 1\n");
  EXPECT_EQ(Saved().skipLevelBoostRemain, 2);
}

TEST_F(BoosterGame, ASkipBoughtWithGemsIsUsedAtOnceAndBothStepsAreReported) {
  // With no skip in stock the button opens the purchase popup instead of winning. The price is 40,
  // so 100 gems become 60, and the skip stock goes from 0 to 1 and back to 0 in one press.
  StartBoosterLevel({3, 0, 3, 3}, 100);
  Run("expect SkipButton/Plus visible\ntap SkipButton\nwait 0.6\n"
      "expect PopupChooseCurrency visible\n"
      "expect PopupChooseCurrency/ContentText text=Get a Skip Level\n"
      "expect PopupChooseCurrency/GemButton/PriceText text=40\n"
      "expect PopupChooseCurrency/AdButton visible\n"
      "expect PopupChooseCurrency/BoosterShop/Row1/NameText text=1 Skip\n"
      "tap PopupChooseCurrency/GemButton\nwait 0.1\n"
      "expect saved gem=60\n");
  EXPECT_TRUE(Board().isWon);
  EXPECT_EQ(Stored().gem, 60);
  EXPECT_EQ(Stored().skipLevelBoostRemain, 0) << "bought and used";
  Run("expect PopupChooseCurrency hidden\nwait 3\nexpect level Level 1-2\n");
  const std::vector<nlohmann::json> got = Events("get_booster");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["boosterType"], "SkipLevel");
  EXPECT_EQ(got[0]["currency"], "gem");
  EXPECT_EQ(got[0]["map"], "Level 1-1");
  ASSERT_EQ(Events("use_booster").size(), 1u);
}

TEST_F(BoosterGame, TooFewGemsOpenTheGemPromptAndSpendAndGrantNothing) {
  // 39 is one gem short of the skip's price of 40, the closest case that must still be refused.
  StartBoosterLevel({3, 0, 3, 3}, 39);
  Run("tap SkipButton\nwait 0.6\n"
      "tap PopupChooseCurrency/GemButton\nwait 0.6\n"
      "expect PopupPromptGem visible\n"
      "expect PopupChooseCurrency visible\n"
      "expect saved gem=39\n"
      "tap PopupPromptGem/CloseButton\nwait 0.3\n"
      "expect PopupChooseCurrency visible\n");
  EXPECT_FALSE(Board().isWon);
  EXPECT_EQ(Stored().skipLevelBoostRemain, 0);
  EXPECT_TRUE(Events("get_booster").empty());
}

// With multipliers 2 and 5 a screw remover costs 30, then 60, then 150 and 150 again; a retry of the
// level starts again at 30, with the ad offered again.
TEST_F(BoosterGame, ThePriceRisesWithEachBuyInALevelAndARetryResetsIt) {
  ShutDown();
  // The file has to be in place before Boot, and the script then waits for the config, so that the
  // multipliers are known before the first price is shown.
  std::ofstream(data.Path() / "remote_config.json") << R"({"multiBoosterGemCostInALevel": "[2, 5]"})";
  Boot();
  Run("wait config\nexpect config multiBoosterGemCostInALevel=2,5\n");
  StartBoosterLevel({3, 3, 3, 0}, 1000);
  // The popup appears only while the stock is empty, so each bought remover is spent on a nail
  // before the button is pressed again.
  const std::string open = "tap RemoveNailButton\nwait 0.6\nexpect PopupChooseCurrency visible\n";
  // The gems go 1000 - 30 = 970, then 970 - 60 = 910. The third offer, 30 x 5 = 150, is looked at
  // and closed, so 910 is still the balance after the retry. The ad button is gone from the second
  // offer even though the first was paid with gems.
  Run(open +
      "expect PopupChooseCurrency/GemButton/PriceText text=30\n"
      "expect PopupChooseCurrency/AdButton visible\n"
      "tap PopupChooseCurrency/GemButton\nwait 0.3\n"
      "expect saved gem=970\nexpect SelectingSign visible\n"
      "tapworld -2 -3\nwait 0.3\n" +
      open +
      "expect PopupChooseCurrency/GemButton/PriceText text=60\n"
      "expect PopupChooseCurrency/AdButton hidden\n"
      "tap PopupChooseCurrency/GemButton\nwait 0.3\n"
      "expect saved gem=910\n"
      "tapworld -1.75 0\nwait 0.3\n" +
      open +
      "expect PopupChooseCurrency/GemButton/PriceText text=150\n"
      "tap PopupChooseCurrency/CloseButton\nwait 0.3\n"
      "tap RestartButton\nwait 3\nexpect level Level 1-1\n" +
      open +
      "expect PopupChooseCurrency/GemButton/PriceText text=30\n"
      "expect PopupChooseCurrency/AdButton visible\n");
  EXPECT_EQ(Stored().gem, 910);
  EXPECT_EQ(Stored().removeNailBoostRemain, 0);
  EXPECT_EQ(Events("get_booster").size(), 2u);
}

TEST_F(BoosterGame, AnAdThatDoesNotRewardGrantsNothingAndCostsNothing) {
  ShutDown();
  game::HouseAdSettings noFill;
  noFill.fill = 0;
  // Installed while no game is running, so the next Boot starts with ads that cannot be filled.
  UseAdSettings(noFill);
  Boot();
  StartBoosterLevel({3, 0, 3, 3}, 100);
  Run("tap SkipButton\nwait 0.6\n"
      "tap PopupChooseCurrency/AdButton\nwait 0.6\n"
      "expect ad none\nexpect Toast visible\n"
      "expect PopupChooseCurrency visible\nexpect saved gem=100\n");
  EXPECT_FALSE(Board().isWon);
  EXPECT_EQ(Stored().skipLevelBoostRemain, 0);
  EXPECT_TRUE(Events("get_booster").empty());
}

// While the ad plays nothing else pays; the ad watched to its end pays for the booster, and the next
// offer of that booster in the level has no ad.
TEST_F(BoosterGame, AnAdWatchedToItsEndPaysOnceForTheFirstBooster) {
  StartBoosterLevel({3, 3, 0, 3}, 100);
  Run("tap AddHoleButton\nwait 0.6\ntap PopupChooseCurrency/AdButton\nwait 0.5\nexpect ad rewarded\n");
  // The handlers are invoked directly because the point is whether the popup refuses them during
  // the ad, not whether a tap could reach the buttons.
  Press("PopupChooseCurrency/GemButton").onClick.Invoke();
  Press("PopupChooseCurrency/AdButton").onClick.Invoke();
  Run("wait 10.5\ntap HouseAd/CloseButton\nwait 1\nexpect ad none\n"
      "expect PopupChooseCurrency hidden\nexpect hole at " + std::string(ExtraHole) + "\n");
  EXPECT_EQ(Stored().gem, 100) << "the gem press during the ad paid nothing";
  EXPECT_EQ(Stored().addHoleBoostRemain, 0) << "bought and used";
  const std::vector<nlohmann::json> got = Events("get_booster");
  // One event, paid by ads, shows that neither of the two extra presses led to a second purchase.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["currency"], "ads");
}

// The hole row sells 2 for 25 gems: one hole costs 12. Two presses in one frame pay once.
TEST_F(BoosterGame, TwoPressesOfTheGemButtonInOneFrameBuyOnce) {
  StartBoosterLevel({3, 3, 0, 3}, 100);
  // 25 gems for 2 holes is 12.5 each, rounded down to 12, which leaves 100 - 12 = 88. A second
  // purchase would show as a lower balance and a second event.
  Run("tap AddHoleButton\nwait 0.6\nexpect PopupChooseCurrency/GemButton/PriceText text=12\n");
  engine::Button& gems = Press("PopupChooseCurrency/GemButton");
  gems.onClick.Invoke();
  gems.onClick.Invoke();
  Run("wait 0.5\nexpect hole at " + std::string(ExtraHole) + "\n");
  EXPECT_EQ(Stored().gem, 88);
  EXPECT_EQ(Stored().addHoleBoostRemain, 0);
  EXPECT_EQ(Events("get_booster").size(), 1u);
}

// A bought undo pack goes into the stock and takes nothing back by itself.
TEST_F(BoosterGame, AnUndoPackBoughtGoesIntoTheStock) {
  StartBoosterLevel({0, 3, 3, 3}, 100);
  // A nail is moved first so there is a step to take back. It must stay at (-3, 4.5) after the
  // purchase, and return only on the next press, which takes the stock from 3 to 2.
  Run("tapworld -2 -3\nwait 0.3\ntapworld -3 4.5\nwait 1\nexpect nail at -3 4.5\n"
      "tap UndoButton\nwait 0.6\n"
      "expect PopupChooseCurrency/GemButton/PriceText text=30\n"
      "expect PopupChooseCurrency/RewardItem/AmountText text=x3\n"
      "tap PopupChooseCurrency/GemButton\nwait 0.3\n"
      "expect nail at -3 4.5\nexpect UndoButton/Remain text=3\n"
      "tap UndoButton\nwait 0.5\nexpect nail at -2 -3\nexpect UndoButton/Remain text=2\n");
  EXPECT_EQ(Stored().gem, 70);
  EXPECT_EQ(Stored().undoRemain, 2);
}

// A catalogue that cannot price a booster (no rows, a first row granting nothing) prices it at 10
// gems; one whose first row comes to nothing sells nothing.
TEST_F(BoosterGame, ABoosterTheCatalogueCannotPriceIsSoldSafely) {
  // The live catalogue is edited before the level starts, one fault per booster: no rows for skip,
  // a first row granting 0 holes, and a first row priced 0 for the screw remover.
  game::ShopData& shop = testing_support::Made(game::ResourceController::Instance())->shopData;
  shop.skipBoosterShopDatas.items.clear();
  shop.holeBoosterShopDatas.items.front().rewards.front().value = 0;
  shop.removeScrewShopDatas.items.front().priceInfo.price = 0;
  StartBoosterLevel({3, 0, 0, 0}, 100);
  // The hole still sells one piece at the fallback price, so 100 - 10 = 90. The screw remover
  // shows 0 and its press changes nothing, leaving the popup open and the balance at 90, so the
  // hole's purchase is the single get_booster event.
  Run("tap SkipButton\nwait 0.6\n"
      "expect PopupChooseCurrency/GemButton/PriceText text=10\n"
      "expect PopupChooseCurrency/BoosterShop/Row1 hidden\n"
      "tap PopupChooseCurrency/CloseButton\nwait 0.3\n"
      "tap AddHoleButton\nwait 0.6\n"
      "expect PopupChooseCurrency/GemButton/PriceText text=10\n"
      "tap PopupChooseCurrency/GemButton\nwait 0.3\n"
      "expect saved gem=90\nexpect hole at " + std::string(ExtraHole) + "\n"
      "tap RemoveNailButton\nwait 0.6\n"
      "expect PopupChooseCurrency/GemButton/PriceText text=0\n"
      "tap PopupChooseCurrency/GemButton\nwait 0.3\n"
      "expect PopupChooseCurrency visible\nexpect saved gem=90\nexpect SelectingSign hidden\n");
  EXPECT_EQ(Stored().removeNailBoostRemain, 0);
  EXPECT_EQ(Events("get_booster").size(), 1u);
}

}  // namespace
}  // namespace content
