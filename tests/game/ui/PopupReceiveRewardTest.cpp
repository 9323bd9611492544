#include "game/ui/PopupReceiveReward.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/economy/ResourceController.h"
#include "game/ui/RewardItemUi.h"
#include "game/ui/ShellTest.h"
#include "support/Made.h"

namespace game {
namespace {

using Rewards = std::vector<RewardItemData>;
using testing_support::Made;

class PopupReceiveRewardTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine::GameObject::Create("ResourceController")->AddComponent<ResourceController>();
    popup = TopCanvas::As<PopupReceiveReward>(top->popupReceiveReward.Get());
    ASSERT_NE(popup, nullptr);
  }
  // The tile as the player reads it: "name +amount".
  std::string Shown() const {
    const RewardItemUi* tile = Made(popup->rewardItemUi.Get());
    return Made(tile->nameText.Get())->text + " " + Made(tile->quantityText.Get())->text;
  }
  std::string Title() const { return Made(popup->titleText.Get())->text; }
  void TapToContinue() {
    Advance(PopupReceiveReward::RevealSeconds + 0.05);
    Tap(*Made(popup->tapButton.Get()));
    Frame();
  }

  PopupReceiveReward* popup = nullptr;
  int closed = 0;
};

// Three rewards take three taps, one each, then the popup closes and calls back once; a reward of
// nothing is left out.
TEST_F(PopupReceiveRewardTest, AListIsRevealedOneTapPerRewardThenClosesAndCallsBackOnce) {
  popup->Show(Rewards{{ItemType::Gem, 5, {}}, {ItemType::Undo_Booster, 0, {}}, {ItemType::PreBooster_Bomb, 3, {}},
                      {ItemType::Wood, 40, {}}},
              [this] { ++closed; }, "Chest opened");
  Advance(0.6);
  ASSERT_TRUE(popup->IsShowing());
  EXPECT_EQ(Title(), "<b>Chest opened</b>");
  EXPECT_EQ(Shown(), "Gems +5");
  TapToContinue();
  EXPECT_EQ(Shown(), "Bomb +3");
  TapToContinue();
  EXPECT_EQ(Shown(), "Wood +40");
  EXPECT_TRUE(popup->IsShowing());
  EXPECT_EQ(closed, 0);
  TapToContinue();
  EXPECT_FALSE(popup->IsShowing());
  EXPECT_EQ(closed, 1);
  Advance(1);
  EXPECT_EQ(closed, 1);
}

// A new list while a reveal runs starts over with it, under the default title; the new caller is the
// one told when it closes.
TEST_F(PopupReceiveRewardTest, ANewShowDuringARevealStartsOverWithTheNewList) {
  int first = 0;
  popup->Show(Rewards{{ItemType::Gem, 5, {}}, {ItemType::Wood, 9, {}}}, [&first] { ++first; }, "First");
  TapToContinue();
  EXPECT_EQ(Shown(), "Wood +9");
  popup->Show(RewardItemData{ItemType::PreBooster_Lightning_Strike, 1, {}}, [this] { ++closed; });
  Advance(0.1);
  EXPECT_EQ(Title(), std::string("<b>") + PopupReceiveReward::DefaultTitle + "</b>");
  EXPECT_EQ(Shown(), "Lightning +1");
  TapToContinue();
  EXPECT_FALSE(popup->IsShowing());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(first, 0);
}

// Nothing to show: the popup never opens and the caller goes on at once.
TEST_F(PopupReceiveRewardTest, NothingToRevealClosesAtOnceAndCallsBack) {
  popup->Show(Rewards{{ItemType::Gem, 0, {}}, {ItemType::Wood, -3, {}}}, [this] { ++closed; }, "");
  EXPECT_FALSE(popup->IsShowing());
  EXPECT_EQ(closed, 1);
  popup->Show(Rewards{}, [this] { ++closed; }, "");
  EXPECT_EQ(closed, 2);
}

}  // namespace
}  // namespace game
