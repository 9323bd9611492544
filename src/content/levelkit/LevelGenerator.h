#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/TapScript.h"
#include "game/levels/LevelToolData.h"

namespace content {

// What makes a level hard, measured on the level itself.
struct LevelMetrics {
  int plates = 0;
  int layers = 0;
  int nails = 0;
  int holes = 0;      // every hole a nail can go to, free or covered
  int freeHoles = 0;  // free at the start
  int solutionLength = 0;  // moves of the shortest win the search found
  bool shortest = false;  // that win is a shortest one
  int fewestMoves = 0;  // no win is shorter: every nail through a plate moves at least once
  size_t statesSearched = 0;
  size_t deadEnds = 0;  // states reached along the way from which no win can be reached
  bool exhaustive = false;  // every reachable state was seen, so the figures are exact
};

// The obstacles a level maker may place; each is placed once, where it takes part in the win.
enum class ObstacleKind { Saw, Key, Ice, Bomb, Fan };
// "saw,key" and the like; false with the reason for a name it does not know.
bool ParseObstacleKinds(const std::string& text, std::vector<ObstacleKind>& out, std::string* error);

struct GeneratorOptions {
  uint64_t seed = 1;
  // 1 (two plates on one layer) to 80 (more than twenty plates on ten layers).
  int difficulty = 1;
  int attempts = 40;  // layouts tried before giving up
  std::vector<ObstacleKind> obstacles;
  // When set, every layout tried is written there ("attempt N.bytes") with why it was turned down.
  std::string dumpFolder;
};

struct GeneratedLevel {
  game::LevelToolData level;
  std::vector<Tap> taps;  // the win, as played in the real game
  LevelMetrics metrics;
  int attempt = 0;
};

// Makes a level of the asked difficulty: plates laid out as a mirror-symmetric picture on a lattice
// over the table, nails at the plates' ends (shared where plates of different layers meet), a few
// holes, then searched and played in the real game. Only a level proven beatable is returned.
std::optional<GeneratedLevel> GenerateLevel(const GeneratorOptions& options, std::string* report);

// The figures a level of this difficulty aims at.
struct DifficultyTargets {
  int plates, layers, nails, parkingRows, freeHoles, coveredHoles, minSolution;
};
DifficultyTargets TargetsFor(int difficulty);

// Searches a built level and measures it; false when the model finds no win.
bool MeasureLevel(const std::string& storedBytes, LevelMetrics& metrics, std::string* error);

}  // namespace content
