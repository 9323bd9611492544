/*
 * Adds the level's wood to the saved amount and passes the sum on, animated only when a refresh
 * changes it.
 */
#include "game/obstacles/WoodBar.h"

namespace game {

void WoodBar::Start() {
  currentValue = SavedWood();
  if (showValue) showValue(currentValue, false);
}

void WoodBar::Refresh(int collectedWood) {
  const int value = SavedWood() + collectedWood;
  if (value == currentValue) return;
  currentValue = value;
  if (showValue) showValue(value, true);
}

}  // namespace game
