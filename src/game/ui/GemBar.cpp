/*
 * Keeps a gem counter in step with the saved amount by listening for item changes, and sends taps
 * to the shop. Start subscribes and OnDestroy unsubscribes with the same owner, event and method.
 */
#include "game/ui/GemBar.h"

#include "engine/ui/Button.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/ui/CurrencyBarItem.h"
#include "game/ui/PopupShop.h"
#include "game/ui/TopCanvas.h"

namespace game {

void GemBar::Start() {
  if (CurrencyBarItem* item = currencyBarItem.Get()) item->SetResourceType(ItemType::Gem);
  if (engine::Button* b = button.Get()) b->onClick.AddListener([this] { OnClick(); });
  EventSystemServiceStatic::AddListener(this, GameConstant::BatchEventName::OnChangeItemValue,
                                        EventDelegate::Bind(this, &GemBar::OnChange));
}

void GemBar::OnDestroy() {
  EventSystemServiceStatic::RemoveListener(this, GameConstant::BatchEventName::OnChangeItemValue,
                                           EventDelegate::Bind(this, &GemBar::OnChange));
}

void GemBar::OnChange(ItemType type, int amount) {
  // The amount only tells whether something changed. The number shown is read from the save, which
  // must already hold the new value when the event is raised.
  if (type != ItemType::Gem || amount == 0) return;
  if (CurrencyBarItem* item = currencyBarItem.Get()) item->UpdateValue(true);
}

void GemBar::OnClick() {
  TopCanvas* top = TopCanvas::Instance();
  // Without a top canvas the tap does nothing.
  if (PopupShop* shop = top ? TopCanvas::As<PopupShop>(top->popupShop.Get()) : nullptr) shop->Show(ShopType::Gem);
}

}  // namespace game
