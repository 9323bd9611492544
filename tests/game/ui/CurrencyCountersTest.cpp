/*
 * Checks the rolling number text, the currency counter built on it and the wood bar that feeds
 * such a counter. Tests change the saved amounts, let time pass and compare the text on screen,
 * both halfway through a roll and after it. Counter() stands in for the screens' own construction,
 * and the save controller made in SetUp() holds the amounts the counters show.
 */
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/ResourceController.h"
#include "game/economy/SaveController.h"
#include "game/ui/AnimValueText.h"
#include "game/ui/CurrencyBarItem.h"
#include "game/ui/WoodBar.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class CurrencyCountersTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    save = engine::GameObject::Create("SaveController")->AddComponent<SaveController>();
    resources = engine::GameObject::Create("ResourceController")->AddComponent<ResourceController>();
  }

  // A counter as the screens build it: a badge and a rolling "Value" text.
  CurrencyBarItem* Counter(const char* name) {
    engine::GameObject* bar = engine::GameObject::Create(name);
    bar->AddComponent<engine::RectTransform>();
    engine::GameObject* icon = engine::GameObject::Create("Icon", bar);
    icon->AddComponent<engine::RectTransform>()->sizeDelta = {80, 80};
    engine::GameObject* value = engine::GameObject::Create("Value", bar);
    value->AddComponent<engine::RectTransform>();
    // Kept in the fixture so tests can read the shown text; it belongs to the counter built last.
    text = value->AddComponent<engine::Text>();
    auto* roll = value->AddComponent<AnimValueText>();
    roll->targetText = text;
    auto* item = bar->AddComponent<CurrencyBarItem>();
    item->animValueText = roll;
    item->icon = icon->AddComponent<engine::Image>();
    return item;
  }

  SaveController* save = nullptr;
  ResourceController* resources = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(CurrencyCountersTest, ARollPassesThroughGroupedValuesAndEndsExactlyOnTheTarget) {
  Counter("Bar");
  auto* roll = text->GetComponent<AnimValueText>();
  bool ended = false;
  // The start is below a thousand and the target above, so the roll has to bring in the comma on
  // its way.
  roll->RunNumberEffect(980, 12345, 1.0f, [&ended] { ended = true; });
  EXPECT_EQ(text->text, "980");
  std::set<std::string> seen;
  float largestScale = 1;
  // Forty frames of 1/60 s are about 0.67 s of a roll of 1 s, so it is well under way but not
  // over.
  for (int frame = 0; frame < 40; ++frame) {
    Advance(1.0f / 60);
    seen.insert(text->text);
    largestScale = std::max(largestScale, text->transform()->localScale().x);
  }
  EXPECT_GT(seen.size(), 10u) << "it rolls through values in between";
  EXPECT_FALSE(ended);
  for (const std::string& shown : seen) {
    // A grouped number has its last comma four characters from the end: in "1,234", five
    // characters long, that is index 1. Shorter texts have no thousands to group.
    if (shown.size() > 3) {
      EXPECT_EQ(shown[shown.size() - 4], ',') << shown << " groups its thousands";
    }
  }
  EXPECT_NEAR(largestScale, AnimValueText::PopScale, 0.05f) << "the text pops while it rolls";
  Advance(1.0f);
  EXPECT_TRUE(ended);
  EXPECT_EQ(text->text, "12,345");
  EXPECT_FLOAT_EQ(text->transform()->localScale().x, 1);

  // A new roll drops the running one and starts where it is told to.
  roll->RunNumberEffect(0, 500, 1.0f);
  roll->RunNumberEffect(100, 200, 0.5f);
  // Long enough for either roll to finish, so a first roll still running would show up as 500 or
  // as a wrong last value.
  Advance(2.0f);
  EXPECT_EQ(text->text, "200");
}

TEST_F(CurrencyCountersTest, ACounterShowsTheShortFormAtOnceAndRollsToTheSavedAmount) {
  save->GetSaveData().gem = 12345;
  CurrencyBarItem* item = Counter("GemBar");
  item->SetResourceType(ItemType::Gem);
  // The first display does not roll and uses the short form: 12345 is shown as 12.3K. Rolled
  // values are written out in full with commas.
  EXPECT_EQ(text->text, "12.3K");
  EXPECT_EQ(item->icon->color, resources->GetRewardSpriteData(ItemType::Gem).icon.fill);
  EXPECT_NE(item->icon->color, resources->GetRewardSpriteData(ItemType::Wood).icon.fill) << "each item has its badge";

  // Adding to the save raises the amount to 13345; UpdateValue(true) then rolls the counter to it.
  ASSERT_TRUE(save->AddItem(ItemType::Gem, 1000));
  item->UpdateValue(true);
  Advance(CurrencyBarItem::RollSeconds / 2);
  EXPECT_NE(text->text, "13,345") << "not there yet";
  Advance(CurrencyBarItem::RollSeconds);
  EXPECT_EQ(text->text, "13,345");
  EXPECT_EQ(item->currentValue, 13345);
}

TEST_F(CurrencyCountersTest, TheWoodCounterRollsWithTheLevelsWoodAndDoesNotRollAgainWhenItIsCredited) {
  save->GetSaveData().wood = 40;
  CurrencyBarItem* item = Counter("WoodCurrencyBar");
  auto* bar = item->gameObject()->AddComponent<WoodBar>();
  bar->currencyBarItem = item;
  Frame();
  EXPECT_EQ(text->text, "40");
  // The level's wood is shown on top of the saved amount, 40 + 3 = 43, before it has been saved.
  bar->Refresh(3);
  Advance(CurrencyBarItem::RollSeconds * 2);
  EXPECT_EQ(text->text, "43");

  // The same 3 now enters the save. The total shown stays 43, so a scale other than 1 one frame
  // later would mean a second roll.
  ASSERT_TRUE(save->AddItem(ItemType::Wood, 3));
  Advance(1.0f / 60);
  EXPECT_FLOAT_EQ(text->transform()->localScale().x, 1) << "the credit is already shown: no second pop";
  EXPECT_EQ(text->text, "43");

  // No Refresh() this time: the bar notices the saved change itself. The result is 43 - 10 = 33,
  // so the credited wood is not counted twice.
  ASSERT_TRUE(save->MinusItem(ItemType::Wood, 10));
  Advance(CurrencyBarItem::RollSeconds * 2);
  EXPECT_EQ(text->text, "33") << "a change made elsewhere rolls the counter";
  EXPECT_EQ(bar->currentValue, 33);
}

}  // namespace
}  // namespace game
