#pragma once
#include "game/services/InAppReviewService.h"

namespace game {

// A machine without the store's review sheet: the handle is granted, and launching it fails at
// once, so the rating flow falls back to the store page as it does when the sheet cannot show.
class NoInAppReview final : public InAppReviewService {
 public:
  void RequestReview(std::function<void(bool granted)> done) override;
  void LaunchReview(std::function<void(bool launched)> done) override;

  int requests = 0;
  int launches = 0;
};

}  // namespace game
