/*
 * Loads the gem rows on the first Show that finds both the tab and the resources, and reuses them
 * afterwards; until that succeeds, each Show tries again.
 */
#include "game/ui/PopupPromptGem.h"

#include "engine/ui/Button.h"
#include "game/economy/ResourceController.h"
#include "game/ui/ShopTabController.h"

namespace game {

void PopupPromptGem::Awake() {
  if (engine::Button* close = closeButton.Get()) close->onClick.AddListener([this] { Hide(); });
}

void PopupPromptGem::Show() {
  if (!inited) {
    ShopTabController* tab = shopTabController.Get();
    ResourceController* resources = ResourceController::Instance();
    if (tab && resources) {
      tab->Load(resources->shopData.gemShopDatas);
      inited = true;
    }
  }
  BasePopup::Show();
}

}  // namespace game
