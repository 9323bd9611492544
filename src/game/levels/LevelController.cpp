/*
 * Builds the table of classic levels from scene names and description files, and turns the saved
 * counters into the map and sub-level to play. CountTotalLevel fills the table, and
 * UpdateTotalLevel derives from it the length that drives progression, so the count has to come
 * first. StartLevel then reads the save, settles the map and loads it, while PrepareNextLevel
 * moves the counters on. The chosen map is kept both in currentMapIndex and in the save's
 * lastLoopMapAsInt, which lets a later start resume it.
 */
#include "game/levels/LevelController.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/platform/Resources.h"
#include "engine/util/Assert.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/common/GameConstant.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/SaveController.h"
#include "game/services/AdHelper.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/TopCanvas.h"
#include "game/common/EventSystemServiceStatic.h"

namespace game {

// "Level 12-2" gives 12: the text between the last space and the next dash. The parse must use up
// that whole text, so "Level 3a-1" is refused, as are an empty number and one too large for an
// int.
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

// Names without "Level" are ordinary scenes and are passed over silently; a warning is kept for
// level names that cannot be placed. Appends without looking for duplicates.
void LevelController::AddLevelName(std::map<int, std::vector<std::string>>& maps, const std::string& name) {
  if (name.find("Level") == std::string::npos) return;
  const std::optional<int> map = MapNumberOf(name);
  if (!map) {
    engine::Log::Warning(std::string(LogPrefix) + "level name without a map number: " + name);
    return;
  }
  maps[*map].push_back(name);
}

// With `resources` null only names are gathered and no file is read, which is what CheckNewLevel
// uses.
void LevelController::CollectLevelNames(std::map<int, std::vector<std::string>>& maps,
                                        std::map<std::string, std::string>* resources) {
  for (const std::string& scene : engine::SceneManager::BuildList()) {
    AddLevelName(maps, std::filesystem::path(scene).stem().string());
  }
  std::string error;
  for (const std::string& file : engine::Resources::ListFolder(ClassicFolder, &error)) {
    const std::filesystem::path path(file);
    // Solutions and notes may lie beside the descriptions; only description files count.
    if (path.extension() != ".txt" && path.extension() != ".bytes") continue;
    const std::string name = path.stem().string();
    if (!resources) {
      AddLevelName(maps, name);
      continue;
    }
    std::string bytes;
    std::string reason;
    // An unreadable file is skipped before its name is added, so it does not list a level whose
    // description is absent.
    if (!engine::Resources::ReadBytes(std::string(ClassicFolder) + "/" + file, bytes, &reason)) {
      engine::Log::Error(std::string(LogPrefix) + reason);
      continue;
    }
    AddLevelName(maps, name);
    (*resources)[name] = std::move(bytes);
  }
  // Sub-level numbers are positions in this text order: "Level 4-1" comes before "Level 4-2".
  for (auto& [map, names] : maps) std::sort(names.begin(), names.end());
}

// The map table is emptied first because AddLevelName appends; a second count would otherwise list
// each name twice and double the sub-level totals.
void LevelController::CountTotalLevel(bool) {
  _totalLevelsByMode.clear();
  classicLevelDict.clear();
  CollectLevelNames(classicLevelDict, &levelFromResourceFolderDict);
  SortMaps();
}

void LevelController::AddLevelDescription(const std::string& name, std::string bytes) {
  // A name already listed keeps its one place in its map; only its description is replaced.
  const std::optional<int> map = MapNumberOf(name);
  const auto listed = map ? classicLevelDict.find(*map) : classicLevelDict.end();
  if (listed == classicLevelDict.end() || std::find(listed->second.begin(), listed->second.end(), name) == listed->second.end()) {
    AddLevelName(classicLevelDict, name);
  }
  // Stored even for a name without a map number; it joins no map but can still be loaded by name.
  levelFromResourceFolderDict[name] = std::move(bytes);
  SortMaps();
}

// Returns the live list, the config's own when there is one, so a change through the reference
// changes the config.
std::vector<int>& LevelController::AdjustedLevelList() {
  GameConfigController* config = GameConfigController::Instance();
  return config ? config->levelIndex : ownLevelIndex;
}

// Only the instance in charge registers as the level table, not a duplicate.
void LevelController::OnAttach() {
  Singleton<LevelController>::OnAttach();
  if (Instance() == this) ClassicLevelTable::Register(this, this);
}

// Needs the counted tables. Without a config, three counted maps give the list 1, 2, 3 and a
// totalLevel of 3.
void LevelController::UpdateTotalLevel() {
  if (GameConfigController* config = GameConfigController::Instance()) {
    config->OnTotalLevelChange();
    totalLevel = config->TotalLevel();
    return;
  }
  ownLevelIndex.clear();
  for (int map = 1; map <= GetTotalLevel(GameMode::Classic); ++map) ownLevelIndex.push_back(map);
  totalLevel = static_cast<int>(ownLevelIndex.size());
}

// The total counts maps, not names: three maps of two sub-levels each give 3.
void LevelController::SortMaps() {
  for (auto& [map, names] : classicLevelDict) std::sort(names.begin(), names.end());
  _totalLevelsByMode[GameMode::Classic] = static_cast<int>(classicLevelDict.size());
}

// SortMaps fills only the classic entry; a mode without an entry counts as 0.
int LevelController::GetTotalLevel(GameMode mode) const {
  const auto it = _totalLevelsByMode.find(mode);
  return it == _totalLevelsByMode.end() ? 0 : it->second;
}

// A result of 0 also means the map is unknown, which StartLevel relies on to reject a saved map.
int LevelController::GetTotalSubLevel(int level) const {
  const auto it = classicLevelDict.find(level);
  return it == classicLevelDict.end() ? 0 : static_cast<int>(it->second.size());
}

// Sub-levels count from 1, so sub-level 2 reads index 1. The empty name returned for a miss makes
// LoadCurrentScene log an error and load nothing.
std::string LevelController::GetCurrentLevelName() const {
  const auto it = classicLevelDict.find(currentMapIndex);
  if (it == classicLevelDict.end()) return {};
  if (currentSubLevel < 1 || currentSubLevel > static_cast<int>(it->second.size())) return {};
  return it->second[static_cast<size_t>(currentSubLevel - 1)];
}

bool LevelController::LoadCurrentScene(const std::string& sceneName) {
  if (sceneName.empty()) {
    engine::Log::Error(std::string(LogPrefix) + "no level for map " + std::to_string(currentMapIndex) + ", sub-level " +
                       std::to_string(currentSubLevel));
    return false;
  }
  const auto it = levelFromResourceFolderDict.find(sceneName);
  if (it != levelFromResourceFolderDict.end()) {
    // Set before the scene loads, because the description scene builds from it on starting. A
    // description takes precedence over a scene of the same name.
    currentLevelDesignFromResource = it->second;
    return engine::SceneManager::LoadScene(DescriptionSceneName);
  }
  return engine::SceneManager::LoadScene(sceneName);
}

// The pointer leads into the live save data: writes through it change the record at once but reach
// the disk only with a Save.
LevelSaveData* LevelController::LevelSave() {
  SaveController* save = SaveController::Instance();
  if (!save) {
    engine::Log::Error(std::string(LogPrefix) + "no SaveController: the level counters cannot be read");
    return nullptr;
  }
  SaveData& data = save->GetSaveData();
  PD_ASSERT(data.levelSaveData.has_value());
  return &*data.levelSaveData;
}

void LevelController::StartLevel() {
  LevelSaveData* levelSave = LevelSave();
  if (!levelSave) return;
  if (gameMode == GameMode::Hard) {
    currentLevel = levelSave->highestLevelHardMode;
  } else if (gameMode == GameMode::Art) {
    currentLevel = levelSave->highestLevelArtMode;
  } else if (gameMode == GameMode::Classic) {
    // Without the loading screen's count (a tool or a test) the list is the unadjusted one.
    if (AdjustedLevelList().empty() && GetTotalLevel(GameMode::Classic) > 0) UpdateTotalLevel();
    totalLevel = static_cast<int>(AdjustedLevelList().size());
    currentLevel = levelSave->highestLevel;
    // A saved map this build does not have would leave nothing to play, at every start.
    if (levelSave->lastLoopMapAsInt != 0 && GetTotalSubLevel(levelSave->lastLoopMapAsInt) == 0) {
      engine::Log::Warning(std::string(LogPrefix) + "The saved map " + std::to_string(levelSave->lastLoopMapAsInt) +
                           " (lastLoopMapAsInt) is not one of the " + std::to_string(GetTotalLevel(GameMode::Classic)) +
                           " maps; the map is chosen again");
      levelSave->lastLoopMapAsInt = 0;
    }
    // Maps an update added after the player went past the old end come first, those at or below the
    // player's level too: the map drawn before the update is dropped and the first unplayed one chosen.
    if (levelSave->lastTotalMap < totalLevel && levelSave->highestLevel > levelSave->lastTotalMap) {
      // With 50 maps grown to 60 and highestLevel 55, the drawn map is dropped; highestMap,
      // waiting at 51, then makes map 51 next.
      levelSave->lastLoopMapAsInt = 0;
    }
    // Updated only after the comparison above, which needs the old total to notice added maps.
    levelSave->lastTotalMap = totalLevel;
    // No null check is needed: LevelSave has already found the controller.
    SaveController::Instance()->Save();
    // A map chosen earlier is kept, so starting again resumes it instead of drawing another.
    if (levelSave->lastLoopMapAsInt != 0) {
      currentMapIndex = levelSave->lastLoopMapAsInt;
    } else {
      UpdateCurrentMap();
    }
  }
  const std::string levelName = gameMode == GameMode::Classic ? GetCurrentLevelName() : std::string();
  AnalyticsManager::LogLevelStart(currentLevel, gameMode, levelName, currentSubLevel);
  LoadCurrentScene();
}

// In a map of two sub-levels, the first win moves from 1 to 2 and returns; the second goes back to
// 1 and raises the mode's level counter. Only the record in memory changes, so the caller has to
// save. currentLevel follows at the next StartLevel.
void LevelController::PrepareNextLevel() {
  ++currentSubLevel;
  if (currentSubLevel <= GetTotalSubLevel(currentMapIndex)) return;
  currentSubLevel = 1;
  LevelSaveData* levelSave = LevelSave();
  if (!levelSave) return;
  if (gameMode == GameMode::Hard) {
    ++levelSave->highestLevelHardMode;
    levelSave->unlockedLastHardLevel = false;
  } else if (gameMode == GameMode::Art) {
    ++levelSave->highestLevelArtMode;
    levelSave->unlockedLastArtLevel = false;
  } else if (gameMode == GameMode::Classic) {
    // Taken before the increments: with 50 maps, winning level 50 still lifts highestMap to 51,
    // and later wins leave it there.
    const int oldHighestMap = levelSave->highestMap;
    ++levelSave->highestLevel;
    // Past the end highestMap stops, so maps added by a later update are still played in order.
    if (!(levelSave->highestLevel > totalLevel && oldHighestMap > totalLevel)) ++levelSave->highestMap;
    UpdateCurrentMap();
  }
}

int LevelController::GetMapLevel() {
  const LevelSaveData* levelSave = LevelSave();
  if (!levelSave) return currentMapIndex;
  // highestMap is the first map not yet played. It keeps pace with the level number until the player
  // passes the last map, then waits there, so maps added later are played in order before any draw.
  const int firstUnplayed = std::min(levelSave->highestMap, levelSave->highestLevel);
  // With 50 maps, a highestMap of 51 and a highestLevel of 55 give 51, which is past the end, so a
  // map is drawn.
  if (firstUnplayed <= totalLevel) return firstUnplayed;
  return GetRandomMapIndex();
}

int LevelController::GetRandomMapIndex() {
  if (randomedLevelIndex.empty()) {
    const GameConfigController* config = GameConfigController::Instance();
    const int from = std::max(1, config ? config->randomLevelFrom : DefaultRandomLevelFrom);
    // With 50 maps and a start of 10 the pool is 10 to 48. With 11 maps the range 10 to 9 is empty
    // and the fallback below takes over.
    for (int map = from; map <= totalLevel - 2; ++map) randomedLevelIndex.push_back(map);
    if (randomedLevelIndex.empty()) {
      // A configuration fault; replaying every map keeps the game playable.
      engine::Log::Error(std::string(LogPrefix) + "no maps from randomLevelFrom " + std::to_string(from) +
                         " to " + std::to_string(totalLevel - 2) + "; drawing from every map");
      for (int map = 1; map <= totalLevel; ++map) randomedLevelIndex.push_back(map);
    }
    // Reached only when totalLevel is below 1; 0 then stands for no map.
    if (randomedLevelIndex.empty()) return 0;
  }
  const int index = engine::Random::Range(0, static_cast<int>(randomedLevelIndex.size()));
  const int map = randomedLevelIndex[static_cast<size_t>(index)];
  // Taking the drawn map out prevents repeats until the pool is empty and refilled.
  randomedLevelIndex.erase(randomedLevelIndex.begin() + index);
  return map;
}

// Recording the choice lets StartLevel return to it; a 0 there means the map must be chosen again.
void LevelController::UpdateCurrentMap() {
  currentMapIndex = GetMapLevel();
  if (LevelSaveData* levelSave = LevelSave()) levelSave->lastLoopMapAsInt = currentMapIndex;
}

// The callback may run after this call returns, so it holds a handle and does nothing once the
// controller is gone. The level name is worked out inside it, from the counters as they stand
// then.
void LevelController::LoadCurrentScene() {
  AdHelper::ShowBanner();
  engine::Handle<LevelController> self(this);
  auto onCovered = [self]() {
    if (!self) return;
    if (self->gameMode == GameMode::Classic) {
      self->currentMapString = self->GetCurrentLevelName();
      self->LoadCurrentScene(self->currentMapString);
    }
    self->OnLoadScene();
  };
  // The screen cover hides the scene change; without the top canvas the scene changes at once.
  if (TopCanvas* top = TopCanvas::Instance()) {
    top->ActiveOverlay(true, false, onCovered);
  } else {
    onCovered();
  }
}

void LevelController::OnLoadScene() {
  EventSystemServiceStatic::DispatchAll(GameConstant::BatchEventName::OnLoadLevel);
}

// Works on a local table, leaving the game's own untouched, and stops at the first map number that
// is absent.
void LevelController::CheckNewLevel() const {
  std::map<int, std::vector<std::string>> maps;
  CollectLevelNames(maps, nullptr);
  for (int map = 1;; ++map) {
    const auto it = maps.find(map);
    if (it == maps.end()) {
      engine::Log::Info("End level " + std::to_string(map - 1));
      break;
    }
    std::string listed;
    for (const std::string& name : it->second) listed += (listed.empty() ? "" : ", ") + name;
    for (int subLevel = 1; subLevel <= 2; ++subLevel) {
      const std::string expected = "Level " + std::to_string(map) + "-" + std::to_string(subLevel);
      engine::Log::Info(expected + ": " + listed);
      const size_t at = static_cast<size_t>(subLevel - 1);
      // The name must also sit at its own position: "Level 3-2" has to be the second entry of map
      // 3.
      if (at >= it->second.size() || it->second[at] != expected) {
        engine::Log::Error("Wrong name " + std::to_string(map) + "-" + std::to_string(subLevel));
      }
    }
  }
  engine::Log::Info("Okay");
}

}  // namespace game
