#pragma once
#include "engine/core/Handle.h"
#include "game/common/Singleton.h"

namespace game {

class PopupRating;

// Asks for a store rating once per save, at the configured level: through the pre-rating popup when
// the configuration wants it, else straight to the store's review sheet or page.
class RatingController : public Singleton<RatingController> {
 public:
  engine::Handle<PopupRating> popupRating;

  // With the player's highest reached level, as a map's win returns to the menu.
  void CheckToShow(int level);
  // The store's review sheet when the configuration allows it, else the store page.
  void OpenRating();
  // A fresh review flow; the answers of one started before are ignored. A refused handle ends it
  // quietly; a sheet that cannot launch opens the store page instead.
  void RequestStoreReview();

 private:
  int flow_ = 0;
};

}  // namespace game
