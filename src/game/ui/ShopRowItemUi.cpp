/*
 * Carries a shop row from its data to a finished purchase. Load stores the item and gives the buy
 * button a callback into OnCanBuy, which filters repeated taps and settles the payment by
 * currency. OnBuySuccess follows at once, or from the ad's callback when that reports a reward. It
 * grants the stored item's rewards, reveals them, tells the owner's callback and logs the event.
 */
#include "game/ui/ShopRowItemUi.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/LevelSaveData.h"
#include "game/economy/ResourceController.h"
#include "game/economy/SaveController.h"
#include "game/services/AdHelper.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/PopupPromptGem.h"
#include "game/ui/PopupReceiveReward.h"
#include "game/ui/ShopBuyButton.h"
#include "game/ui/TopCanvas.h"

namespace game {

namespace {

// These strings go out as the id of the buy_shop_item event, so renaming one splits that pack's
// figures. A value outside the cases also ends up as "None".
const char* PackName(ShopPackId id) {
  switch (id) {
    case ShopPackId::undo_1: return "undo_1";
    case ShopPackId::undo_2: return "undo_2";
    case ShopPackId::undo_3: return "undo_3";
    case ShopPackId::hole_1: return "hole_1";
    case ShopPackId::hole_2: return "hole_2";
    case ShopPackId::hole_3: return "hole_3";
    case ShopPackId::skip_1: return "skip_1";
    case ShopPackId::skip_2: return "skip_2";
    case ShopPackId::skip_3: return "skip_3";
    case ShopPackId::remove_screw_1: return "remove_screw_1";
    case ShopPackId::remove_screw_2: return "remove_screw_2";
    case ShopPackId::remove_screw_3: return "remove_screw_3";
    case ShopPackId::None: break;
  }
  return "None";
}

void ShowPromptGem() {
  TopCanvas* top = TopCanvas::Instance();
  if (PopupPromptGem* prompt = top ? TopCanvas::As<PopupPromptGem>(top->popupPromptGem.Get()) : nullptr) {
    prompt->Show();
  }
}

}  // namespace

void ShopRowItemUi::Load(const ShopItemData& data, std::function<void(const ShopItemData&)> onBuySuccessCb) {
  shopItemData_ = data;
  onBuySuccess_ = std::move(onBuySuccessCb);
  inited = true;
  if (ShopBuyButton* button = shopBuyButton.Get()) {
    button->Load(data.priceInfo, [this](PriceInfo price) { OnCanBuy(price); });
  }
  if (engine::GameObject* badge = badgePercentValue.Get()) badge->SetActive(data.percentValue != 0);
  if (engine::Text* percent = percentValueText.Get()) {
    // The cast cuts any fraction instead of rounding: 49.9 would read "49% Value" between the
    // prefix and the suffix.
    percent->text = prefixValue + std::to_string(static_cast<int>(data.percentValue)) + "% Value" + afterFixValue;
  }
  if (engine::Text* name = nameText.Get()) name->text = data.name;
  if (engine::Text* description = descriptionText.Get()) description->text = data.description;
  // The row's picture is its first reward's badge.
  ResourceController* resources = ResourceController::Instance();
  if (!data.rewards.empty() && resources) {
    const RewardItemSpriteData::Icon& look = resources->GetRewardSpriteData(data.rewards.front().itemType).icon;
    if (engine::Image* image = icon.Get()) {
      image->color = look.fill;
      if (const engine::RectTransform* rect = image->rectTransform()) {
        // The shorter side sets the corner: a 100 by 40 picture with roundness 0.25 gets a radius
        // of 10.
        image->cornerRadius = look.roundness * std::min(rect->sizeDelta.x, rect->sizeDelta.y);
      }
    }
    if (engine::Text* mark = iconMark.Get()) mark->text = look.mark;
  }
}

void ShopRowItemUi::OnCanBuy(const PriceInfo& price) {
  using C = PriceInfo::Currency;
  const int64_t frame = engine::Time::FrameCount();
  // Both guards stand before any payment. The frame is recorded even if the purchase is then
  // refused, so a second tap in that frame cannot open the prompt or toast again.
  if (frame == lastBuyFrame_ || *waitingForAd_) return;
  lastBuyFrame_ = frame;
  SaveController* save = SaveController::Instance();
  switch (price.currency) {
    case C::gem:
    case C::wood: {
      // A price of nothing or less would hand the rewards out for free, or pay the player.
      if (price.price <= 0) {
        engine::Log::Warning("[ShopRowItemUi] refused a " + std::string(PriceInfo::CurrencyName(price.currency)) +
                                  " price of " + std::to_string(price.price));
        return;
      }
      const ItemType item = price.currency == C::gem ? ItemType::Gem : ItemType::Wood;
      // MinusItem's result decides the purchase: the rewards are reached only after it returns
      // true, and a missing save counts as a refusal. A gem shortage opens the gem prompt, a wood
      // shortage only a toast.
      if (!save || !save->MinusItem(item, price.price)) {
        if (price.currency == C::gem) {
          ShowPromptGem();
        } else if (TopCanvas* top = TopCanvas::Instance()) {
          top->ShowToast(NotEnoughWoodText);
        }
        return;
      }
      OnBuySuccess();
      return;
    }
    case C::free:
      OnBuySuccess();
      return;
    // The flag goes up before ShowReward is called, so a callback that came at once would still
    // have the last word and leave the row free to buy.
    case C::ads: {
      *waitingForAd_ = true;
      std::shared_ptr<bool> waiting = waitingForAd_;
      engine::Handle<ShopRowItemUi> self = this;
      // The callback captures the shared flag and a handle, not the row itself. The flag is
      // lowered whatever the outcome, so an ad that gave no reward can be tried again; the handle
      // is checked before the row is touched.
      AdHelper::ShowReward([waiting, self](bool rewarded) {
        *waiting = false;
        if (ShopRowItemUi* row = self.Get(); row && rewarded) row->OnBuySuccess();
      });
      return;
    }
    case C::none:
      return;
  }
}

// Runs once the payment is settled, or straight away for a free item. Rewards of 5 and 0 lead to
// one grant and one revealed entry.
void ShopRowItemUi::OnBuySuccess() {
  SaveController* save = SaveController::Instance();
  std::vector<RewardItemData> granted;
  for (const RewardItemData& reward : shopItemData_.rewards) {
    // An empty grant is no grant: it is neither added nor shown.
    if (reward.value <= 0 || !save) continue;
    // Only what AddItem accepted is collected, so the popup shows nothing the save did not take.
    if (save->AddItem(reward.itemType, reward.value)) granted.push_back(reward);
  }
  if (!granted.empty()) {
    TopCanvas* top = TopCanvas::Instance();
    if (auto* reveal = top ? TopCanvas::As<PopupReceiveReward>(top->popupReceiveReward.Get()) : nullptr) {
      reveal->Show(granted, nullptr, "");
    }
  }
  // Called after the grants, so an owner that redraws balances here reads the new amounts.
  if (onBuySuccess_) onBuySuccess_(shopItemData_);
  // Stays 0 when there is no save or no level record; otherwise it is the highest hard mode level,
  // whichever mode is being played.
  int level = 0;
  if (save) {
    const SaveData& data = save->GetSaveData();
    if (data.levelSaveData) level = data.levelSaveData->highestLevelHardMode;
  }
  AnalyticsManager::LogEvent("buy_shop_item", {{"level", static_cast<long long>(level)},
                                               {"id", std::string(PackName(shopItemData_.shopPackId))},
                                               {"currency", std::string(PriceInfo::CurrencyName(shopItemData_.priceInfo.currency))}});
}

void ShopRowItemUi::OnDestroy() { *waitingForAd_ = false; }

}  // namespace game
