#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/GameMode.h"
#include "game/ui/Singleton.h"

namespace game {

// Keeps the current map and sub-level, knows every level of the build (scenes named "Level M-S" and
// the level descriptions of LevelTextDesign/Classic) and loads the scene a level is played in.
class LevelController : public Singleton<LevelController> {
 public:
  static constexpr const char* DescriptionSceneName = "GameSceneLoadFromFile";
  static constexpr const char* ClassicFolder = "LevelTextDesign/Classic";

  GameMode gameMode = GameMode::Classic;
  int currentLevel = 1;
  int currentSubLevel = 1;
  int currentMapIndex = 1;
  std::string currentMapString;
  // The description the description scene builds when it starts (gzip bytes as stored).
  std::optional<std::string> currentLevelDesignFromResource;
  std::map<GameMode, int> _totalLevelsByMode;
  std::map<std::string, std::string> levelFromResourceFolderDict;
  std::map<int, std::vector<std::string>> classicLevelDict;

  int CurrentLevel() const { return currentLevel; }
  int CurrentSubLevel() const { return currentSubLevel; }

  // The map number of a level name: the integer between its last space and the first "-" after it.
  // Absent for a name without "Level" or without such a number.
  static std::optional<int> MapNumberOf(const std::string& name);

  // Fills the tables from the build's scene list and the description resources.
  void CountTotalLevel(bool includeBreak = false);
  // Adds one description under its name, as CountTotalLevel does for each resource it finds.
  void AddLevelDescription(const std::string& name, std::string bytes);
  int GetTotalLevel(GameMode mode) const;
  int GetTotalSubLevel(int level) const;
  int CurrentTotalSubLevel() const { return GetTotalSubLevel(currentMapIndex); }
  bool IsLastSubLevel() const { return currentSubLevel >= GetTotalSubLevel(currentMapIndex); }
  void ResetSubLevel() { currentSubLevel = 1; }
  // "" when the map or the sub-level is not in the tables.
  std::string GetCurrentLevelName() const;
  // A description name goes to the description scene; any other name is loaded as a scene.
  bool LoadCurrentScene(const std::string& sceneName);

 private:
  void SortMaps();
};

}  // namespace game
