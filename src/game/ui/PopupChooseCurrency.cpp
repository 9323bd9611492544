/*
 * Fills an offer payable by gems or an ad, prices in-level boosters and settles the payment. Show
 * is the base step: ShowWithIcon and ShowBooster call it first and then overwrite parts of what it
 * set. A press goes through OnBuySuccess, which drops doubled presses, to Pay; a settled payment
 * ends in Paid, which hides the popup and runs the stored callback. The per-level counters set the
 * climbing price and hide the ad button. Paying does not raise them: OnAddBoosterFromCurrency
 * does, and OnLoadLevel clears them.
 */
#include "game/ui/PopupChooseCurrency.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/common/Utils.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/ResourceController.h"
#include "game/economy/SaveController.h"
#include "game/services/AdHelper.h"
#include "game/ui/PopupPromptGem.h"
#include "game/ui/ShopBuyButton.h"
#include "game/ui/ShopTabController.h"
#include "game/ui/TopCanvas.h"

namespace game {
namespace {

using Quarn::Common::Utils;

engine::GameObject* ObjectOf(const engine::Component* component) { return component ? component->gameObject() : nullptr; }

// What ShowBooster needs to present a booster: the item whose icon is shown, and the offer text,
// where "{0}" marks the place of the pack size. The defaults mean no offer.
struct BoosterOffer {
  ItemType item = ItemType::None;
  const char* text = "";
};

BoosterOffer OfferOf(BoosterType type) {
  switch (type) {
    case BoosterType::Undo: return {ItemType::Undo_Booster, "Get x{0} Undo"};
    case BoosterType::SkipLevel: return {ItemType::SkipLevel_Booster, "Get a Skip Level"};
    case BoosterType::AddHole: return {ItemType::AddHole_Bosster, "Unlock a Hole"};
    case BoosterType::RemoveNail: return {ItemType::RemoveNail_Booster, "Remove a screw"};
    case BoosterType::None: break;
  }
  return {};
}

// Looks up with find, since operator[] would add an entry for each type asked about. A type not
// had yet counts as 0.
int CountOf(const std::map<BoosterType, int>& counts, BoosterType type) {
  const auto it = counts.find(type);
  return it == counts.end() ? 0 : it->second;
}

void ShowPromptGem() {
  TopCanvas* top = TopCanvas::Instance();
  if (PopupPromptGem* prompt = top ? TopCanvas::As<PopupPromptGem>(top->popupPromptGem.Get()) : nullptr) {
    prompt->Show();
  }
}

}  // namespace

void PopupChooseCurrency::Awake() {
  if (engine::Button* close = closeButton.Get()) close->onClick.AddListener([this] { Hide(); });
  EventSystemServiceStatic::AddListener(this, GameConstant::BatchEventName::OnLoadLevel,
                                        EventDelegate::Bind(this, &PopupChooseCurrency::OnLoadLevel));
  listening_ = true;
}

void PopupChooseCurrency::OnDestroy() {
  *waitingForAd_ = false;
  // Removes the listener only if Awake added it, binding the same object and method as there.
  if (listening_) {
    EventSystemServiceStatic::RemoveListener(this, GameConstant::BatchEventName::OnLoadLevel,
                                             EventDelegate::Bind(this, &PopupChooseCurrency::OnLoadLevel));
  }
  BasePopup::OnDestroy();
}

// With both counts empty, the next offer is back at its price without a multiplier and shows the
// ad button again.
void PopupChooseCurrency::OnLoadLevel() {
  usedBoosterAds.clear();
  usedBoosterGems.clear();
}

// Besides filling the offer, this resets the reward view, the icon, the ad button and the shop
// rows, which an earlier ShowBooster or ShowWithIcon may have left in another state.
void PopupChooseCurrency::Show(std::string content, std::function<void(PriceInfo)> onBuySuccess, int gemCost) {
  onBuySuccessCallback = std::move(onBuySuccess);
  if (engine::Text* text = contentText.Get()) text->text = std::move(content);
  Utils::SetActiveEx(rewardItemUi.Get(), false);
  Utils::SetActiveEx(ObjectOf(iconImage.Get()), false);
  // Kept beside the button's own price so that ShownGemPrice can report it.
  gemPrice_ = gemCost;
  const engine::Handle<PopupChooseCurrency> self(this);
  const auto press = [self](PriceInfo price) {
    if (self) self->OnBuySuccess(price);
  };
  if (ShopBuyButton* gems = gemButton.Get()) gems->Load(PriceInfo(PriceInfo::Currency::gem, gemCost), press);
  if (ShopBuyButton* ad = adButton.Get()) ad->Load(PriceInfo(PriceInfo::Currency::ads, 1), press);
  Utils::SetActiveEx(ObjectOf(adButton.Get()), true);
  Utils::SetActiveEx(ObjectOf(boosterShopController.Get()), false);
  BasePopup::Show();
}

void PopupChooseCurrency::ShowWithIcon(std::string content, const RewardItemSpriteData::Icon& icon,
                                       std::function<void(PriceInfo)> onBuySuccess, int gemCost) {
  // Has to come first, because Show switches off the icon that is turned on below.
  Show(std::move(content), std::move(onBuySuccess), gemCost);
  if (engine::Image* image = iconImage.Get()) {
    image->color = icon.fill;
    image->gameObject()->SetActive(true);
  }
  if (engine::Text* mark = iconMark.Get()) mark->text = icon.mark;
}

// The result points into the shop data held by ResourceController; the caller does not own it.
const ShopTabItemData* PopupChooseCurrency::BoosterTab(BoosterType type) {
  ResourceController* resources = ResourceController::Instance();
  if (!resources) return nullptr;
  ShopData& shop = resources->shopData;
  switch (type) {
    case BoosterType::Undo: return &shop.undoBoosterShopDatas;
    case BoosterType::SkipLevel: return &shop.skipBoosterShopDatas;
    case BoosterType::AddHole: return &shop.holeBoosterShopDatas;
    case BoosterType::RemoveNail: return &shop.removeScrewShopDatas;
    case BoosterType::None: break;
  }
  return nullptr;
}

// Worked example: a first row of 30 gems for 4 undos gives 7.5, truncated to 7 each. A pack of 3
// costs 21. With multipliers {2, 3, 5} and two already bought, the factor is 3 and the price 63;
// with nine bought the last factor, 5, gives 105.
int PopupChooseCurrency::BoosterGemPrice(const ShopTabItemData& tab, BoosterType type, int numUndoRvAdd,
                                         const std::vector<int>& multipliers, int bought) {
  double unit = FallbackUnitPrice;
  // These two checks also guard the last branch, which reads the first row and its first reward
  // and divides by that reward's value.
  if (tab.items.empty()) {
    engine::Log::Warning(std::string(LogPrefix) + "the " + BoosterTypeName(type) + " booster has no shop row; priced at " +
                         std::to_string(FallbackUnitPrice) + " gems each");
  } else if (const ShopItemData& first = tab.items.front(); first.rewards.empty() || first.rewards.front().value <= 0) {
    engine::Log::Warning(std::string(LogPrefix) + "the first " + BoosterTypeName(type) +
                         " shop row grants nothing to price by; priced at " + std::to_string(FallbackUnitPrice) +
                         " gems each");
  } else {
    unit = std::trunc(static_cast<double>(first.priceInfo.price) / first.rewards.front().value);
  }
  double price = unit * (type == BoosterType::Undo ? numUndoRvAdd : 1);
  // The count is one ahead of the index: one bought takes multipliers[0]. With none bought, or an
  // empty list, the price stays as it is.
  if (bought >= 1 && !multipliers.empty()) {
    price *= multipliers[static_cast<size_t>(bought) <= multipliers.size() ? static_cast<size_t>(bought) - 1
                                                                          : multipliers.size() - 1];
  }
  // The price is worked out as a double, so large products do not overflow an int. Both ends are
  // limited before the cast, because converting a double outside the range of int is undefined
  // behaviour.
  constexpr double most = std::numeric_limits<int>::max();
  return price >= most ? std::numeric_limits<int>::max() : static_cast<int>(std::max(price, -most));
}

void PopupChooseCurrency::ShowBooster(BoosterType type, std::function<void(PriceInfo)> callback) {
  // Lays down a plain offer at DefaultGemCost. If the type is None or there is no tab, the block
  // below is skipped, and that price and the empty text remain.
  Show("", std::move(callback), DefaultGemCost);
  const int bought = BoughtInLevel(type);
  const ShopTabItemData* tab = BoosterTab(type);
  const BoosterOffer offer = OfferOf(type);
  if (type != BoosterType::None && tab) {
    const GameConfigController* config = GameConfigController::Instance();
    // Without a config controller the undo pack falls back to 3.
    const int pack = config ? config->numUndoRvAdd : 3;
    // Only undo comes in packs. The other offer texts hold no "{0}", so the replacement below
    // leaves them alone.
    const int amount = type == BoosterType::Undo ? pack : 1;
    std::string text = offer.text;
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(pack));
    if (engine::Text* content = contentText.Get()) content->text = std::move(text);
    if (ResourceController* resources = ResourceController::Instance()) {
      const RewardItemSpriteData::Icon& look = resources->GetRewardSpriteData(offer.item).icon;
      if (engine::Image* badge = rewardIcon.Get()) badge->color = look.fill;
      if (engine::Text* mark = rewardMark.Get()) mark->text = look.mark;
    }
    if (engine::Text* count = rewardAmountText.Get()) {
      // Appended into reserved room: gcc 12 warns falsely on a literal added to a number's text here.
      const std::string digits = std::to_string(amount);
      std::string label;
      label.reserve(digits.size() + 1);
      label += 'x';
      label.append(digits);
      count->text = std::move(label);
    }
    if (ShopTabController* rows = boosterShopController.Get()) rows->Load(*tab);
    gemPrice_ = BoosterGemPrice(*tab, type, pack, config ? config->multiBoosterGemCostInALevel : std::vector<int>{},
                                bought);
    const engine::Handle<PopupChooseCurrency> self(this);
    // The button still carries the default price from Show, so it is loaded again with the
    // computed one.
    if (ShopBuyButton* gems = gemButton.Get()) {
      gems->Load(PriceInfo(PriceInfo::Currency::gem, gemPrice_), [self](PriceInfo price) {
        if (self) self->OnBuySuccess(price);
      });
    }
  }
  Utils::SetActiveEx(rewardItemUi.Get(), true);
  // An ad pays only for the first booster of a kind in a level.
  if (bought > 0) Utils::SetActiveEx(ObjectOf(adButton.Get()), false);
  // Show has just hidden the shop rows, so they are switched on again here.
  if (ShopTabController* rows = boosterShopController.Get()) {
    rows->gameObject()->SetActive(true);
    rows->Reload();
  }
}

