/*
 * Sets up the tables that physics and drawing share for the board: layer names, the collision
 * matrix, the sorting order and the wood look per plate layer. Plate names come from GameConstant
 * in both the physics and the sorting list, which keeps the two in step.
 */
#include "game/common/BoardLayers.h"

#include <algorithm>

#include "engine/physics/PhysicsLayers.h"
#include "engine/util/Assert.h"
#include "game/common/GameConstant.h"

namespace game {

using engine::PhysicsLayers;

void BoardLayers::InstallPhysicsLayers() {
  PhysicsLayers::SetLayerName(Table, "Table");
  PhysicsLayers::SetLayerName(NailHole, "NailHole");
  for (int k = 1; k <= GameConstant::PlateLayerCount; ++k) {
    PhysicsLayers::SetLayerName(PlateLayer(k), GameConstant::GetLayer(k).sortingLayer);
  }
  PhysicsLayers::SetLayerName(Nail, "Nail");
  PhysicsLayers::SetLayerName(Obstacle, GameConstant::ObstacleLayerName);
  PhysicsLayers::SetLayerName(UI, "UI");

  for (int a = PlateLayer1; a <= PlateLayer10; ++a) {
    // The flag means ignore, so only a == b gets false and collides: layer 3 meets 3 but passes
    // through 4.
    for (int b = PlateLayer1; b <= PlateLayer10; ++b) PhysicsLayers::IgnoreLayerCollision(a, b, a != b);
    PhysicsLayers::IgnoreLayerCollision(a, Nail, false);
    PhysicsLayers::IgnoreLayerCollision(a, Obstacle, false);
    PhysicsLayers::IgnoreLayerCollision(a, Default, false);
    PhysicsLayers::IgnoreLayerCollision(a, Table, true);
    PhysicsLayers::IgnoreLayerCollision(a, NailHole, true);
  }
  // Runs over every physics layer, UI itself included.
  for (int b = 0; b < PhysicsLayers::Count; ++b) PhysicsLayers::IgnoreLayerCollision(UI, b, true);
  PhysicsLayers::IgnoreLayerCollision(Nail, Nail, true);
  PhysicsLayers::IgnoreLayerCollision(Nail, NailHole, true);
  PhysicsLayers::IgnoreLayerCollision(Nail, Table, true);
}

std::vector<std::string> BoardLayers::SortingLayers() {
  std::vector<std::string> names{"Default", "Table", "NailHole"};
  // Position in the list is the drawing order, so layerDatas must run from the backmost plate
  // layer to the front.
  for (const LayerData& layer : GameConstant::layerDatas()) names.push_back(layer.sortingLayer);
  names.push_back("Nail");
  names.push_back("UI");
  return names;
}

engine::WoodLook BoardLayers::PlateWood(int k) {
  PD_ASSERT(k >= 1 && k <= GameConstant::PlateLayerCount);
  const float depth = static_cast<float>(k);
  // Layer 1 gives 0.7, 0.068 and 0.038. Layer 10 would reach 1.015 in the first value, so it is
  // capped at 1, with 0.23 and 0.11 after it.
  return {std::min(0.7f + 0.035f * (depth - 1), 1.0f), 0.05f + 0.018f * depth, 0.03f + 0.008f * depth};
}

}  // namespace game
