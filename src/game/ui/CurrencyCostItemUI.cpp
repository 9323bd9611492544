/*
 * Fills a price tag in one pass: the prefixed amount, then the badge where the currency has one,
 * then a refresh of the attached SelfReloadUI.
 */
#include "game/ui/CurrencyCostItemUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/FBUtils.h"
#include "game/economy/ResourceController.h"
#include "game/ui/SelfReloadUI.h"

namespace game {

void CurrencyCostItemUI::Load(const PriceInfo& price) {
  // Undoes an earlier Hide, so a tag can be hidden and loaded again.
  gameObject()->SetActive(true);
  if (engine::Text* text = priceText.Get()) text->text = prefix + FBUtils::convertMoneyToLocalLocale(price.price);
  // Only these two currencies map to an item whose sprite data is looked up below.
  const bool badge = price.currency == PriceInfo::Currency::gem || price.currency == PriceInfo::Currency::wood;
  ResourceController* resources = ResourceController::Instance();
  if (badge && resources) {
    const ItemType item = price.currency == PriceInfo::Currency::gem ? ItemType::Gem : ItemType::Wood;
    const RewardItemSpriteData::Icon& look = resources->GetRewardSpriteData(item).icon;
    if (engine::Image* image = icon.Get()) {
      image->color = look.fill;
      if (const engine::RectTransform* rect = image->rectTransform()) {
        // The shorter side sets the radius, so a wide badge of 120 by 40 with roundness 0.25 gets
        // 10.
        image->cornerRadius = look.roundness * std::min(rect->sizeDelta.x, rect->sizeDelta.y);
      }
      image->gameObject()->SetActive(true);
    }
    if (engine::Text* mark = iconMark.Get()) mark->text = look.mark;
  }
  // Runs last, when the text and badge already hold their new content.
  if (SelfReloadUI* reload = selfReloadUI.Get()) reload->ForceRefresh();
}

void CurrencyCostItemUI::Hide() { gameObject()->SetActive(false); }

}  // namespace game
