#pragma once
#include <string>

namespace engine {

// The system clipboard where the platform has one (a window is open); otherwise a clipboard of this
// process, so headless runs and tests behave the same way.
class Clipboard {
 public:
  static void SetText(const std::string& text);
  static std::string GetText();
};

}  // namespace engine
