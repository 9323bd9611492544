/*
 * Collects a star count and, on Rate, either passes the player on to the rating controller or
 * simply closes. Show resets the choice and restarts the timer that brings back the later button.
 */
#include "game/ui/PopupRating.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/economy/GameConfigController.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/RatingController.h"

namespace game {

void PopupRating::Awake() {
  for (size_t i = 0; i < stars.size(); ++i) {
    if (engine::Button* star = stars[i].Get()) {
      star->onClick.AddListener([this, i] { OnSelectStar(static_cast<int>(i)); });
    }
  }
  if (engine::Button* rate = rateButton.Get()) rate->onClick.AddListener([this] { Rate(); });
  if (engine::Button* later = laterButton.Get()) later->onClick.AddListener([this] { MayBeLater(); });
  // The later button also serves as the base popup's close button.
  closeButton = laterButton;
  ShowStars(0);
}

void PopupRating::OnDestroy() {
  BasePopup::OnDestroy();
  laterTween_.Kill();
}

void PopupRating::Show() {
  BasePopup::Show();
  currentActiveStar = 0;
  ShowStars(0);
  engine::Button* later = laterButton.Get();
  if (!later) return;
  later->gameObject()->SetActive(false);
  // A timer left from an earlier Show would bring the button back too soon, so it is stopped
  // before the new one starts.
  laterTween_.Kill();
  const engine::Handle<engine::Button> shown(later);
  laterTween_ = engine::Tweens::DelayedCall(
      LaterDelaySeconds,
      [shown] {
        if (engine::Button* b = shown.Get()) b->gameObject()->SetActive(true);
      },
      true);
}

// Lights each star whose index is below the count: 3 lights indices 0, 1 and 2, and 0 clears the
// row. Stars without a child are skipped.
void PopupRating::ShowStars(int selected) {
  for (size_t j = 0; j < stars.size(); ++j) {
    engine::Button* star = stars[j].Get();
    if (!star || star->transform()->childCount() == 0) continue;
    star->transform()->GetChild(0)->gameObject()->SetActive(static_cast<int>(j) < selected);
  }
}

void PopupRating::OnSelectStar(int index) {
  currentActiveStar = index + 1;
  ShowStars(currentActiveStar);
}

void PopupRating::Rate() {
  AnalyticsManager::LogEvent("Rate_Box_tap");
  const GameConfigController* config = GameConfigController::Instance();
  // Without a configuration the threshold is 4, so 3 stars, or none chosen, only closes the popup.
  const int needed = config ? config->starsAllowRealRating : 4;
  if (currentActiveStar >= needed) {
    if (RatingController* rating = RatingController::Instance()) rating->OpenRating();
  }
  Hide();
}

void PopupRating::MayBeLater() { Hide(); }

}  // namespace game
