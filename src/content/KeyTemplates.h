#pragma once
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace content {

// The key of a locked hole in its bubble; fits engine::Prefab.
engine::GameObject* BuildKey(engine::GameObject* parent);
// The padlock drawn over a locked hole, inside the hole's lock object; a key's lock is gold.
void AddPadlock(engine::GameObject& lockObject, engine::Color body);
void AddPadlock(engine::GameObject& lockObject);
// The board's one unlock effect, moved to each hole that opens; fits engine::Prefab.
engine::GameObject* BuildUnlockHoleEffect(engine::GameObject* parent);

// The values the templates set, named after the fields they go into.
struct KeyTemplateValues {
  static constexpr float colliderRadius = 0.45f;
  static constexpr float bubbleScale = 0.95f;
  static constexpr float flySpeed = 8;
  static constexpr engine::Color bubbleColor{0.62f, 0.82f, 1, 0.45f};
  static constexpr engine::Color bubbleRimColor{1, 1, 1, 0.7f};
  static constexpr engine::Color keyColor{1, 0.8f, 0.25f, 1};
  static constexpr engine::Color bowHoleColor{0.8f, 0.9f, 1, 1};
  static constexpr engine::Color lockBodyColor{0.93f, 0.72f, 0.2f, 1};
  static constexpr engine::Color lockShackleColor{0.7f, 0.72f, 0.76f, 1};
  static constexpr engine::Color keyholeColor{0.25f, 0.16f, 0.08f, 1};
};

}  // namespace content
