/*
 * Shows an item's amount and keeps it in currentValue, the number the next roll starts from. The
 * amount is therefore stored after RollTo has been called; storing it first would make the roll
 * start and end on the same number.
 */
#include "game/ui/CurrencyBarItem.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/FBUtils.h"
#include "game/economy/ResourceController.h"
#include "game/economy/SaveController.h"
#include "game/ui/AnimValueText.h"

namespace game {

void CurrencyBarItem::SetResourceType(ItemType r) {
  resourceType = r;
  // Comes before the controller check, so the amount appears even when there is no badge data.
  UpdateValue(false);
  ResourceController* resources = ResourceController::Instance();
  if (!resources) return;
  const RewardItemSpriteData::Icon& look = resources->GetRewardSpriteData(r).icon;
  if (engine::Image* image = icon.Get()) {
    image->color = look.fill;
    if (const engine::RectTransform* rect = image->rectTransform()) {
      // Roundness is a share of the shorter side: 0.5 on an 80 by 60 badge gives a radius of 30.
      image->cornerRadius = look.roundness * std::min(rect->sizeDelta.x, rect->sizeDelta.y);
    }
  }
  if (engine::Text* mark = iconMark.Get()) mark->text = look.mark;
}

void CurrencyBarItem::UpdateValue(bool runAnim) {
  SaveController* save = SaveController::Instance();
  const int amount = save ? save->GetItem(resourceType) : 0;
  if (runAnim) {
    RollTo(amount);
  } else if (AnimValueText* text = animValueText.Get()) {
    text->SetText(FBUtils::FormatNumber(amount));
  }
  currentValue = amount;
}

void CurrencyBarItem::UpdateValueFromNumber(int value) {
  RollTo(value);
  currentValue = value;
}

void CurrencyBarItem::RollTo(int value) {
  if (AnimValueText* text = animValueText.Get()) {
    text->RunNumberEffect(static_cast<int>(std::lround(currentValue)), value, RollSeconds);
  }
}

}  // namespace game
