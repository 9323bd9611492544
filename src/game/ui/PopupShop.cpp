/*
 * Keeps a tab strip and a pager in step and fills a page's rows when its tab is chosen. Both a tab
 * press and a page drag end in OnChangeTab, which turns the pager if needed and loads the page.
 * Init connects the two once, before the first tab is selected.
 */
#include "game/ui/PopupShop.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/economy/ResourceController.h"
#include "game/economy/ShopData.h"
#include "game/ui/ShopTabController.h"
#include "game/ui/TabSelectorHolder.h"

namespace game {

void PopupShop::Awake() {
  if (engine::Button* close = closeButton.Get()) close->onClick.AddListener([this] { Hide(); });
}

void PopupShop::Init() {
  if (inited) return;
  // Set once so that repeated Shows do not add the page listener again.
  inited = true;
  if (TabSelectorHolder* tabs = tabSelector.Get()) {
    tabs->Init();
    tabs->SetCallback([this](int index) { OnChangeTab(index); });
  }
  if (engine::ScrollRect* pager = shopScrollSnap.Get()) {
    pager->onPageChanged.AddListener([this](int page) {
      if (TabSelectorHolder* tabs = tabSelector.Get()) tabs->SelectTab(page);
    });
  }
}

void PopupShop::Show() {
  Init();
  BasePopup::Show();
  TabSelectorHolder* tabs = tabSelector.Get();
  // A negative index means no tab has been chosen yet; otherwise the last choice stays.
  if (tabs && tabs->selectedTabIndex < 0) tabs->SelectTab(0);
}

void PopupShop::Show(ShopType type) {
  Show();
  currentShopType = type;
  const int index = GetIndexShop(type);
  if (TabSelectorHolder* tabs = tabSelector.Get(); tabs && index >= 0) tabs->SelectTab(index);
}

// These numbers must match the order of shopByIndex and of the page controllers, or a type would
// open another type's page.
int PopupShop::GetIndexShop(ShopType type) {
  switch (type) {
    case ShopType::Offer: return 0;
    case ShopType::Undo: return 1;
    case ShopType::Hole: return 2;
    case ShopType::Skip: return 3;
    case ShopType::RemoveScrews: return 4;
    case ShopType::Gem: return 5;
    default: return -1;
  }
}

void PopupShop::OnChangeTab(int index) {
  if (index < 0 || index >= static_cast<int>(shopByIndex.size())) return;
  // Dragging to page 2 selects tab 2, which comes back here with the pager already on 2. The
  // comparison stops it from being turned again.
  if (engine::ScrollRect* pager = shopScrollSnap.Get(); pager && pager->CurrentPage() != index) {
    pager->GoToPage(index, IsShowing());
  }
  if (index >= static_cast<int>(shopTabControllers.size())) return;
  ShopTabController* page = shopTabControllers[index].Get();
  ResourceController* resources = ResourceController::Instance();
  const ShopTabItemData* tab = resources ? resources->shopData.GetTabShopData(shopByIndex[index]) : nullptr;
  if (page && tab) page->Load(*tab);
}

}  // namespace game
