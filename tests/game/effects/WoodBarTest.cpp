/*
 * Checks a counter that shows the saved wood plus the wood of the current level. The saved amount
 * appears after the first frame, and Refresh sets the new total at once while the text runs up to
 * it over CountUpSeconds.
 */
#include "game/effects/WoodBar.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/SaveController.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using WoodBarTest = testing_support::EngineTest;

TEST_F(WoodBarTest, ShowsTheSavedWoodAtOnceAndCountsUpToTheLevelsWood) {
  auto* save = engine::GameObject::Create("SaveController")->AddComponent<SaveController>();
  save->GetSaveData().wood = 40;
  engine::GameObject* go = engine::GameObject::Create("WoodCurrencyBar");
  engine::GameObject* value = engine::GameObject::Create("Value", go);
  value->AddComponent<engine::RectTransform>();
  auto* text = value->AddComponent<engine::Text>();
  auto* bar = go->AddComponent<WoodBar>();
  bar->valueText = text;
  Frame();
  EXPECT_EQ(text->text, "40");
  bar->Refresh(3);
  EXPECT_EQ(bar->currentValue, 43);
  Advance(WoodBar::CountUpSeconds / 2);
  EXPECT_NE(text->text, "40") << "it counts up";
  Advance(WoodBar::CountUpSeconds);
  EXPECT_EQ(text->text, "43");
  bar->Refresh(3);
  // Both calls add to the saved 40 and not to each other: 43, then 47, not 50. The second also
  // replaces the count still running.
  bar->Refresh(7);
  Advance(WoodBar::CountUpSeconds * 2);
  EXPECT_EQ(text->text, "47");
  EXPECT_EQ(bar->currentValue, 47);
}

}  // namespace
}  // namespace game
