#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class MyBannerPlaceHolder;
class SliderButton;
class StaminaUi;

// The heads-up display of a level: the level's name, restart and settings, the bottom bar kept above
// the banner, and the holders that the progress bar, the boosters and the wood counter fill.
class GamePlayCanvas : public engine::Component {
 public:
  static constexpr float FpsRefreshSeconds = 0.5f;
  static constexpr float HardWarningSeconds = 2;
  static constexpr float HardWarningFadeSeconds = 0.75f;

  engine::Handle<engine::RectTransform> topUI;
  engine::Handle<engine::RectTransform> bottomUI;
  engine::Handle<engine::Text> levelText;
  engine::Handle<engine::GameObject> timerProgress;
  engine::Handle<engine::Canvas> canvas;
  engine::Handle<engine::GameObject> cheatBtn;
  engine::Handle<SliderButton> toggleAddHole;
  engine::Handle<SliderButton> toggleRemoveHole;
  engine::Handle<engine::Text> fpsText;
  engine::Handle<engine::RectTransform> inGameHolder;
  engine::Handle<engine::RectTransform> topInGameHolder;
  engine::Handle<engine::RectTransform> bottomInGameHolder;
  engine::Handle<engine::GameObject> hardLevelWarning;
  // Faded out as the warning's leaving animation.
  engine::Handle<engine::CanvasGroup> hardLevelAnimator;
  engine::Handle<engine::GameObject> levelProgressBar;
  engine::Handle<engine::Transform> woodIcon;
  engine::Handle<engine::GameObject> woodCurrencyBar;
  engine::Handle<engine::Button> restartButton;
  engine::Handle<engine::Button> settingsButton;
  engine::Handle<engine::Button> shopButton;
  // The lives of the mode in play, shown only when that mode uses them.
  engine::Handle<StaminaUi> staminaUi;
  float lastUpdateTime = 0;

  // Height of the banner under the bottom bar, in canvas units: the placeholder's when there is one.
  float bannerHeight = 0;
  engine::Handle<MyBannerPlaceHolder> bannerPlaceHolder;

  bool IsTestAddHole() const;
  bool IsTestRemoveHole() const;
  void UpdateBottomPosition();
  void OnBtnRestart();
  void ShowPopupSetting();
  void ShowPopupShop();
  void ShowWarningHardLevel();
  // Back in a level with no popup open: the settings, whose Home leaves the level.
  void OnBack();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The board's call on a map's hard level.
  void OnShowHardLevelWarning();
  // The level's board, wood flight and test switches learn where this screen's parts are.
  void HandOverToBoard();

  engine::Tween hardWarning_;
};

}  // namespace game
