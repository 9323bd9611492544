#pragma once
#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Fades and gates a whole interface subtree. Nested groups multiply their alpha and combine their
// flags, unless a group ignores the ones above it.
class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  // False: buttons and sliders below ignore the pointer (they still catch it, so nothing under them
  // gets the press).
  bool interactable = true;
  // False: graphics below are invisible to the pointer, which passes through to what lies beneath.
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float GetAlpha() const { return alpha; }
  void SetAlpha(float a) { alpha = a; }

  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // What the enabled groups on the object and above it add up to.
  static State Effective(const GameObject& object);
};

}  // namespace engine
