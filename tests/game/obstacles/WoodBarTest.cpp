/*
 * Exercises a wood counter that adds the level's wood to a saved total and hands each new total to
 * a callback, animated on every report but the first.
 */
#include "game/obstacles/WoodBar.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using WoodBarTest = testing_support::EngineTest;

TEST_F(WoodBarTest, ShowsTheSavedWoodAtOnceAndCountsUpOnlyWhenTheLevelsWoodChanges) {
  auto* bar = engine::GameObject::Create("WoodBar")->AddComponent<WoodBar>();
  std::vector<std::pair<int, bool>> shown;
  bar->savedWood = [] { return 40; };
  bar->showValue = [&](int value, bool animate) { shown.emplace_back(value, animate); };
  Frame();
  bar->Refresh(3);
  // A repeated 3 leaves the total at 43, so nothing is reported; 7 then gives 40 + 7 = 47, not 50.
  bar->Refresh(3);
  bar->Refresh(7);
  const std::vector<std::pair<int, bool>> expected{{40, false}, {43, true}, {47, true}};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(bar->currentValue, 47);
}

}  // namespace
}  // namespace game
