#pragma once
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {
class GameObject;
class PolygonCollider2D;
class SortingGroup;
class SpriteRenderer;
}  // namespace engine

namespace game {
class Plate;
}

namespace content {

// The board's templates. Each call makes a fresh object under `parent` with every component set
// up before any of them wakes; each fits engine::Prefab.
engine::GameObject* BuildPlate(engine::GameObject* parent);

// What every kind of plate's object carries besides its plate component: the sliced wood sprite, the
// sorting group, the collider, body, outline optimiser, hit sound and the hidden error copy.
struct PlateParts {
  engine::SpriteRenderer* renderer = nullptr;
  engine::SortingGroup* group = nullptr;
  engine::PolygonCollider2D* collider = nullptr;
  engine::SpriteRenderer* errorRenderer = nullptr;
};
PlateParts AddPlateParts(engine::GameObject& go);
// Hands the parts to the plate component added after them, on the first plate layer.
void WirePlate(game::Plate& plate, const PlateParts& parts);
engine::GameObject* BuildNail(engine::GameObject* parent);
engine::GameObject* BuildHole(engine::GameObject* parent);
engine::GameObject* BuildHoleThrought(engine::GameObject* parent);
engine::GameObject* BuildHoleMask(engine::GameObject* parent);
engine::GameObject* BuildLockedHole(engine::GameObject* parent);

// The values the templates set, named after the fields they go into.
struct BoardTemplateValues {
  // A nail at this scale needs a hole of radius 0.5; a description reads its nails at scale 1.
  static constexpr float nailLocalScale = 1.0f;
  static constexpr float holeRadius = 0.5f;
  // The screw head against the nail's own size.
  static constexpr float screwHeadScale = 1.1f;
  // Screw heads and hole recesses draw as the circle that fits this sprite.
  static constexpr const char* roundSprite = "Skins/Skin_1/Circle";
  // Before the nail's scale; a little under the hole's radius so the plate has play around it.
  static constexpr float nailColliderRadius = 0.44f;
  static engine::LayerMask nailLayerMask();

  // What covers a hole's centre: plates and nails.
  static constexpr float holeSensorRadius = 0.1f;
  static engine::LayerMask holeSensorLayerMask();

  // Before the mask's scale (twice the hole's radius): a nail in the hole.
  static constexpr float holeMaskSensorRadius = 0.2f;
  static engine::LayerMask holeMaskSensorLayerMask();

  static constexpr int plateLayer = 1;
  static constexpr float errorSpriteAlpha = 0.6f;
};

// The closed extra hole: a steel padlock, and its badge, a plus in a green disc with a light rim, on
// the hole's rim.
struct LockedHoleTemplateValues {
  static constexpr engine::Color padlockColor{0.5f, 0.56f, 0.64f, 1};
  static constexpr engine::Vec2 badgeAt{0.3f, 0.3f};
  static constexpr float badgeRadius = 0.17f;
  static constexpr float badgeRim = 0.035f;
  // The cross sprite is three units across.
  static constexpr float plusScale = 0.075f;
  static constexpr engine::Color badgeColor{0.18f, 0.52f, 0.22f, 1};
  static constexpr engine::Color badgeRimColor{1.0f, 0.97f, 0.9f, 1};
  static constexpr engine::Color plusColor{1, 1, 1, 1};
};

}  // namespace content
