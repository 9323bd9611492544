/*
 * Maps a tab's items onto a list of rows that grows but never shrinks: Reload makes the missing
 * rows, fills the first ones and hides the rest. Rows report purchases to OnBuySuccess, empty here
 * and virtual for derived pages.
 */
#include "game/ui/ShopTabController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/ui/ShopRowItemUi.h"

namespace game {

void ShopTabController::Init() {
  inited = true;
  Reload();
}

void ShopTabController::Load(const ShopTabItemData& tab) {
  _shopItemData = tab;
  Init();
}

void ShopTabController::Reload() {
  const std::vector<ShopItemData>& items = _shopItemData.items;
  engine::Transform* holder = rowHolder.Get();
  // Going from three items to five makes two rows; a later tab of two hides three.
  while (shopRows.size() < items.size() && rowTemplate && holder) {
    engine::GameObject* made = rowTemplate(holder->gameObject());
    ShopRowItemUi* row = made ? made->GetComponent<ShopRowItemUi>() : nullptr;
    // Without this exit a template lacking the row component would loop forever, as shopRows would
    // not grow.
    if (!row) break;
    made->SetName("Row" + std::to_string(shopRows.size() + 1));
    // Only new rows grow from zero; reused ones are not animated again.
    made->transform()->SetLocalScale({0, 0, 1});
    rowTweens_.push_back(engine::Tweens::DoScale(made->transform(), 1.0f, RowGrowSeconds));
    shopRows.push_back(row);
  }
  shownRows_ = 0;
  for (size_t i = 0; i < shopRows.size(); ++i) {
    ShopRowItemUi* row = shopRows[i].Get();
    if (!row) continue;
    const bool used = i < items.size();
    row->gameObject()->SetActive(used);
    if (!used) continue;
    row->Load(items[i], [this](const ShopItemData& data) { OnBuySuccess(data); });
    ++shownRows_;
  }
}

void ShopTabController::OnBuySuccess(const ShopItemData&) {}

void ShopTabController::OnDestroy() {
  for (engine::Tween& tween : rowTweens_) tween.Kill();
}

}  // namespace game
