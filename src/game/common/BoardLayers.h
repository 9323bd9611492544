#pragma once
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"

namespace game {

// The board's layers: physics layers by number and which of them collide, the drawing order of the
// sorting layers, and how the wood of each plate layer looks. Plate layer k's name, "PlateLayerK", is
// both its physics layer and its sorting layer.
struct BoardLayers {
  static constexpr int Default = 0;
  static constexpr int Table = 1;
  static constexpr int NailHole = 2;
  static constexpr int PlateLayer1 = 3;
  static constexpr int PlateLayer10 = 12;
  static constexpr int Nail = 13;
  static constexpr int Obstacle = 14;
  static constexpr int UI = 15;

  // Plate layer k (1 to 10) as a physics layer number.
  static constexpr int PlateLayer(int k) { return PlateLayer1 + k - 1; }
  static constexpr bool IsPlateLayer(int layer) { return layer >= PlateLayer1 && layer <= PlateLayer10; }

  // Names the physics layers and sets the board's matrix:
  //  - a plate layer collides with itself (plates stacked on one layer rest on each other) and passes
  //    through every other plate layer;
  //  - plates collide with nails (that is how they hang), obstacles and Default objects;
  //    frozen ice is a trigger on Obstacle, so a plate of any layer that runs into it knocks it and
  //    passes;
  //  - Table (the board behind the plates) and NailHole (holes punched in it) touch no plate: they are
  //    found by queries, and a plate must not rest on the board it covers;
  //  - UI touches nothing; nails do not touch nails, holes or the table;
  //  - all other pairs keep colliding.
  // Physics2D::Reset forgets both, so whoever resets the physics installs them again.
  static void InstallPhysicsLayers();

  // Back to front: "Default", "Table", "NailHole" (a resting saw), "PlateLayer1" to "PlateLayer10", "Nail", "UI".
  static std::vector<std::string> SortingLayers();

  // Plate layer k (1 to 10): higher layers read lighter and stand further off the table, so their
  // shadows fall longer and softer.
  static engine::WoodLook PlateWood(int k);
};

}  // namespace game
