#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The saw and the plate it cuts. Each fits engine::Prefab.
engine::GameObject* BuildSaw(engine::GameObject* parent);
// A plate carrying two pieces, the ends of its cut line and the dashed line between them.
engine::GameObject* BuildSlicePlate(engine::GameObject* parent);

// The values the templates set, named after the fields they go into.
struct SawTemplateValues {
  static constexpr const char* bladeSprite = "Skins/Obstacles/SawBlade";
  static constexpr const char* roundSprite = "Skins/Skin_1/Circle";
  static constexpr const char* dashSprite = "Skins/Skin_1/Rect_1x1";
  // The blade's drawn radius: its teeth show round the screw in the hole it rests on.
  static constexpr float bladeRadius = 0.9f;
  // The collider covers the hole it rests on and no other.
  static constexpr float colliderRadius = 0.45f;
  static constexpr float flySpeed = 12;
  static constexpr float sawSpeed = 4;
  static constexpr float idleSpinSpeed = 20;
  static constexpr float sawingSpinSpeed = 900;
  static constexpr float sawVolume = 0.35f;
  static constexpr float cutMaskOffset = 0.1f;
};

}  // namespace content
