#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "game/common/GameMode.h"
#include "game/ui/BasePopup.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class StaminaUi;

// The home screen: the level to play next and the Play button, which opens the choice of pre-level
// boosters whose own Play starts that level; the shop button opens the shop on its offers.
class PopupMainMenu : public BasePopup {
 public:
  // A second Play within this many seconds of the last accepted one is ignored.
  static constexpr float PlayClickSpacing = 0.25f;
  // How long after starting a level the menu hides itself.
  static constexpr float HideAfterPlaySeconds = 0.25f;

  engine::Handle<engine::Text> levelText;
  engine::Handle<engine::Button> playButton;
  engine::Handle<engine::Button> settingsButton;
  engine::Handle<engine::Button> shopButton;
  engine::Handle<engine::AudioSource> bgmSource;
  // Shown only while the mode played from here uses lives.
  engine::Handle<StaminaUi> staminaUi;
  GameMode currentMode = GameMode::Classic;
  bool playClicked = false;
  bool inited = false;
  float lastClickPlayTime = -1e9f;

  // "Level <size=75><b>12</b></size>"
  static std::string LevelLabel(int level);

  void Show() override;
  void ShowLevelTree(int mode);
  void RefreshLevelTree();
  void UpdateBgmStatus();
  void OnPlayBtnClick();
  void LoadScenePlay();
  void ShowPopupSetting();
  void ShowPopupShop();
  // Back on the home screen asks before the game closes.
  void OnBack() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnChangeMusicSetting();
  static int HighestLevel();
};

}  // namespace game
