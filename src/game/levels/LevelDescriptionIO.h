#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/levels/LevelToolData.h"

namespace game {

// Level descriptions as bytes: the JSON text in UTF-8, compressed as one gzip stream, nothing else.
// Nothing here throws; failures come back as false with a message, and `out` is left as it was.
// Files and their inflated text are held to LevelLimits.
class LevelDescriptionIO {
 public:
  static std::string Encode(const LevelToolData& data);
  // Refuses bytes that are not gzip before anything else, then text that is not JSON, then a
  // description that breaks the structural rules.
  static bool Decode(std::string_view bytes, LevelToolData& out, std::string* error);

  static bool ReadFile(const std::filesystem::path& path, LevelToolData& out, std::string* error);
  // Writes beside the target and renames over it, so a failed write never leaves half a file.
  static bool WriteFile(const std::filesystem::path& path, const LevelToolData& data, std::string* error);

  static bool ReadBytes(const std::filesystem::path& path, std::string& out, std::string* error);
  static bool WriteBytes(const std::filesystem::path& path, std::string_view bytes, std::string* error);
};

}  // namespace game
