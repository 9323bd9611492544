#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/economy/PriceInfo.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class SelfReloadUI;

// A price as a buy button shows it: the amount with thousands separators and, for gems and wood, the
// currency's badge beside it.
class CurrencyCostItemUI : public engine::Component {
 public:
  engine::Handle<engine::Text> priceText;
  engine::Handle<engine::Image> icon;
  // The short mark drawn on the badge.
  engine::Handle<engine::Text> iconMark;
  std::string prefix;
  engine::Handle<SelfReloadUI> selfReloadUI;

  void Load(const PriceInfo& price);
  void Hide();
};

}  // namespace game
