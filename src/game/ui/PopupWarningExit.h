#pragma once
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "game/levels/GameMode.h"
#include "game/ui/BasePopup.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

struct StaminaInfo;

// Asks before leaving or restarting a level that costs a life; confirming takes the life and goes on.
class PopupWarningExit : public BasePopup {
 public:
  std::vector<engine::Handle<engine::GameObject>> artStaminaShow;
  std::vector<engine::Handle<engine::GameObject>> hardStaminaShow;
  std::vector<engine::Handle<engine::GameObject>> isFromSettingShow;
  std::vector<engine::Handle<engine::GameObject>> isFromRestartShow;
  engine::Handle<engine::Button> confirmButton;
  engine::Handle<engine::Button> cancelButton;
  // The lives record a confirmation charges; it lives in the save record.
  StaminaInfo* staminaInfo = nullptr;
  GameMode mode = GameMode::Classic;
  std::function<void()> onConfirmCallback;
  bool isFromSetting = false;

  // The flow's lives shop: offers lives for `mode` and calls `onBought` once the player has some.
  std::function<void(GameMode mode, std::function<void()> onBought)> openBuyStamina;

  void Show(GameMode gameMode, std::function<void()> callback, bool fromSetting);
  using BasePopup::Show;
  void OnButtonConfirm();

 protected:
  void Awake() override;

 private:
  void TakeLifeAndGoOn();
  void PayLife();
};

}  // namespace game
