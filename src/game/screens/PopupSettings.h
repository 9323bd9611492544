#pragma once

#include "engine/core/Handle.h"
#include "game/common/GameMode.h"
#include "game/ui/BasePopup.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

struct SettingData;
class SliderButton;

// The sound, music and vibration switches, bound to the save record's settings, and, during a level,
// the way home. Leaving a level that costs a life asks first through PopupWarningExit.
class PopupSettings : public BasePopup {
 public:
  engine::Handle<SliderButton> audioSliderButton;
  engine::Handle<SliderButton> musicSliderButton;
  engine::Handle<SliderButton> vibraSliderButton;
  engine::Handle<engine::GameObject> homeButton;
  bool isFromMM = false;

  void Show(bool fromMM);
  using BasePopup::Show;
  void OnHomeBtnClick();

  // Whether leaving a level of this mode takes a life.
  static bool LeavingCostsLife(GameMode mode);

 protected:
  void Awake() override;

 private:
  void BindSwitches();
  void GoHome();
  // The save record's switches, or the sound controller's own copy when there is no save controller.
  static SettingData* Settings();
};

}  // namespace game
