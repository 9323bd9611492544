/*
 * Keeps the wood counter in step with two sources: the saved amount, through the item-change
 * event, and the wood collected in the level, through Refresh. Both compare their result with
 * currentValue and touch the display only when it differs. A click goes to the shop popup held by
 * the top canvas, and does nothing if the canvas or the shop is absent.
 */
#include "game/ui/WoodBar.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/economy/SaveController.h"
#include "game/ui/CurrencyBarItem.h"
#include "game/ui/PopupShop.h"
#include "game/ui/TopCanvas.h"

namespace game {

int WoodBar::SavedWood() {
  SaveController* save = SaveController::Instance();
  return save ? save->GetItem(ItemType::Wood) : 0;
}

void WoodBar::OnClick() {
  TopCanvas* top = TopCanvas::Instance();
  if (PopupShop* shop = top ? TopCanvas::As<PopupShop>(top->popupShop.Get()) : nullptr) shop->Show(ShopType::Gem);
}

void WoodBar::Start() {
  if (CurrencyBarItem* item = currencyBarItem.Get()) item->SetResourceType(ItemType::Wood);
  currentValue = SavedWood();
  if (engine::Button* b = button.Get()) b->onClick.AddListener([this] { OnClick(); });
  EventSystemServiceStatic::AddListener(this, GameConstant::BatchEventName::OnChangeItemValue,
                                        EventDelegate::Bind(this, &WoodBar::OnChange));
}

void WoodBar::OnDestroy() {
  EventSystemServiceStatic::RemoveListener(this, GameConstant::BatchEventName::OnChangeItemValue,
                                           EventDelegate::Bind(this, &WoodBar::OnChange));
}

void WoodBar::Refresh(int collectedWood) {
  // collectedWood is the level's total so far, not an increment: with 100 saved, calls with 5 and
  // then 15 show 105 and then 115.
  const int value = SavedWood() + collectedWood;
  if (value == currentValue) return;
  currentValue = value;
  if (CurrencyBarItem* item = currencyBarItem.Get()) item->UpdateValueFromNumber(value);
}

void WoodBar::OnChange(ItemType type, int /*amount*/) {
  if (type != ItemType::Wood) return;
  // The level's own credit lands on what the counter already shows: nothing rolls again.
  const int saved = SavedWood();
  // With 100 saved and 15 collected the counter stands at 115; when the 15 are credited, saved
  // becomes 115 as well and the method ends here.
  if (saved == currentValue) return;
  currentValue = saved;
  if (CurrencyBarItem* item = currencyBarItem.Get()) item->UpdateValue(true);
}

}  // namespace game
