/*
 * Logs each ad request and answers an interstitial with false before ShowInterstitial returns, so
 * a caller must be ready for done to run inside its own call.
 */
#include "game/services/NoFillAds.h"

#include <string>

#include "engine/util/Log.h"

namespace game {

void NoFillAds::ShowBanner() { engine::Log::Info("[AdMediationManager] banner: no fill"); }

void NoFillAds::ShowInterstitial(std::string_view placement, std::function<void(bool shown)> done) {
  ++requests;
  engine::Log::Info("[AdMediationManager] interstitial " + std::string(placement) + ": no fill");
  if (done) done(false);
}

}  // namespace game
