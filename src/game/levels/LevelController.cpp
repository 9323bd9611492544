#include "game/levels/LevelController.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/platform/Resources.h"
#include "engine/util/Log.h"

namespace game {

std::optional<int> LevelController::MapNumberOf(const std::string& name) {
  if (name.find("Level") == std::string::npos) return std::nullopt;
  const size_t space = name.rfind(' ');
  if (space == std::string::npos) return std::nullopt;
  const size_t dash = name.find('-', space + 1);
  if (dash == std::string::npos) return std::nullopt;
  int value = 0;
  const char* first = name.data() + space + 1;
  const char* last = name.data() + dash;
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

void LevelController::CountTotalLevel(bool) {
  _totalLevelsByMode.clear();
  classicLevelDict.clear();
  auto addName = [this](const std::string& name) {
    if (name.find("Level") == std::string::npos) return;
    const std::optional<int> map = MapNumberOf(name);
    if (!map) {
      engine::Log::Warning("[LevelController] level name without a map number: " + name);
      return;
    }
    classicLevelDict[*map].push_back(name);
  };
  for (const std::string& scene : engine::SceneManager::BuildList()) addName(std::filesystem::path(scene).stem().string());

  std::string error;
  for (const std::string& file : engine::Resources::ListFolder(ClassicFolder, &error)) {
    const std::filesystem::path path(file);
    // Solutions and notes may lie beside the descriptions; only description files count.
    if (path.extension() != ".txt" && path.extension() != ".bytes") continue;
    std::string bytes;
    std::string reason;
    if (!engine::Resources::ReadBytes(std::string(ClassicFolder) + "/" + file, bytes, &reason)) {
      engine::Log::Error("[LevelController] " + reason);
      continue;
    }
    const std::string name = path.stem().string();
    addName(name);
    levelFromResourceFolderDict[name] = std::move(bytes);
  }
  SortMaps();
}

void LevelController::AddLevelDescription(const std::string& name, std::string bytes) {
  if (name.find("Level") != std::string::npos) {
    if (const std::optional<int> map = MapNumberOf(name)) {
      classicLevelDict[*map].push_back(name);
    } else {
      engine::Log::Warning("[LevelController] level name without a map number: " + name);
    }
  }
  levelFromResourceFolderDict[name] = std::move(bytes);
  SortMaps();
}

void LevelController::SortMaps() {
  for (auto& [map, names] : classicLevelDict) std::sort(names.begin(), names.end());
  _totalLevelsByMode[GameMode::Classic] = static_cast<int>(classicLevelDict.size());
}

int LevelController::GetTotalLevel(GameMode mode) const {
  const auto it = _totalLevelsByMode.find(mode);
  return it == _totalLevelsByMode.end() ? 0 : it->second;
}

int LevelController::GetTotalSubLevel(int level) const {
  const auto it = classicLevelDict.find(level);
  return it == classicLevelDict.end() ? 0 : static_cast<int>(it->second.size());
}

std::string LevelController::GetCurrentLevelName() const {
  const auto it = classicLevelDict.find(currentMapIndex);
  if (it == classicLevelDict.end()) return {};
  if (currentSubLevel < 1 || currentSubLevel > static_cast<int>(it->second.size())) return {};
  return it->second[static_cast<size_t>(currentSubLevel - 1)];
}

bool LevelController::LoadCurrentScene(const std::string& sceneName) {
  const auto it = levelFromResourceFolderDict.find(sceneName);
  if (it != levelFromResourceFolderDict.end()) {
    currentLevelDesignFromResource = it->second;
    return engine::SceneManager::LoadScene(DescriptionSceneName);
  }
  return engine::SceneManager::LoadScene(sceneName);
}

}  // namespace game
