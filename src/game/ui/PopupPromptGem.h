#pragma once
#include "engine/core/Handle.h"
#include "game/ui/BasePopup.h"

namespace game {

class ShopTabController;

// Opens when a gem price cannot be paid: the shop's gem rows, to get gems without leaving the screen.
class PopupPromptGem : public BasePopup {
 public:
  engine::Handle<ShopTabController> shopTabController;
  bool inited = false;

  void Show() override;

 protected:
  void Awake() override;
};

}  // namespace game
