#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tween.h"
#include "game/common/Singleton.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Input;
class Text;
class Transform;
}  // namespace engine

namespace game {

class BasePopup;
class CanvasGroupFader;

// The canvas that lives for the whole game: it holds every shared popup, the full-screen fade
// overlay of scene changes, the toast and the touch blocker. Popups are made once and then only
// shown and hidden; the on-demand ones are made from their templates on first use.
//
// It also takes the back key: the top popup it shows gets the press; with none shown, the press goes
// out on the bus as BackKeyEvent for the screen below (the level's display opens its settings).
class TopCanvas : public Singleton<TopCanvas> {
 public:
  static constexpr std::string_view BackKeyEvent = "OnBackKey";
  static constexpr float OverlayFadeSeconds = 0.3f;
  static constexpr float NoAutoHide = -1;
  static constexpr float ToastFadeInSeconds = 0.2f;
  static constexpr float ToastRiseSeconds = 0.5f;
  static constexpr float ToastStartY = -100;
  static constexpr float ToastEndY = 100;
  static constexpr float ToastHoldSeconds = 1;
  static constexpr float ToastFadeOutSeconds = 0.5f;

  engine::Handle<engine::Transform> fullScreenPopupHolder;
  engine::Handle<engine::Transform> popupHolder;
  engine::Handle<engine::GameObject> blockTouch;

  engine::Handle<BasePopup> popupCheat;
  engine::Handle<BasePopup> popupAdNotify;
  engine::Handle<BasePopup> popupAskAdOpenHole;
  engine::Handle<BasePopup> popupSettings;
  engine::Handle<BasePopup> popupUpdate;
  engine::Handle<BasePopup> popupTheme;
  engine::Handle<BasePopup> popupPopupMainMenu;
  engine::Handle<BasePopup> popupShop;
  engine::Handle<BasePopup> popupPromptGem;
  engine::Handle<BasePopup> popupReceiveReward;
  engine::Handle<BasePopup> popupLoading;
  engine::Handle<BasePopup> popupChooseCurrency;
  engine::Handle<BasePopup> popupQuitGame;

  engine::Prefab popupBuyPreBoosterTemplate;
  engine::Prefab popupRestartTemplate;
  engine::Prefab popupBuildRoomTemplate;
  engine::Prefab popupSelectBoosterPreLevelTemplate;
  engine::Prefab popupBuyStaminaTemplate;
  engine::Prefab popupWarningExitTemplate;
  engine::Prefab popupOutOfTimeTemplate;

  engine::Handle<engine::CanvasGroup> toastCanvasGroup;
  engine::Handle<engine::Text> toastText;
  engine::Handle<CanvasGroupFader> overlayFader;
  engine::Handle<engine::CanvasGroup> overlay;
  engine::RoutineId showToastRoutine = 0;

  // Made from its template under popupHolder on first use, then the same instance every time.
  BasePopup* popupBuyPreBooster();
  BasePopup* popupRestart();
  BasePopup* popupBuildRoom();
  BasePopup* popupSelectBoosterPreLevel();
  BasePopup* popupBuyStamina();
  BasePopup* popupWarningExit();
  BasePopup* popupOutOfTime();

  // A popup as the screen it is; null when it is absent or another kind.
  template <class T>
  static T* As(BasePopup* popup) {
    return dynamic_cast<T*>(popup);
  }

  // The main menu, as the game shows it at start and whenever the player comes home.
  void ShowMainMenu();

  // Shows or hides the fade overlay. Forced changes are immediate; a forced hide never calls back.
  // delayAutoHide (real seconds, NoAutoHide for none) hides a shown overlay again without a callback.
  void ActiveOverlay(bool active, bool force, std::function<void()> callback, float delayAutoHide = NoAutoHide);
  void ShowToast(std::string text);
  void ShowBlockTouch(bool isShow);

  // One press of the back key. While the screen is covered for a scene change or held still, the
  // press is dropped: whatever it would close is about to go.
  void OnBackKey();
  // The popup drawn above every other shown one: the latest shown of the dialogs, then of the
  // full-screen popups. Null when none is shown.
  BasePopup* TopPopup() const;

  // Where the back key is read; unset, the running application's input.
  static inline engine::Input* inputSource = nullptr;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  BasePopup* OnDemand(engine::Handle<BasePopup>& instance, const engine::Prefab& made);
  engine::Routine ToastRoutine();
  void KillToastTweens();

  engine::Handle<BasePopup> _popupBuyPreBooster;
  engine::Handle<BasePopup> _popupRestart;
  engine::Handle<BasePopup> _popupBuildRoom;
  engine::Handle<BasePopup> _popupSelectBoosterPreLevel;
  engine::Handle<BasePopup> _popupBuyStamina;
  engine::Handle<BasePopup> _popupWarningExit;
  engine::Handle<BasePopup> _popupOutOfTime;
  engine::Tween overlayAutoHide_;
  engine::Tween toastFade_;
  engine::Tween toastMove_;
};

}  // namespace game
