#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/tween/Tween.h"
#include "game/economy/ShopTabItemData.h"

namespace engine {
class Transform;
}

namespace game {

class ShopRowItemUi;

// One page of the shop: a row per item of the tab it shows. Rows are made from the template as
// needed and kept; loading another tab rewrites them for that tab and hides the rows it does not use.
class ShopTabController : public engine::Component {
 public:
  static constexpr float RowGrowSeconds = 0.3f;

  engine::Prefab rowTemplate;
  engine::Handle<engine::Transform> rowHolder;
  bool inited = false;
  std::vector<engine::Handle<ShopRowItemUi>> shopRows;

  const ShopTabItemData& ShownTab() const { return _shopItemData; }
  // The rows in use for the tab shown, in its order.
  int ShownRowCount() const { return shownRows_; }

  virtual void Init();
  virtual void Load(const ShopTabItemData& tab);
  virtual void OnBuySuccess(const ShopItemData& data);
  void Reload();

 protected:
  void OnDestroy() override;

 private:
  ShopTabItemData _shopItemData;
  int shownRows_ = 0;
  std::vector<engine::Tween> rowTweens_;
};

}  // namespace game
