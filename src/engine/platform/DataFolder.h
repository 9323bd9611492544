#pragma once
#include <string>

namespace engine {

// The per-user folder where the game keeps what must survive a restart (preferences, progress).
class DataFolder {
 public:
  // The override when set, else the platform's folder for the game. The folder is created if it is
  // missing. Returns "" with a logged error when there is no usable folder.
  static std::string Get();
  // Set from the command line (--data-dir DIR) so tests and tools keep away from the player's data;
  // "" clears it.
  static void SetOverride(std::string folder);
};

}  // namespace engine
