#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/economy/BoosterType.h"
#include "game/economy/PriceInfo.h"
#include "game/economy/RewardItemSpriteData.h"
#include "game/economy/ShopTabItemData.h"
#include "game/ui/BasePopup.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ShopBuyButton;
class ShopTabController;

// Sells one thing for gems or for a rewarded ad: a text, what is given (a reward badge or an icon), a
// gem button and an ad button. For an in-level booster it also shows that booster's shop rows, and
// the gem price climbs with each booster of that kind bought in the same level.
//
// A payment happens once: a second press in the same frame, or any press while the ad plays, pays
// nothing. Too few gems opens the gem prompt over this popup and takes and gives nothing.
class PopupChooseCurrency : public BasePopup {
 public:
  static constexpr int DefaultGemCost = 10;
  // The gem price of one booster when the catalogue cannot say (no row, no reward, a reward of none).
  static constexpr int FallbackUnitPrice = 10;
  static constexpr const char* LogPrefix = "[PopupChooseCurrency] ";

  engine::Handle<ShopBuyButton> gemButton;
  engine::Handle<ShopBuyButton> adButton;
  // The reward view: a badge with the item's mark and the amount given.
  engine::Handle<engine::GameObject> rewardItemUi;
  engine::Handle<engine::Image> rewardIcon;
  engine::Handle<engine::Text> rewardMark;
  engine::Handle<engine::Text> rewardAmountText;
  engine::Handle<engine::Image> iconImage;
  engine::Handle<engine::Text> iconMark;
  engine::Handle<ShopTabController> boosterShopController;
  engine::Handle<engine::Text> contentText;

  // Boosters of each type had in this level, through an ad and through gems; emptied on each level load.
  std::map<BoosterType, int> usedBoosterAds;
  std::map<BoosterType, int> usedBoosterGems;
  std::function<void(PriceInfo)> onBuySuccessCallback;

  using BasePopup::Show;
  void Show(std::string content, std::function<void(PriceInfo)> onBuySuccess, int gemCost);
  void ShowWithIcon(std::string content, const RewardItemSpriteData::Icon& icon,
                    std::function<void(PriceInfo)> onBuySuccess, int gemCost);
  // The offer of one more booster; `callback` hears how it was paid once it is.
  void ShowBooster(BoosterType type, std::function<void(PriceInfo)> callback);
  // A press on the gem or the ad button.
  void OnBuySuccess(const PriceInfo& price);
  // Counts a booster had in this level; currencies other than gems and ads are not counted.
  void OnAddBoosterFromCurrency(BoosterType type, PriceInfo::Currency currency);
  int BoughtInLevel(BoosterType type) const;
  int ShownGemPrice() const { return gemPrice_; }

  // The gem price of the next booster of `type`: the unit price of the tab's first row (its gem price
  // over its first reward's amount, truncated), times the undo pack for undo, times the multiplier
  // for the `bought`-th repeat (the last one past the list's end). A tab that cannot give a unit price
  // prices from FallbackUnitPrice with a warning; prices past the largest int stop there.
  static int BoosterGemPrice(const ShopTabItemData& tab, BoosterType type, int numUndoRvAdd,
                             const std::vector<int>& multipliers, int bought);
  // The shop rows of a booster, null for None.
  static const ShopTabItemData* BoosterTab(BoosterType type);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLoadLevel();
  void Pay(const PriceInfo& price);
  void Paid(const PriceInfo& price);

  int gemPrice_ = DefaultGemCost;
  int64_t lastBuyFrame_ = -1;
  // Set while the ad plays; shared with the ad's callback, which may outlive the popup.
  std::shared_ptr<bool> waitingForAd_ = std::make_shared<bool>(false);
  bool listening_ = false;
};

}  // namespace game
