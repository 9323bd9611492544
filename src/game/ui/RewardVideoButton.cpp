/*
 * Keeps the button and its cover in opposite states from a single readiness check in Refresh, run
 * on each enable and again when the ad manager reports a loaded ad. The load subscription lasts
 * from enable to disable, its id held in loadedListener_, where 0 means not subscribed.
 */
#include "game/ui/RewardVideoButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/services/AdMediationManager.h"
#include "game/ui/PopupAdNotify.h"
#include "game/ui/TopCanvas.h"

namespace game {

void RewardVideoButton::Awake() {
  if (engine::Button* cover = blackImgButton.Get()) {
    cover->onClick.AddListener([] {
      TopCanvas* top = TopCanvas::Instance();
      if (auto* notice = top ? TopCanvas::As<PopupAdNotify>(top->popupAdNotify.Get()) : nullptr) {
        notice->Show(PopupAdNotify::AdNotReadyText, true);
      }
    });
  }
}

void RewardVideoButton::OnEnable() {
  // The zero test keeps a repeated enable from subscribing twice and losing the first id.
  if (AdMediationManager* ads = AdMediationManager::Instance(); ads && !loadedListener_) {
    engine::Handle<RewardVideoButton> self(this);
    loadedListener_ = ads->OnRewardedAdLoaded.AddListener([self] {
      if (RewardVideoButton* me = self.Get()) me->Refresh();
    });
  }
  // Needed besides the listener: a load reported while the button was disabled did not reach it.
  Refresh();
}

void RewardVideoButton::OnDisable() {
  if (AdMediationManager* ads = AdMediationManager::Instance(); ads && loadedListener_) {
    ads->OnRewardedAdLoaded.RemoveListener(loadedListener_);
  }
  loadedListener_ = 0;
}

void RewardVideoButton::Refresh() {
  const bool ready = AdMediationManager::IsRewardedAdReady();
  if (engine::Button* b = button.Get()) b->interactable = ready;
  if (engine::GameObject* cover = blackImg.Get()) cover->SetActive(!ready);
}

}  // namespace game
