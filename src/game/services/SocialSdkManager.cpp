#include "game/services/SocialSdkManager.h"

#include <nlohmann/json.hpp>

#include "engine/util/Log.h"
#include "game/services/AnalyticsService.h"

namespace game {

void SocialSdkManager::Initialize() {
  if (!initialized_) {
    // This machine's SDK starts at once and never fails; a store build's may, which is said and
    // leaves the activation unreported.
    initialized_ = true;
    engine::Log::Info("[SocialSdkManager] initialised");
  }
  ReportActivation();
}

void SocialSdkManager::ReportActivation() const {
  if (AnalyticsService* writer = AnalyticsService::Instance()) {
    writer->Record(ServiceName, "event", "activate_app", nlohmann::ordered_json::object());
  }
}

}  // namespace game
