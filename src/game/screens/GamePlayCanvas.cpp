/*
 * Runs the level screen: it wires the buttons, fits the play area above the bottom bar and banner,
 * and passes its holders and developer switches to the objects that work on the board. Awake does
 * this once, with the layout ahead of the hand over. While enabled, the screen also answers the
 * back key and the hard level event. The hard level warning runs on two timers in turn, a wait and
 * then a fade, and showing it again stops both.
 */
#include "game/screens/GamePlayCanvas.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/board/CameraFitter.h"
#include "game/board/TouchHelper.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/common/Utils.h"
#include "game/effects/WoodFlyController.h"
#include "game/levels/GameController.h"
#include "game/levels/LevelController.h"
#include "game/economy/GameConfigController.h"
#include "game/screens/LevelText.h"
#include "game/screens/PopupSettings.h"
#include "game/screens/PopupWin.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/ui/MyBannerPlaceHolder.h"
#include "game/ui/PopupShop.h"
#include "game/ui/SliderButton.h"
#include "game/ui/StaminaUi.h"
#include "game/ui/TopCanvas.h"

namespace game {
namespace {

using Quarn::Common::Utils;

// Lets an unset component reach SetActiveEx as a null object instead of being dereferenced.
engine::GameObject* ObjectOf(const engine::Component* component) { return component ? component->gameObject() : nullptr; }

}  // namespace

void GamePlayCanvas::Awake() {
  if (GameConfigController::isTestAPK) {
    Utils::SetActiveEx(ObjectOf(topUI.Get()), false);
    Utils::SetActiveEx(ObjectOf(bottomUI.Get()), false);
    Utils::SetActiveEx(cheatBtn.Get(), true);
  }
  const bool testMode = GameConfigController::isTestMode;
  for (SliderButton* toggle : {toggleAddHole.Get(), toggleRemoveHole.Get()}) {
    if (!toggle) continue;
    // The developer tool handlers are attached further down, in HandOverToBoard, so this reset
    // does not run them during Awake.
    toggle->SetIsOn(false);
    Utils::SetActiveEx(toggle->gameObject(), testMode);
  }
  Utils::SetActiveEx(ObjectOf(fpsText.Get()), testMode);
  if (engine::Button* restart = restartButton.Get()) restart->onClick.AddListener([this] { OnBtnRestart(); });
  if (engine::Button* gear = settingsButton.Get()) gear->onClick.AddListener([this] { ShowPopupSetting(); });
  if (engine::Button* shop = shopButton.Get()) shop->onClick.AddListener([this] { ShowPopupShop(); });
  // The play area gets its final size before the camera fitters are given their holders.
  UpdateBottomPosition();
  HandOverToBoard();
}

void GamePlayCanvas::HandOverToBoard() {
  if (LevelText* caption = levelText ? levelText->GetComponent<LevelText>() : nullptr) caption->Refresh();
  if (WoodFlyController* flight = WoodFlyController::Instance(); flight && woodIcon) {
    flight->woodIcon = woodIcon->gameObject()->GetComponent<engine::RectTransform>();
  }
  // Only fitters that exist in the scene at this moment receive the holders.
  for (CameraFitter* fitter : engine::SceneManager::FindObjectsOfType<CameraFitter>()) {
    fitter->topInGameHolder = topInGameHolder;
    fitter->bottomInGameHolder = bottomInGameHolder;
  }
  // A tap does one thing at a time, so the switch turned on turns the other one off.
  const engine::Handle<GamePlayCanvas> self(this);
  const auto developerTool = [self](TouchHelper::DeveloperTool tool) {
    // One handler is built per switch, each remembering its own tool. It holds the canvas by
    // handle and asks for the TouchHelper on each change, so either may be gone or appear later.
    return [self, tool](bool on) {
      if (on && self) {
        const bool adding = tool == TouchHelper::DeveloperTool::AddHole;
        SliderButton* other = (adding ? self->toggleRemoveHole : self->toggleAddHole).Get();
        // The other switch goes off before this tool is stored. With RemoveHole on and AddHole
        // tapped, a handler run by this call can set the tool to None, and AddHole is written
        // after it.
        if (other && other->IsOn()) other->SetIsOn(false);
      }
      TouchHelper* touch = TouchHelper::Instance();
      if (!touch) return;
      if (on) {
        touch->developerTool = tool;
      } else if (touch->developerTool == tool) {
        // Only the switch that owns the current tool may clear it, so a late "off" from one cannot
        // cancel the other.
        touch->developerTool = TouchHelper::DeveloperTool::None;
      }
    };
  };
  if (SliderButton* toggle = toggleAddHole.Get()) toggle->onValueChanged = developerTool(TouchHelper::DeveloperTool::AddHole);
  if (SliderButton* toggle = toggleRemoveHole.Get()) {
    toggle->onValueChanged = developerTool(TouchHelper::DeveloperTool::RemoveHole);
  }
}

void GamePlayCanvas::OnEnable() {
  // Paired with OnDisable, so a hidden level screen does not answer the back key or show the
  // warning.
  EventSystemServiceStatic::AddListener(this, GameConstant::BatchEventName::OnShowHardLevelWarning,
                                        EventDelegate::Bind(this, &GamePlayCanvas::OnShowHardLevelWarning));
  EventSystemServiceStatic::AddListener(this, TopCanvas::BackKeyEvent, EventDelegate::Bind(this, &GamePlayCanvas::OnBack));
  const LevelController* levels = LevelController::Instance();
  // Without a level controller the lives are shown as for Classic mode.
  if (StaminaUi* lives = staminaUi.Get()) lives->ShowFor(levels ? levels->gameMode : GameMode::Classic);
}

void GamePlayCanvas::OnDisable() {
  EventSystemServiceStatic::RemoveListener(this, GameConstant::BatchEventName::OnShowHardLevelWarning,
                                           EventDelegate::Bind(this, &GamePlayCanvas::OnShowHardLevelWarning));
  EventSystemServiceStatic::RemoveListener(this, TopCanvas::BackKeyEvent,
                                           EventDelegate::Bind(this, &GamePlayCanvas::OnBack));
}

void GamePlayCanvas::OnShowHardLevelWarning() { ShowWarningHardLevel(); }

void GamePlayCanvas::ShowPopupShop() {
  TopCanvas* top = TopCanvas::Instance();
  // The shop opens on its offers; without a top canvas or a shop popup the press does nothing.
  if (PopupShop* shop = top ? TopCanvas::As<PopupShop>(top->popupShop.Get()) : nullptr) shop->Show(ShopType::Offer);
}

// Back in a level with no popup open: the in-level settings, whose Home leaves the level.
void GamePlayCanvas::OnBack() {
  // Over a won map the win screen waits for Next: its chests are opened there, so back opens no way home.
  if (const PopupWin* win = engine::SceneManager::FindObjectOfType<PopupWin>(); win && win->gameObject()->activeInHierarchy()) {
    return;
  }
  ShowPopupSetting();
}

// The wait is stopped with the screen, so it cannot start a fade afterwards.
void GamePlayCanvas::OnDestroy() { hardWarning_.Kill(); }

bool GamePlayCanvas::IsTestAddHole() const {
  const SliderButton* toggle = toggleAddHole.Get();
  // A switch that is not set counts as off.
  return toggle && toggle->IsOn();
}

bool GamePlayCanvas::IsTestRemoveHole() const {
  const SliderButton* toggle = toggleRemoveHole.Get();
  return toggle && toggle->IsOn();
}

void GamePlayCanvas::UpdateBottomPosition() {
  engine::RectTransform* bottom = bottomUI.Get();
  if (!bottom) return;
  if (MyBannerPlaceHolder* banner = bannerPlaceHolder.Get()) {
    // The banner is fitted before its height is read. With no banner holder, bannerHeight keeps
    // the value it had.
    banner->Fit();
    bannerHeight = banner->Height();
  }
  // The bar is anchored to the bottom edge with its pivot there, so its anchored y is its height
  // above the screen's bottom.
  bottom->anchoredPosition.y = bannerHeight;
  engine::RectTransform* holder = inGameHolder.Get();
  if (!holder) return;
  // The bar's top edge. A banner of 100 and a bar of 200 give an inset of 300.
  const float inset = bottom->anchoredPosition.y + bottom->Size().y;
  // The holder's top edge is worked out first because it must stay put while the bottom edge
  // moves. At y 1000, height 1600 and pivot 0.5, it lies at 1800. The sum takes sizeDelta.y as the
  // full height and counts from the same edge as the bar, so the holder's anchors must both sit on
  // the bottom.
  const float top = holder->anchoredPosition.y + holder->sizeDelta.y * (1 - holder->pivot.y);
  // In that example the height becomes 1800 - 300 = 1500 and y becomes 300 + 750 = 1050, which
  // leaves the top at 1800. A second call with the same banner therefore changes nothing.
  holder->sizeDelta.y = top - inset;
  holder->anchoredPosition.y = inset + holder->sizeDelta.y * holder->pivot.y;
}

void GamePlayCanvas::Update() {
  engine::Text* fps = fpsText.Get();
  if (!fps || !fps->gameObject()->activeInHierarchy()) return;
  // Unscaled time keeps the counter going when the game's time is slowed or stopped.
  const float now = static_cast<float>(engine::Time::UnscaledTime());
  if (now - lastUpdateTime <= FpsRefreshSeconds) return;
  const float frame = engine::Time::UnscaledDeltaTime();
  // The rate comes from the latest frame alone, not an average, and is cut to a whole number:
  // 0.017 seconds gives 58. A frame of zero length shows 0 instead of dividing by zero.
  const int rate = frame > 0 ? static_cast<int>(1 / frame) : 0;
  fps->text = std::to_string(rate) + " FPS";
  lastUpdateTime = now;
}

void GamePlayCanvas::OnBtnRestart() {
  if (GameController* flow = GameController::Instance()) flow->Restart();
}

void GamePlayCanvas::ShowPopupSetting() {
  if (TopCanvas* top = TopCanvas::Instance()) {
    if (auto* settings = TopCanvas::As<PopupSettings>(top->popupSettings.Get())) settings->Show(false);
  }
}

void GamePlayCanvas::ShowWarningHardLevel() {
  engine::GameObject* warning = hardLevelWarning.Get();
  if (!warning) return;
  warning->SetActive(true);
  // A warning shown again during the wait drops the old countdown, which would hide the new one
  // too early.
  hardWarning_.Kill();
  engine::CanvasGroup* group = hardLevelAnimator.Get();
  if (group) {
    // The fade is a tween of its own, not held in hardWarning_, so it is stopped through its
    // target. The alpha it may have lowered is then put back to 1.
    engine::TweenManager::Kill(group);
    group->alpha = 1;
  }
  // The callbacks run seconds later, so they hold handles and look the objects up again.
  const engine::Handle<engine::GameObject> shown(warning);
  const engine::Handle<engine::CanvasGroup> fading(group);
  hardWarning_ = engine::Tweens::DelayedCall(HardWarningSeconds, [shown, fading] {
                   auto hide = [shown] {
                     if (engine::GameObject* w = shown.Get()) w->SetActive(false);
                   };
                   engine::CanvasGroup* g = fading.Get();
                   // With no group to fade, the warning is switched off as soon as the wait ends;
                   // otherwise that happens when the fade completes.
                   if (!g) {
                     hide();
                     return;
                   }
                   engine::Tweens::DoFade([fading] { return fading->alpha; }, [fading](float a) { fading->alpha = a; }, 0,
                                          HardWarningFadeSeconds, g)
                       .SetUpdate(true)
                       .OnComplete(hide);
                 },
                 true)
                 .SetLink(gameObject());
}

}  // namespace game
