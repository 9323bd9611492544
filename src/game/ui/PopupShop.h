#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/economy/ShopType.h"
#include "game/ui/BasePopup.h"

namespace engine {
class ScrollRect;
}

namespace game {

class ShopTabController;
class TabSelectorHolder;

// The shop: a strip of tabs over a sideways pager with one page of rows per tab. Choosing a tab turns
// to its page and fills that page's rows for its own tab; dragging to another page selects its tab.
class PopupShop : public BasePopup {
 public:
  ShopType currentShopType = ShopType::None;
  engine::Handle<TabSelectorHolder> tabSelector;
  std::vector<engine::Handle<ShopTabController>> shopTabControllers;
  engine::Handle<engine::ScrollRect> shopScrollSnap;
  bool inited = false;
  // The tab type of each page, in page order.
  std::vector<ShopType> shopByIndex = {ShopType::Offer, ShopType::Undo, ShopType::Hole,
                                       ShopType::Skip, ShopType::RemoveScrews, ShopType::Gem};

  void Init();
  // Shows the page last chosen, the first one the first time.
  void Show() override;
  void Show(ShopType type);
  // The page of a tab type, -1 for None and unknown types.
  static int GetIndexShop(ShopType type);
  bool HasSpecialOffer() const { return true; }
  void OnChangeTab(int index);

 protected:
  void Awake() override;
};

}  // namespace game
