#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Quarn::Common {

// The build's version, number and time as packaging sets them on the component. The first one made
// fills the shared copies that the rest of the game reads; a later one changes nothing.
class GameVersionInfo : public engine::Component {
 public:
  std::string BuildVersion;
  std::string BuildNumber;
  std::string BuildTime;

  static const std::string& BUILD_VERSION() { return buildVersion; }
  static const std::string& BUILD_NUMBER() { return buildNumber; }
  static const std::string& BUILD_TIME() { return buildTime; }

  // Forgets the shared copies, as a new process starts without them.
  static void Reset();

 protected:
  void Awake() override;

 private:
  static inline std::string buildVersion;
  static inline std::string buildNumber;
  static inline std::string buildTime;
};

}  // namespace Quarn::Common
