/*
 * Fills a reward tile from an item type's configured look, with or without an amount. The amount
 * version runs the type-only version first and then adds the quantity on top.
 */
#include "game/ui/RewardItemUi.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/ResourceController.h"

namespace game {

void RewardItemUi::Load(const RewardItemData& data, bool showName) {
  Load(data.itemType, showName);
  // Must follow the call above, which resets the stored reward to amount 0 and hides the quantity.
  rewardItemData_ = data;
  if (engine::Text* quantity = quantityText.Get()) {
    quantity->gameObject()->SetActive(true);
    quantity->text = prefixQuantity + std::to_string(data.value) + afterFixQuantity;
  }
}

void RewardItemUi::Load(ItemType type, bool showName) {
  rewardItemData_ = RewardItemData{type, 0, std::nullopt};
  if (engine::Text* quantity = quantityText.Get()) quantity->gameObject()->SetActive(false);
  ResourceController* resources = ResourceController::Instance();
  if (!resources) return;
  const RewardItemSpriteData& look = resources->GetRewardSpriteData(type);
  if (engine::Image* icon = iconImage.Get()) {
    icon->color = look.icon.fill;
    if (const engine::RectTransform* rect = icon->rectTransform()) {
      // Roundness is a share of the shorter side: 0.5 on an 80 by 60 icon gives a radius of 30.
      icon->cornerRadius = look.icon.roundness * std::min(rect->sizeDelta.x, rect->sizeDelta.y);
    }
  }
  if (engine::Text* mark = iconMark.Get()) mark->text = look.icon.mark;
  if (engine::Text* name = nameText.Get()) {
    name->text = look.name;
    name->gameObject()->SetActive(showName);
  }
}

}  // namespace game
