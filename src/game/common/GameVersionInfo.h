#pragma once
#include <string>
#include <string_view>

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

  // Compares dotted version numbers part by part ("1.10" is after "1.9"; a missing part counts as 0).
  // Negative, 0 or positive as `a` is older than, the same as or newer than `b`. A part that is not
  // a number compares as text.
  static int CompareVersions(std::string_view a, std::string_view b);
  // Whether this build is older than `version`; false for an empty one.
  static bool IsOlderThan(std::string_view version);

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
