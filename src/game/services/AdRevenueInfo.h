#pragma once
#include <string>

namespace game {

// One paid impression as the ad layer reports it to the analytics and attribution services.
struct AdRevenueInfo {
  std::string platform;     // the mediation layer's name
  std::string networkName;  // the network that filled the ad
  std::string adUnitId;
  std::string adFormat;     // "BANNER", "INTER", "REWARDED", "APPOPEN"
  std::string placement;
  double revenue = 0;       // in US dollars
};

}  // namespace game
