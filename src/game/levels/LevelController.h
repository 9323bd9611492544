#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/ClassicLevelTable.h"
#include "game/economy/LevelSaveData.h"
#include "game/common/GameMode.h"
#include "game/common/Singleton.h"

namespace game {

// Keeps the current level, map and sub-level, knows every level of the build (scenes named "Level M-S"
// and the level descriptions of LevelTextDesign/Classic), picks the map for each level number, advances
// the counters after a win and loads the scene a level is played in.
class LevelController : public Singleton<LevelController>, public ClassicLevelTable {
 public:
  static constexpr const char* DescriptionSceneName = "GameSceneLoadFromFile";
  static constexpr const char* ClassicFolder = "LevelTextDesign/Classic";
  static constexpr const char* LogPrefix = "[LevelController] ";
  // The built-in randomLevelFrom, for a run without a GameConfigController.
  static constexpr int DefaultRandomLevelFrom = 10;

  GameMode gameMode = GameMode::Classic;
  // Classic levels in the remote-adjusted level list; only this length drives progression.
  int totalLevel = 0;
  // Map numbers still to be drawn after the last map; lives only while the game runs.
  std::vector<int> randomedLevelIndex;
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
  // Adds one description under its name, as CountTotalLevel does for each resource it finds; a name
  // the tables hold already keeps its place and gets the new description.
  void AddLevelDescription(const std::string& name, std::string bytes);
  // Rebuilds the level list 1..maps and sets totalLevel to its length; with a GameConfigController the
  // list is its levelIndex, with the remote adjustment applied again.
  void UpdateTotalLevel();
  int CountedClassicLevels() const override { return GetTotalLevel(GameMode::Classic); }
  void SetTotalLevel(int total) override { totalLevel = total; }
  int GetTotalLevel(GameMode mode) const;
  int GetTotalSubLevel(int level) const;
  int CurrentTotalSubLevel() const { return GetTotalSubLevel(currentMapIndex); }
  bool IsLastSubLevel() const { return currentSubLevel >= GetTotalSubLevel(currentMapIndex); }
  void ResetSubLevel() { currentSubLevel = 1; }

  // Reads the saved counters of the mode, picks the map in classic mode (saving the record) and loads.
  void StartLevel();
  // After a win: the next sub-level of the map, or the first one of the next level's map.
  void PrepareNextLevel();
  int GetMapLevel();
  // Draws without repeats from randomLevelFrom .. totalLevel - 2, refilling the pool when it runs out.
  int GetRandomMapIndex();
  void UpdateCurrentMap();

  // "" when the map or the sub-level is not in the tables.
  std::string GetCurrentLevelName() const;
  // Covers the screen, then in classic mode loads the current level's scene; raises "OnLoadLevel".
  void LoadCurrentScene();
  // A description name goes to the description scene; any other name is loaded as a scene.
  bool LoadCurrentScene(const std::string& sceneName);
  void OnLoadScene();
  void Restart() { LoadCurrentScene(); }

  // Developer check that maps 1, 2, ... each hold "Level M-1" and "Level M-2" in that order.
  void CheckNewLevel() const;

 protected:
  void OnAttach() override;

 private:
  static void CollectLevelNames(std::map<int, std::vector<std::string>>& maps,
                                std::map<std::string, std::string>* resources);
  static void AddLevelName(std::map<int, std::vector<std::string>>& maps, const std::string& name);
  // The save record's level state; null, with an error logged, when there is no save controller.
  static LevelSaveData* LevelSave();
  std::vector<int>& AdjustedLevelList();
  void SortMaps();

  // The adjusted level list of a run without a GameConfigController.
  std::vector<int> ownLevelIndex;
};

}  // namespace game
