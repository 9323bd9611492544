/*
 * Fills one booster row from the save: Show reads the stock once, derives the count, the lock and
 * the plus sign from it, then draws the item's badge. The chosen state is kept in the
 * SliderButton, which IsOn asks each time.
 */
#include "game/ui/SelectBoosterButton.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/ResourceController.h"
#include "game/economy/SaveController.h"
#include "game/ui/SliderButton.h"

namespace game {

int SelectBoosterButton::Stock() const {
  SaveController* save = SaveController::Instance();
  return save ? save->GetItem(itemType) : 0;
}

bool SelectBoosterButton::IsOn() const {
  const SliderButton* slider = sliderButton.Get();
  return slider && slider->IsOn();
}

void SelectBoosterButton::Show() {
  const int stock = Stock();
  if (engine::Text* number = numberText.Get()) number->text = std::to_string(stock);
  if (SliderButton* slider = sliderButton.Get()) {
    slider->onValueChanged = [this](bool) { OnSwitch(); };
    slider->isLock = stock <= 0;
    // SetIsOn ignores the lock and calls no listener, so the row starts off whatever the stock.
    slider->SetIsOn(false);
  }
  if (engine::GameObject* plus = plusIcon.Get()) plus->SetActive(stock <= 0);
  ResourceController* resources = ResourceController::Instance();
  if (!resources) return;
  const RewardItemSpriteData::Icon& look = resources->GetRewardSpriteData(itemType).icon;
  if (engine::Image* image = icon.Get()) {
    image->color = look.fill;
    if (const engine::RectTransform* rect = image->rectTransform()) {
      // Roundness is a share of the shorter side: 0.5 on an 80 by 60 image gives a radius of 30.
      image->cornerRadius = look.roundness * std::min(rect->sizeDelta.x, rect->sizeDelta.y);
    }
  }
  if (engine::Text* mark = iconMark.Get()) mark->text = look.mark;
}

}  // namespace game
