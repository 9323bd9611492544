/*
 * Copies a waking component's build strings into the shared ones, each only while its shared copy
 * is still empty.
 */
#include "game/common/GameVersionInfo.h"

namespace Quarn::Common {

void GameVersionInfo::Awake() {
  if (buildVersion.empty()) buildVersion = BuildVersion;
  if (buildNumber.empty()) buildNumber = BuildNumber;
  if (buildTime.empty()) buildTime = BuildTime;
}

void GameVersionInfo::Reset() {
  buildVersion.clear();
  buildNumber.clear();
  buildTime.clear();
}

}  // namespace Quarn::Common
