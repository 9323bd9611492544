#pragma once
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace content {

// A bomb carried by a plate: the holder a level description is read into, with its editing look and
// the playable bomb inside. Fits engine::Prefab.
engine::GameObject* BuildBombMarker(engine::GameObject* parent);

// The bomb the bomb booster drops: no carrier, it falls onto the board and goes off on the first plate
// it touches. Fits engine::Prefab.
engine::GameObject* BuildFreeBomb(engine::GameObject* parent);

// The values the template sets, named after the fields they go into.
struct BombTemplateValues {
  static constexpr float selectionBoxSize = 0.8f;
  static constexpr float colliderRadius = 0.32f;
  static constexpr float bodyScale = 0.62f;
  static constexpr float patchScale = 0.86f;
  static constexpr engine::Color bodyColor{0.14f, 0.14f, 0.17f, 1};
  static constexpr engine::Color capColor{0.35f, 0.35f, 0.4f, 1};
  static constexpr engine::Color fuseColor{0.55f, 0.4f, 0.22f, 1};
  static constexpr engine::Color shineColor{1, 1, 1, 0.45f};
  static constexpr engine::Color designColor{0.75f, 0.15f, 0.1f, 0.6f};
  static constexpr engine::Color flashColor{1, 0.95f, 0.75f, 0};
  static constexpr int burstCount = 30;
  static constexpr float freeBombGravityScale = 1;
  static constexpr const char* freeBombSortingLayer = "Nail";
};

}  // namespace content
