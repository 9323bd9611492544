#pragma once
#include "engine/core/Handle.h"
#include "game/common/MonoSingleton.h"

namespace engine {
class GameObject;
}

namespace game {

class PopupCheckInternet;

// Blocks the game with a full-screen cover and the no-connection panel while the connection checker
// says the device is offline, when the configuration asks for a connection (checkInternet).
class UICheckInternet : public Quarn::Common::MonoSingleton<UICheckInternet> {
 public:
  static constexpr const char* TypeName = "UICheckInternet";

  engine::Handle<engine::GameObject> overlay;
  engine::Handle<PopupCheckInternet> popupCheckInternet;

  // The cover is up: nothing under it may take a press.
  bool IsBlocking() const;

 protected:
  void Init() override;
  void OnDestroy() override;

 private:
  void OnInternetAvailabilityChanged(bool available);
  bool listening_ = false;
};

}  // namespace game
