#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/services/AdNetwork.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// One full-screen house ad on screen: a promotion card with a countdown on real time. An interstitial
// or app-open ad can be closed once its countdown ends; a rewarded ad can be closed at any time but
// earns its reward only when the countdown has run out.
class HouseAd : public engine::Component {
 public:
  engine::Handle<engine::Text> headline;
  engine::Handle<engine::Text> countdownText;
  engine::Handle<engine::Button> closeButton;
  // The promotion itself; pressing it is a click on the ad.
  engine::Handle<engine::Button> card;

  void Begin(AdKind kind, float seconds);
  AdKind Kind() const { return kind_; }
  bool Watched() const { return watched_; }
  bool IsShowing() const;
  float SecondsLeft() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowCountdown();
  void Close();

  AdKind kind_ = AdKind::Interstitial;
  double endsAt_ = 0;
  bool watched_ = false;
};

}  // namespace game
