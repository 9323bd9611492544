/*
 * Runs the home screen from its buttons to the start of a level. Showing it clears the play flag,
 * brings the music in line with the setting and refreshes the level label and lives counter. Play
 * goes through the booster popup, which is handed LoadScenePlay as a callback; when that popup
 * cannot be had, LoadScenePlay is called directly. The music setting event is listened to from
 * Awake until OnDestroy, so the music also follows changes made while the menu is hidden.
 */
#include "game/screens/PopupMainMenu.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/SaveController.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/screens/PopupSettings.h"
#include "game/effects/SoundController.h"
#include "game/levels/GameController.h"
#include "game/levels/LevelController.h"
#include "game/screens/PopupQuitGame.h"
#include "game/screens/PopupSelectBoosterPreLevel.h"
#include "game/ui/PopupShop.h"
#include "game/ui/StaminaUi.h"
#include "game/ui/TopCanvas.h"

namespace game {

std::string PopupMainMenu::LevelLabel(int level) { return "Level <size=75><b>" + std::to_string(level) + "</b></size>"; }

void PopupMainMenu::Awake() {
  if (engine::Button* play = playButton.Get()) play->onClick.AddListener([this] { OnPlayBtnClick(); });
  if (engine::Button* gear = settingsButton.Get()) gear->onClick.AddListener([this] { ShowPopupSetting(); });
  if (engine::Button* shop = shopButton.Get()) shop->onClick.AddListener([this] { ShowPopupShop(); });
  EventSystemServiceStatic::AddListener(this, SoundController::MusicSettingEvent,
                                        EventDelegate::Bind(this, &PopupMainMenu::OnChangeMusicSetting));
}

void PopupMainMenu::OnDestroy() {
  BasePopup::OnDestroy();
  EventSystemServiceStatic::RemoveListener(this, SoundController::MusicSettingEvent,
                                           EventDelegate::Bind(this, &PopupMainMenu::OnChangeMusicSetting));
}

void PopupMainMenu::Show() {
  BasePopup::Show();
  inited = true;
  playClicked = false;
  UpdateBgmStatus();
  RefreshLevelTree();
}

void PopupMainMenu::ShowLevelTree(int /*mode*/) { RefreshLevelTree(); }

// Safe to call repeatedly: it only reads the save record and the level controller and rewrites the
// label and counter from them.
void PopupMainMenu::RefreshLevelTree() {
  if (engine::Text* text = levelText.Get()) text->text = LevelLabel(HighestLevel());
  // The counter follows the mode Play will start, which is the level controller's.
  const LevelController* levels = LevelController::Instance();
  if (StaminaUi* lives = staminaUi.Get()) lives->ShowFor(levels ? levels->gameMode : currentMode);
}

void PopupMainMenu::UpdateBgmStatus() {
  engine::AudioSource* source = bgmSource.Get();
  if (!source) return;
  SoundController* sound = SoundController::Instance();
  // With no sound controller to ask, music counts as on.
  const bool musicOn = sound ? sound->isBGMOn() : true;
  if (musicOn) {
    // Music already running is left alone, so showing the menu again does not call Play a second
    // time.
    if (!source->isPlaying()) source->Play();
  } else {
    source->Stop();
  }
}

void PopupMainMenu::OnChangeMusicSetting() { UpdateBgmStatus(); }

void PopupMainMenu::OnPlayBtnClick() {
  // Unscaled time keeps the spacing in real seconds. With 0.25 between presses, one accepted at
  // 10.0 blocks another at 10.2 but not at 10.3, and the very negative starting value lets the
  // first press through.
  if (engine::Time::UnscaledTime() - lastClickPlayTime < PlayClickSpacing) return;
  lastClickPlayTime = static_cast<float>(engine::Time::UnscaledTime());
  playClicked = true;
  if (currentMode != GameMode::Classic) return;
  // The pre-level boosters are chosen first; their popup starts the level from its own Play.
  TopCanvas* top = TopCanvas::Instance();
  auto* choice = top ? TopCanvas::As<PopupSelectBoosterPreLevel>(top->popupSelectBoosterPreLevel()) : nullptr;
  if (!choice) {
    LoadScenePlay();
    return;
  }
  // The popup keeps this callback for later, so it holds a handle and checks it rather than a bare
  // pointer to a menu that may be gone by then.
  const engine::Handle<PopupMainMenu> self(this);
  choice->Show(HighestLevel(), [self] {
    if (PopupMainMenu* menu = self.Get()) menu->LoadScenePlay();
  });
}

void PopupMainMenu::LoadScenePlay() {
  if (LevelController* levels = LevelController::Instance()) {
    // The mode is set before StartLevel, so the controller already holds it while the level
    // starts.
    levels->gameMode = currentMode;
    levels->StartLevel();
  }
  if (GameController* flow = GameController::Instance()) flow->TrackStartLevelTime();
  const engine::Handle<PopupMainMenu> self(this);
  // The menu outlives the start by a quarter of a second, then hides if it still exists.
  engine::Tweens::DelayedCall(
      HideAfterPlaySeconds,
      [self] {
        if (PopupMainMenu* menu = self.Get()) menu->Hide();
      },
      true);
}

void PopupMainMenu::ShowPopupSetting() {
  if (TopCanvas* top = TopCanvas::Instance()) {
    if (auto* settings = TopCanvas::As<PopupSettings>(top->popupSettings.Get())) settings->Show(true);
  }
}

void PopupMainMenu::ShowPopupShop() {
  TopCanvas* top = TopCanvas::Instance();
  if (PopupShop* shop = top ? TopCanvas::As<PopupShop>(top->popupShop.Get()) : nullptr) shop->Show(ShopType::Offer);
}

void PopupMainMenu::OnBack() {
  if (TopCanvas* top = TopCanvas::Instance()) {
    if (BasePopup* quit = top->popupQuitGame.Get()) quit->Show();
  }
}

// Falls back to level 1 when there is no save controller or no level record yet, so the label and
// the booster popup still get a number.
int PopupMainMenu::HighestLevel() {
  if (SaveController* save = SaveController::Instance()) {
    const SaveData& data = save->GetSaveData();
    if (data.levelSaveData) return data.levelSaveData->highestLevel;
  }
  return 1;
}

}  // namespace game