void PopupChooseCurrency::OnBuySuccess(const PriceInfo& price) {
  const int64_t frame = engine::Time::FrameCount();
  if (frame == lastBuyFrame_ || *waitingForAd_) return;
  // Recorded before Pay, so even a refused payment uses up the frame: if both buttons are pressed
  // in one frame, only the first counts.
  lastBuyFrame_ = frame;
  Pay(price);
}

void PopupChooseCurrency::Pay(const PriceInfo& price) {
  switch (price.currency) {
    case PriceInfo::Currency::gem: {
      // Nothing or less would hand the booster out for free, or pay the player.
      if (price.price <= 0) {
        engine::Log::Warning(std::string(LogPrefix) + "refused a gem price of " + std::to_string(price.price));
        return;
      }
      SaveController* save = SaveController::Instance();
      // A missing save controller ends the same way as too few gems: the prompt opens and Paid is
      // not reached.
      if (!save || !save->MinusItem(ItemType::Gem, price.price)) {
        ShowPromptGem();
        return;
      }
      Paid(price);
      return;
    }
    case PriceInfo::Currency::ads: {
      *waitingForAd_ = true;
      const std::shared_ptr<bool> waiting = waitingForAd_;
      const engine::Handle<PopupChooseCurrency> self(this);
      // The price is captured by value, since the caller's reference may be gone when the ad ends.
      // The flag is cleared before the reward is checked, so an unrewarded ad does not leave the
      // buttons blocked.
      AdHelper::ShowReward([waiting, self, price](bool rewarded) {
        *waiting = false;
        if (PopupChooseCurrency* popup = self.Get(); popup && rewarded) popup->Paid(price);
      });
      return;
    }
    // Nothing is charged or granted for these currencies, and the popup stays open.
    case PriceInfo::Currency::free:
    case PriceInfo::Currency::wood:
    case PriceInfo::Currency::none:
      return;
  }
}

void PopupChooseCurrency::Paid(const PriceInfo& price) {
  // Hiding comes before the callback; otherwise a popup shown again by the callback would be
  // hidden straight away.
  Hide();
  // The callback may show this popup again with another one; it runs from its own copy.
  const std::function<void(PriceInfo)> callback = onBuySuccessCallback;
  if (callback) callback(price);
}

void PopupChooseCurrency::OnAddBoosterFromCurrency(BoosterType type, PriceInfo::Currency currency) {
  if (currency == PriceInfo::Currency::gem) ++usedBoosterGems[type];
  if (currency == PriceInfo::Currency::ads) ++usedBoosterAds[type];
}

// Ads and gems count together: one undo by ad and one by gems give 2, which picks the second
// multiplier. A booster paid with gems therefore also removes the ad offer for its kind.
int PopupChooseCurrency::BoughtInLevel(BoosterType type) const {
  return CountOf(usedBoosterAds, type) + CountOf(usedBoosterGems, type);
}

}  // namespace game
