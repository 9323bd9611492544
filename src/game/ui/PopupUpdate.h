#pragma once
#include "engine/core/Handle.h"
#include "game/ui/BasePopup.h"

namespace engine {
class Button;
}

namespace game {

// Offers a newer version when the configuration names one: the update button opens the store page,
// later closes. It listens for the configuration's request from the moment it is made, shown or not.
class PopupUpdate : public BasePopup {
 public:
  engine::Handle<engine::Button> updateButton;
  engine::Handle<engine::Button> laterButton;

  ~PopupUpdate() override;

  void GoToStore();
  void MaybeLater();

 protected:
  void OnAttach() override;
  void Awake() override;

 private:
  void OnShowUpdatePopup();
};

}  // namespace game
