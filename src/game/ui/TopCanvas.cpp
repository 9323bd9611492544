/*
 * Drives what lies over the game's screens: popups, the fade overlay, the touch blocker and the
 * toast. Each frame the back key is polled, and a press passes a row of checks before it reaches
 * the top popup or, with none shown, the event bus. The overlay is shown and hidden through its
 * fader, with an optional delayed hide that every new ActiveOverlay call cancels. The toast is a
 * coroutine that a newer message replaces.
 */
#include "game/ui/TopCanvas.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Application.h"
#include "engine/platform/Input.h"
#include "engine/routine/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Assert.h"
#include "game/common/Utils.h"
#include "game/services/AdNetwork.h"
#include "game/ui/BasePopup.h"
#include "game/ui/CanvasGroupFader.h"
#include "game/ui/UICheckInternet.h"
#include "game/common/EventSystemServiceStatic.h"

namespace game {

void TopCanvas::OnDestroy() {
  // A duplicate instance leaves at once here and in Update, so one press of the back key is not
  // handled twice.
  if (IsDuplicate()) return;
  overlayAutoHide_.Kill();
  KillToastTweens();
}

void TopCanvas::Update() {
  if (IsDuplicate()) return;
  const engine::Input* input = inputSource;
  if (!input) {
    const engine::Application* app = engine::Application::Current();
    input = app ? &app->GetInput() : nullptr;
  }
  if (input && input->GetBackKeyDown()) OnBackKey();
}

void TopCanvas::OnBackKey() {
  const engine::GameObject* block = blockTouch.Get();
  const engine::CanvasGroup* cover = overlay.Get();
  // The checks run from the outermost cover inwards, and the first that applies drops the press
  // without passing it on.
  if ((block && block->activeInHierarchy()) || (cover && cover->gameObject()->activeInHierarchy())) return;
  // Offline, the no-connection cover holds the game still; back must not close what lies beneath.
  if (UICheckInternet::HasInstance() && UICheckInternet::Instance()->IsBlocking()) return;
  // A full-screen ad is left by its own close button only.
  if (const AdNetwork* ads = AdNetwork::Current(); ads && ads->IsShowingFullScreen()) return;
  // A popup takes the press entirely; the bus event goes out only when no popup is shown.
  if (BasePopup* popup = TopPopup()) {
    popup->OnBack();
    return;
  }
  EventSystemServiceStatic::DispatchAll(BackKeyEvent);
}

BasePopup* TopCanvas::TopPopup() const {
  // The dialogs' holder draws after the full-screen one, and within a holder later siblings draw on top.
  for (const engine::Transform* holder : {popupHolder.Get(), fullScreenPopupHolder.Get()}) {
    if (!holder) continue;
    // Counting down from the last child meets the topmost sibling first, so the first match is the
    // answer.
    for (int i = holder->childCount() - 1; i >= 0; --i) {
      engine::GameObject* child = holder->GetChild(i)->gameObject();
      if (!child->activeInHierarchy()) continue;
      // An active child without a BasePopup, or with a disabled one, is passed over and the search
      // goes on below it.
      if (auto* popup = child->GetComponent<BasePopup>(); popup && popup->enabled()) return popup;
    }
  }
  return nullptr;
}

// Returns the popup the handle still points to, or makes one under popupHolder and stores it in
// the caller's handle. Since instance is a reference to the member, the next call finds the same
// popup; if that popup has been destroyed, the handle is empty and a new one is made.
BasePopup* TopCanvas::OnDemand(engine::Handle<BasePopup>& instance, const engine::Prefab& made) {
  if (BasePopup* popup = instance.Get()) return popup;
  PD_ASSERT(made && popupHolder);
  engine::GameObject* object = made(popupHolder->gameObject());
  PD_ASSERT(object);
  instance = object->GetComponent<BasePopup>();
  PD_ASSERT(instance);
  return instance.Get();
}

BasePopup* TopCanvas::popupBuyPreBooster() { return OnDemand(_popupBuyPreBooster, popupBuyPreBoosterTemplate); }
BasePopup* TopCanvas::popupRestart() { return OnDemand(_popupRestart, popupRestartTemplate); }
BasePopup* TopCanvas::popupBuildRoom() { return OnDemand(_popupBuildRoom, popupBuildRoomTemplate); }
BasePopup* TopCanvas::popupSelectBoosterPreLevel() {
  return OnDemand(_popupSelectBoosterPreLevel, popupSelectBoosterPreLevelTemplate);
}
BasePopup* TopCanvas::popupBuyStamina() { return OnDemand(_popupBuyStamina, popupBuyStaminaTemplate); }
BasePopup* TopCanvas::popupOutOfTime() { return OnDemand(_popupOutOfTime, popupOutOfTimeTemplate); }
BasePopup* TopCanvas::popupWarningExit() { return OnDemand(_popupWarningExit, popupWarningExitTemplate); }

void TopCanvas::ShowMainMenu() {
  if (BasePopup* menu = popupPopupMainMenu.Get()) menu->Show();
}

void TopCanvas::ActiveOverlay(bool active, bool force, std::function<void()> callback, float delayAutoHide) {
  engine::CanvasGroup* group = overlay.Get();
  CanvasGroupFader* fader = overlayFader.Get();
  PD_ASSERT(group && fader);
  engine::GameObject* object = group->gameObject();
  // A pending automatic hide belongs to the previous showing, not to this one.
  overlayAutoHide_.Kill();
  if (!active) {
    // A gentle hide of an overlay that is already inactive takes this immediate path too, since
    // there is nothing to fade.
    if (force || !object->activeInHierarchy()) {
      fader->StopFade();
      group->alpha = 0;
      object->SetActive(false);
      // Already hidden, a gentle hide has nothing to wait for; a forced one never calls back.
      if (!force && callback) callback();
      return;
    }
    const engine::Handle<engine::GameObject> hidden(object);
    // The object stays active until the fade ends, and is switched off before the callback runs,
    // so the callback already finds the overlay hidden.
    fader->FadeOut(OverlayFadeSeconds, [hidden, callback = std::move(callback)] {
      if (engine::GameObject* o = hidden.Get()) o->SetActive(false);
      if (callback) callback();
    });
    return;
  }
  object->SetActive(true);
  // Alpha starts from 0 even if the overlay was showing, so an unforced show fades in from clear
  // each time.
  group->alpha = 0;
  if (force) {
    fader->StopFade();
    group->alpha = 1;
    if (callback) callback();
  } else {
    fader->FadeIn(OverlayFadeSeconds, std::move(callback));
  }
  // The delay counts from this call, not from the end of the fade: with a delay of 1 and a fade of
  // 0.3, the overlay is fully opaque for about 0.7 seconds.
  if (delayAutoHide != NoAutoHide) {
    const engine::Handle<engine::CanvasGroup> shown(group);
    const engine::Handle<CanvasGroupFader> shownFader(fader);
    overlayAutoHide_ = engine::Tweens::DelayedCall(
        delayAutoHide,
        [shown, shownFader] {
          // The fade is stopped before alpha is cleared, because a delay shorter than the fade-in
          // would find it still running.
          if (CanvasGroupFader* f = shownFader.Get()) f->StopFade();
          if (engine::CanvasGroup* g = shown.Get()) {
            g->alpha = 0;
            g->gameObject()->SetActive(false);
          }
        },
        true);
  }
}

void TopCanvas::ShowBlockTouch(bool isShow) { Quarn::Common::Utils::SetActiveEx(blockTouch.Get(), isShow); }

void TopCanvas::ShowToast(std::string text) {
  if (engine::Text* label = toastText.Get()) label->text = std::move(text);
  // The earlier routine must go first, or its closing steps would hide the new message too early.
  if (showToastRoutine != 0) StopCoroutine(showToastRoutine);
  showToastRoutine = StartCoroutine(ToastRoutine());
}

void TopCanvas::KillToastTweens() {
  toastFade_.Kill();
  toastMove_.Kill();
}

engine::Routine TopCanvas::ToastRoutine() {
  engine::CanvasGroup* group = toastCanvasGroup.Get();
  if (!group) co_return;
  const engine::Handle<engine::CanvasGroup> toast(group);
  // Stopping the routine does not stop the tweens it started, so a replaced toast's fade and move
  // are ended here before alpha and position are reset.
  KillToastTweens();
  group->gameObject()->SetActive(true);
  group->alpha = 0;
  toastFade_ = engine::Tweens::DoFade([toast] { return toast->alpha; }, [toast](float a) { toast->alpha = a; }, 1,
                                      ToastFadeInSeconds, group);
  if (engine::RectTransform* rect = group->GetComponent<engine::RectTransform>()) {
    rect->anchoredPosition = {0, ToastStartY};
    toastMove_ = engine::Tweens::To([rect] { return rect->anchoredPosition.y; },
                                    [rect](float y) { rect->anchoredPosition.y = y; }, ToastEndY, ToastRiseSeconds)
                     .SetTarget(rect);
  }
  // The hold starts together with the 0.2 second fade-in, so the toast stands at full alpha for
  // about 0.8 seconds and is gone after 1.5 in all.
  co_await engine::Seconds(ToastHoldSeconds);
  toastFade_ = engine::Tweens::DoFade([toast] { return toast->alpha; }, [toast](float a) { toast->alpha = a; }, 0,
                                      ToastFadeOutSeconds, toast.Get());
  co_await engine::Seconds(ToastFadeOutSeconds);
  if (engine::CanvasGroup* g = toast.Get()) g->gameObject()->SetActive(false);
  // Zero means no toast is running, which is what ShowToast tests before it stops one.
  showToastRoutine = 0;
}

}  // namespace game
