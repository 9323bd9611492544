/*
 * Gathers the level descriptions in one resource folder, pairs each with its taps file and returns
 * them sorted. A level that cannot be read or parsed stays in the list with the reason in its
 * error field, so check that before relying on the bytes or taps.
 */
#include "content/levelkit/ShippedLevels.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/Resources.h"
#include "game/levels/LevelController.h"

namespace content {

std::vector<ShippedLevel> LoadShippedLevels() {
  std::vector<ShippedLevel> levels;
  const std::string folder = game::LevelController::ClassicFolder;
  for (const std::string& file : engine::Resources::ListFolder(folder)) {
    const std::filesystem::path path(file);
    // The taps files are passed over here and opened below through the name of their level.
    if (path.extension() != ".bytes" && path.extension() != ".txt") continue;
    ShippedLevel level;
    level.name = path.stem().string();
    const auto map = game::LevelController::MapNumberOf(level.name);
    // A name that yields no map number is left out without an error.
    if (!map) continue;
    level.map = *map;
    std::string error;
    if (!engine::Resources::ReadBytes(folder + "/" + file, level.bytes, &error)) {
      level.error = error;
    } else {
      std::string text;
      if (!engine::Resources::ReadBytes(folder + "/" + level.name + ".taps", text, &error)) {
        level.error = "no solution beside it: " + error;
      } else if (!ParseTaps(text, level.taps, &error)) {
        level.error = level.name + ".taps: " + error;
      }
    }
    levels.push_back(std::move(level));
  }
  std::stable_sort(levels.begin(), levels.end(), [](const ShippedLevel& a, const ShippedLevel& b) {
    return a.map != b.map ? a.map < b.map : a.name < b.name;
  });
  return levels;
}

}  // namespace content
