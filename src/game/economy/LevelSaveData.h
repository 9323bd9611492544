#pragma once

namespace game {

// Level progress per mode. The plain constructor leaves the counters that CheckData raises at 0;
// only highestMap starts at 1 here.
struct LevelSaveData {
  // No player wins this many levels, yet counting on from here cannot overflow; a stored counter above
  // it was not earned and is brought down to it on load.
  static constexpr int MaxLevel = 1'000'000;

  int highestLevel = 0;
  int highestMap = 1;
  int lastTotalMap = 0;
  int lastLoopMapAsInt = 0;
  int highestLevelArtMode = 0;
  int highestLevelHardMode = 0;
  bool unlockedLastArtLevel = false;
  bool unlockedLastHardLevel = false;

  // What a new record starts with: every "level to play next" at 1.
  static LevelSaveData New() {
    LevelSaveData data;
    data.highestLevel = 1;
    data.highestLevelArtMode = 1;
    data.highestLevelHardMode = 1;
    return data;
  }

  bool operator==(const LevelSaveData&) const = default;
};

}  // namespace game
