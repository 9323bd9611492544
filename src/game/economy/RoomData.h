#pragma once
#include <optional>
#include <string>
#include <vector>

namespace game {

// Room-building progress. The plain constructor is what an old save without the record gets too.
struct RoomData {
  int currentLevel = 1;
  // Null only when a stored record says so; a new record starts with an empty list.
  std::optional<std::vector<std::string>> boughtIds = std::vector<std::string>{};
  bool canNextLevel = false;
  int loopCount = 0;
  int totalLevelUp = 0;

  bool operator==(const RoomData&) const = default;
};

}  // namespace game
