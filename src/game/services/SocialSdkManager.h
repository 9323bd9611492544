#pragma once
#include "game/common/Singleton.h"

namespace game {

// The social-network SDK: started once and told each launch that the app was activated.
class SocialSdkManager final : public Singleton<SocialSdkManager> {
 public:
  static constexpr const char* ServiceName = "social";

  // Initialises the SDK when it is not yet, then reports the activation.
  void Initialize();
  bool IsInitialized() const { return initialized_; }

 private:
  void ReportActivation() const;

  bool initialized_ = false;
};

}  // namespace game
