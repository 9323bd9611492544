/*
 * Keeps three switches in step with one settings record and handles the way home. The record comes
 * from Settings(), which both the binding in Awake and each later Show read, while the switch
 * handlers change it. Show also notes whether the popup was opened from the main menu, and that
 * flag decides if Home is visible, if a warning may come first and if a level has to be left.
 * Leaving at the price of a life goes through the warning popup, whose callback ends in the same
 * GoHome as the direct path.
 */
#include "game/screens/PopupSettings.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/util/Assert.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/SaveController.h"
#include "game/levels/GameController.h"
#include "game/levels/LevelController.h"
#include "game/screens/PopupMainMenu.h"
#include "game/screens/PopupWarningExit.h"
#include "game/ui/SliderButton.h"
#include "game/effects/SoundController.h"
#include "game/ui/TopCanvas.h"

namespace game {

// The sound controller's settings win when it exists; otherwise the save record's are used and
// created on first need. The result is null when neither controller is there, so callers check it,
// and the handlers fetch it anew on each change instead of keeping the pointer.
SettingData* PopupSettings::Settings() {
  if (SoundController* sound = SoundController::Instance()) return &sound->settingData();
  if (SaveController* save = SaveController::Instance()) {
    SaveData& data = save->GetSaveData();
    if (!data.settingData) data.settingData.emplace();
    return &*data.settingData;
  }
  return nullptr;
}

void PopupSettings::Awake() {
  if (engine::Button* close = closeButton.Get()) close->onClick.AddListener([this] { Hide(); });
  if (engine::GameObject* home = homeButton.Get()) {
    if (auto* button = home->GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnHomeBtnClick(); });
  }
  BindSwitches();
}

void PopupSettings::BindSwitches() {
  // Each switch takes its state before its handler, so the initial setting fires nothing.
  const SettingData* settings = Settings();
  if (SliderButton* sfx = audioSliderButton.Get()) {
    sfx->SetIsOn(settings ? settings->isSfxOn : true);
    // The new value is ignored and the stored flag is flipped, which is right only while switch
    // and record agree beforehand. If the switch showed on over a stored off, turning it off would
    // store on.
    sfx->onValueChanged = [](bool) {
      if (SoundController* sound = SoundController::Instance()) {
        sound->SwitchSFX();
      } else if (SettingData* s = Settings()) {
        s->isSfxOn = !s->isSfxOn;
      }
    };
  }
  if (SliderButton* music = musicSliderButton.Get()) {
    music->SetIsOn(settings ? settings->isBgmOn : true);
    music->onValueChanged = [](bool) {
      if (SoundController* sound = SoundController::Instance()) {
        sound->SwitchBGM();
      } else if (SettingData* s = Settings()) {
        s->isBgmOn = !s->isBgmOn;
      }
    };
  }
  if (SliderButton* vibra = vibraSliderButton.Get()) {
    vibra->SetIsOn(settings ? settings->isVibrateOn : true);
    // Vibration has no call on the sound controller here, so its flag is flipped directly in the
    // record.
    vibra->onValueChanged = [](bool) {
      if (SettingData* s = Settings()) s->isVibrateOn = !s->isVibrateOn;
    };
  }
}

void PopupSettings::Show(bool fromMM) {
  Show();
  isFromMM = fromMM;
  // Home is offered only inside a level, since from the main menu there is nothing to leave.
  if (engine::GameObject* home = homeButton.Get()) home->SetActive(!fromMM);
  // The record may have been loaded or reset since the switches were bound; they follow it quietly.
  if (const SettingData* settings = Settings()) {
    if (SliderButton* sfx = audioSliderButton.Get()) sfx->SetIsOn(settings->isSfxOn);
    if (SliderButton* music = musicSliderButton.Get()) music->SetIsOn(settings->isBgmOn);
    if (SliderButton* vibra = vibraSliderButton.Get()) vibra->SetIsOn(settings->isVibrateOn);
  }
}

// Hard costs a life regardless of configuration, Classic only when the configuration turns lives
// on for it, and other modes never do. A missing configuration counts as lives being off.
bool PopupSettings::LeavingCostsLife(GameMode mode) {
  if (mode == GameMode::Hard) return true;
  if (mode != GameMode::Classic) return false;
  const GameConfigController* config = GameConfigController::Instance();
  return config && config->useStaminaClassicMode;
}

void PopupSettings::OnHomeBtnClick() {
  if (!isFromMM) {
    const LevelController* levels = LevelController::Instance();
    const GameMode mode = levels ? levels->gameMode : GameMode::Classic;
    TopCanvas* top = TopCanvas::Instance();
    if (LeavingCostsLife(mode) && top) {
      const engine::Handle<PopupSettings> self(this);
      auto* warning = TopCanvas::As<PopupWarningExit>(top->popupWarningExit());
      PD_ASSERT(warning);
      warning->Show(
          mode,
          [self] {
            if (PopupSettings* settings = self.Get()) settings->GoHome();
          },
          true);
      return;
    }
  }
  GoHome();
}

void PopupSettings::GoHome() {
  // The level is left before the main menu is shown; when opened from the menu there is no level
  // to leave, so that step is skipped.
  if (!isFromMM) {
    if (GameController* flow = GameController::Instance()) flow->OnGoHome();
  }
  Hide();
  if (TopCanvas* top = TopCanvas::Instance()) top->ShowMainMenu();
}

}  // namespace game
