#include "game/economy/GameConfigController.h"

#include <algorithm>


namespace game {

void GameConfigController::BuildLevelIndex(int totalLevels) {
  levelIndex.clear();
  for (int level = 1; level <= totalLevels; ++level) levelIndex.push_back(level);
}

int GameConfigController::GetLevelIndexAfterSwap(int map) const {
  if (levelIndex.empty()) return 0;
  const int position = std::max(std::min(TotalLevel(), map), 1);
  return levelIndex[static_cast<std::size_t>(position - 1)];
}

std::vector<int> GameConfigController::DefaultArtMaps() {
  std::vector<int> maps;
  for (int level = 10; level <= 200; level += 10) maps.push_back(level);
  return maps;
}

}  // namespace game
