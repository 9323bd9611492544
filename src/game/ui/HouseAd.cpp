/*
 * Runs the countdown of one ad at a time and reports what happens to HouseAds. Begin sets the end
 * time and shows the panel, Update notices the end once, and Close hides the panel before
 * reporting. The same panel serves ad after ad, so Begin resets whatever the last one left.
 */
#include "game/ui/HouseAd.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/HouseAds.h"

namespace game {
namespace {

const char* Headline(AdKind kind) {
  switch (kind) {
    case AdKind::Rewarded: return "<b>Earn your reward</b>";
    case AdKind::AppOpen: return "<b>Welcome back!</b>";
    default: return "<b>New maps every week</b>";
  }
}

}  // namespace

void HouseAd::Awake() {
  if (engine::Button* close = closeButton.Get()) close->onClick.AddListener([this] { Close(); });
  if (engine::Button* promo = card.Get()) {
    promo->onClick.AddListener([] {
      if (HouseAds* ads = HouseAds::Instance()) ads->OnPanelClicked();
    });
  }
}

void HouseAd::Begin(AdKind kind, float seconds) {
  kind_ = kind;
  watched_ = false;
  endsAt_ = engine::Time::UnscaledTime() + seconds;
  if (engine::Text* text = headline.Get()) text->text = Headline(kind);
  gameObject()->SetActive(true);
  gameObject()->transform()->SetAsLastSibling();
  // Sets the text and the close button now, so the last ad's state is not seen until the next
  // Update.
  ShowCountdown();
}

// Also false when a parent object is inactive.
bool HouseAd::IsShowing() const { return gameObject()->activeInHierarchy(); }

float HouseAd::SecondsLeft() const {
  return static_cast<float>(std::max(0.0, endsAt_ - engine::Time::UnscaledTime()));
}

void HouseAd::Update() {
  if (!watched_ && SecondsLeft() <= 0) {
    // Set before the report and checked above, so a reward is reported once per Begin.
    watched_ = true;
    if (kind_ == AdKind::Rewarded) {
      if (HouseAds* ads = HouseAds::Instance()) ads->OnPanelWatched();
    }
  }
  ShowCountdown();
}

void HouseAd::ShowCountdown() {
  // Rounds up, so 4.2 seconds left reads 5 and 0 is not shown while time remains.
  const int left = static_cast<int>(std::ceil(SecondsLeft()));
  if (engine::Text* text = countdownText.Get()) {
    if (kind_ == AdKind::Rewarded) {
      text->text = watched_ ? "Reward earned!" : "Reward in " + std::to_string(left);
    } else {
      text->text = watched_ ? "Thanks for watching" : "Closes in " + std::to_string(left);
    }
  }
  // A rewarded ad may be left early, forfeiting the reward; the others wait out their countdown.
  if (engine::Button* close = closeButton.Get()) close->gameObject()->SetActive(watched_ || kind_ == AdKind::Rewarded);
}

void HouseAd::Close() {
  // Hidden first, so a listener told of the closing already finds no ad on screen and may show
  // another.
  gameObject()->SetActive(false);
  if (HouseAds* ads = HouseAds::Instance()) ads->OnPanelClosed();
}

}  // namespace game
