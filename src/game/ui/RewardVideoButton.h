#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

// A "watch an ad" button: pressable only while a rewarded ad is ready. While none is, a dark cover
// lies over it, and pressing the cover says so in the ad notice.
class RewardVideoButton : public engine::Component {
 public:
  engine::Handle<engine::GameObject> blackImg;
  engine::Handle<engine::Button> button;
  // The press on the cover; made by the builder over the button.
  engine::Handle<engine::Button> blackImgButton;

  void Refresh();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int loadedListener_ = 0;
};

}  // namespace game
