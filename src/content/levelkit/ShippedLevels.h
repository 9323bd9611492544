#pragma once
#include <string>
#include <vector>

#include "content/TapScript.h"

namespace content {

// A level that ships with the game and the solution that ships beside it.
struct ShippedLevel {
  std::string name;  // "Level 3-2"
  int map = 0;
  std::string bytes;
  std::vector<Tap> taps;
  std::string error;  // why the level or its solution could not be read
};

// The shipped descriptions of LevelTextDesign/Classic in play order (by map, then by name), each with
// the taps of "<name>.taps" beside it.
std::vector<ShippedLevel> LoadShippedLevels();

}  // namespace content
