#pragma once
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "game/common/GameMode.h"
#include "game/ui/BasePopup.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class StaminaUi;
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
  // The lives of the mode being left, shown only when the mode uses them.
  engine::Handle<StaminaUi> staminaUi;
  // The lives record a confirmation charges; it lives in the save record.
  StaminaInfo* staminaInfo = nullptr;
  GameMode mode = GameMode::Classic;
  bool isFromSetting = false;

  void Show(GameMode gameMode, std::function<void()> callback, bool fromSetting);
  using BasePopup::Show;
  void OnButtonConfirm();
  // Back stays, as the cancel button does.
  void OnBack() override;

 protected:
  void Awake() override;

 private:
  void TakeLifeAndGoOn();
  void PayLife();
  void OpenLivesShop();

  // What confirming leads to, given with Show.
  std::function<void()> onConfirm_;
};

}  // namespace game
