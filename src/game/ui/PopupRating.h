#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "game/ui/BasePopup.h"

namespace engine {
class Button;
}

namespace game {

// The question before the store: five stars, rate and later. Enough stars lead to the store's
// review; fewer only thank the player. "Later" shows a second after the popup, so a hurried tap
// does not dismiss it unread.
class PopupRating : public BasePopup {
 public:
  static constexpr float LaterDelaySeconds = 1;

  // Left to right; a star's first child is its selected mark.
  std::vector<engine::Handle<engine::Button>> stars;
  engine::Handle<engine::Button> laterButton;
  engine::Handle<engine::Button> rateButton;
  int currentActiveStar = 0;

  void Show() override;
  void OnSelectStar(int index);
  void Rate();
  void MayBeLater();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowStars(int selected);
  engine::Tween laterTween_;
};

}  // namespace game
