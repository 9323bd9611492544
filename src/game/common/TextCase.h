#pragma once
#include <string_view>

namespace game {

// Letter case rules for stored names, which are ASCII; other bytes compare as they are.
struct TextCase {
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};

}  // namespace game
