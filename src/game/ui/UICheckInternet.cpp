/*
 * Raises and lowers the no-connection cover as the connection state changes. Init subscribes to
 * the checker's event and applies the present state once; after that each event runs the same
 * handler, which sets the cover and the panel together. IsBlocking reads the cover object itself,
 * so there is no second flag to keep in step.
 */
#include "game/ui/UICheckInternet.h"

#include "engine/core/GameObject.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/Utils.h"
#include "game/economy/GameConfigController.h"
#include "game/services/InternetChecker.h"
#include "game/ui/PopupCheckInternet.h"

namespace game {

void UICheckInternet::Init() {
  EventSystemServiceStatic::AddListener(this, InternetChecker::InternetAvailabilityChanged,
                                        EventDelegate::Bind(this, &UICheckInternet::OnInternetAvailabilityChanged));
  listening_ = true;
  // The event tells of changes, so a device that is already offline at this point is handled by
  // this direct call.
  OnInternetAvailabilityChanged(InternetChecker::InternetAvailable);
}

void UICheckInternet::OnDestroy() {
  MonoSingleton::OnDestroy();
  // An instance whose Init never ran has no listener to remove.
  if (!listening_) return;
  listening_ = false;
  EventSystemServiceStatic::RemoveListener(this, InternetChecker::InternetAvailabilityChanged,
                                           EventDelegate::Bind(this, &UICheckInternet::OnInternetAvailabilityChanged));
}

void UICheckInternet::OnInternetAvailabilityChanged(bool available) {
  const GameConfigController* config = GameConfigController::Instance();
  // Without a configuration the game is not blocked, even when offline.
  const bool block = !available && config && config->checkInternet;
  PopupCheckInternet* popup = popupCheckInternet.Get();
  if (block) {
    Quarn::Common::Utils::SetActiveEx(overlay.Get(), true);
    if (popup) popup->Show();
  } else {
    if (popup) popup->Hide();
    Quarn::Common::Utils::SetActiveEx(overlay.Get(), false);
  }
}

bool UICheckInternet::IsBlocking() const {
  const engine::GameObject* cover = overlay.Get();
  return cover && cover->activeInHierarchy();
}

}  // namespace game
