/*
 * Shows the saved wood total and animates the number when Refresh finds a different one.
 * currentValue holds the target and shown_ the number the running tween has reached.
 */
#include "game/effects/WoodBar.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/common/FBUtils.h"
#include "game/economy/SaveController.h"

namespace game {

int WoodBar::SavedWood() {
  SaveController* save = SaveController::Instance();
  return save ? save->GetSaveData().wood : 0;
}

void WoodBar::Start() {
  currentValue = SavedWood();
  Show(currentValue);
}

void WoodBar::OnDestroy() { countUp_.Kill(); }

void WoodBar::Refresh(int collectedWood) {
  const int value = SavedWood() + collectedWood;
  if (value == currentValue) return;
  const int from = currentValue;
  // Set before the count ends, so another call with the same total returns early and does not
  // restart it. A call with a new total counts from the previous target, even if the display had
  // not reached it.
  currentValue = value;
  countUp_.Kill();
  const engine::Handle<WoodBar> self(this);
  shown_ = from;
  countUp_ = engine::Tweens::To([self] { return self ? self->shown_ : 0; },
                                [self](int shown) {
                                  if (!self) return;
                                  self->shown_ = shown;
                                  self->Show(shown);
                                },
                                value, CountUpSeconds)
                 .SetUpdate(true)
                 .SetLink(gameObject());
}

void WoodBar::Show(int value) {
  if (engine::Text* text = valueText.Get()) text->text = FBUtils::FormatNumber(value);
}

}  // namespace game
