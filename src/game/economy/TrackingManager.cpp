/*
 * Logs the first-open event only when the save controller takes the day-0 stamp; without a save
 * controller nothing is stamped or logged.
 */
#include "game/economy/TrackingManager.h"

#include "game/common/FBUtils.h"
#include "game/common/GameConstant.h"
#include "game/economy/SaveController.h"
#include "game/services/AnalyticsManager.h"

namespace game {

void TrackingManager::TrackFirstOpen() {
  SaveController* save = SaveController::Instance();
  if (save && save->SetDay0IfUnset(FBUtils::GetLocalTimeStamp())) AnalyticsManager::LogEvent(GameConstant::TrackingKey::d0_first_open);
}

}  // namespace game
