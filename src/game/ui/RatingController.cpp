/*
 * Decides when to ask for a rating and which way the request goes. CheckToShow leads to the popup
 * or straight to OpenRating, which picks the review service or the store page. A review takes two
 * asynchronous steps, both tied to the flow number they began with.
 */
#include "game/ui/RatingController.h"

#include "engine/util/Log.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/SaveController.h"
#include "game/services/InAppReviewService.h"
#include "game/services/StoreLinks.h"
#include "game/ui/PopupRating.h"

namespace game {

void RatingController::CheckToShow(int level) {
  SaveController* save = SaveController::Instance();
  const GameConfigController* config = GameConfigController::Instance();
  if (!save || !config) return;
  SaveData& data = save->GetSaveData();
  // The level must match exactly; a later level does not trigger the question.
  if (data.askedRating || level != config->levelShowRating) return;
  // Written at once: a game closed while the question shows has still asked.
  data.askedRating = true;
  save->Save();
  PopupRating* popup = popupRating.Get();
  if (config->usePrePopupRating && popup) {
    popup->Show();
  } else {
    OpenRating();
  }
}

void RatingController::OpenRating() {
  const GameConfigController* config = GameConfigController::Instance();
  if (config && config->useInAppRating) {
    RequestStoreReview();
  } else {
    StoreLinks::OpenDetailsPage();
  }
}

void RatingController::RequestStoreReview() {
  InAppReviewService* review = InAppReviewService::Instance();
  // Raised before the service check, so each new request outdates the earlier ones. If flow 2
  // starts while flow 1 waits, the answer for 1 no longer matches and is dropped.
  const int flow = ++flow_;
  if (!review) return;
  const engine::Handle<RatingController> self(this);
  review->RequestReview([self, flow](bool granted) {
    RatingController* rating = self.Get();
    if (!rating || rating->flow_ != flow) return;
    if (!granted) {
      engine::Log::Info("[RatingController] the store gave no review handle");
      return;
    }
    InAppReviewService* service = InAppReviewService::Instance();
    if (!service) return;
    service->LaunchReview([self, flow](bool launched) {
      RatingController* current = self.Get();
      // The flow is checked again because a newer request may have begun while the sheet was
      // launching.
      if (!current || current->flow_ != flow || launched) return;
      StoreLinks::OpenDetailsPage();
    });
  });
}

}  // namespace game
