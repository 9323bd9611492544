/*
 * Counts both review steps and answers each inside the call itself: the request with true, the
 * launch with false.
 */
#include "game/services/NoInAppReview.h"

#include "engine/util/Log.h"

namespace game {

void NoInAppReview::RequestReview(std::function<void(bool granted)> done) {
  ++requests;
  if (done) done(true);
}

void NoInAppReview::LaunchReview(std::function<void(bool launched)> done) {
  ++launches;
  engine::Log::Info("[NoInAppReview] this machine has no in-app review sheet");
  if (done) done(false);
}

}  // namespace game
