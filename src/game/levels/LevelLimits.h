#pragma once
#include <cstddef>

namespace game {

// What a level description may hold. Each limit leaves the shipped levels far inside it (they are at
// most 1 KB on disk and 9 KB of text, nest 5 levels deep and hold at most 21 plates on 9 layers, 20
// nails and 14 holes, all within 3.2 x 4.7 of the table's centre, plates 1.4 to 10.7 long) while a
// hostile or broken file is refused before it can exhaust memory, time or the physics engine.
struct LevelLimits {
  // On disk (gzip, or plain JSON for the tools) and once inflated: a gzip bomb stops at the second.
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
  static constexpr std::size_t kMaxTextBytes = std::size_t{2} << 20;

  // Checked while parsing, so a hostile text never nests or grows deep inside the parser. Objects
  // stay small because each key is looked up among the keys before it.
  static constexpr int kMaxDepth = 16;
  static constexpr std::size_t kMaxArrayEntries = 256;
  static constexpr std::size_t kMaxObjectKeys = 64;

  static constexpr std::size_t kMaxPlates = 100;
  static constexpr std::size_t kMaxNails = 100;
  static constexpr std::size_t kMaxHoles = 100;  // in each of the hole lists
  static constexpr std::size_t kMaxFrozenIce = 50;
  static constexpr std::size_t kMaxAddOnsPerPlate = 8;
  static constexpr int kLayerCount = 10;

  // The board's table; every placement lies on it, give or take the margin, which leaves room for a
  // key or a saw's end hanging over the rim.
  static constexpr float kTableWidth = 8;
  static constexpr float kTableHeight = 11;
  static constexpr float kTableMargin = 1;
  static constexpr float kMaxTableOffset = 100;

  // A plate's drawn size times its scale, on each axis; far below or above this the physics outline
  // degenerates or the physics engine gives up.
  static constexpr float kMinPlateSize = 0.1f;
  static constexpr float kMaxPlateSize = 20;
  static constexpr float kMaxScale = 10;

  // A timed level's limit in whole seconds; an hour is far beyond any board's slowest fair play.
  static constexpr int kMaxTimeLimitSeconds = 3600;
};

}  // namespace game
