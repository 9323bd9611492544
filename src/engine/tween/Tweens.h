#pragma once
#include <functional>

#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Transform;

// Makes tweens. Transform tweens take the transform as their target, so TweenManager::Kill(transform)
// stops them and they die quietly when it is destroyed. Each starts on the next manager update and
// reads its start value then, after its delay. Tweens ease OutQuad unless told otherwise.
class Tweens {
 public:
  static Tween DoMove(Transform* transform, Vec3 to, float duration);
  static Tween DoMoveX(Transform* transform, float to, float duration);
  static Tween DoMoveY(Transform* transform, float to, float duration);
  static Tween DoLocalMove(Transform* transform, Vec3 to, float duration);
  static Tween DoScale(Transform* transform, Vec3 to, float duration);
  static Tween DoScale(Transform* transform, float to, float duration);
  // World rotation in degrees, taken literally: 0 to 720 spins twice.
  static Tween DoRotate(Transform* transform, float degrees, float duration);
  static Tween DoLocalRotate(Transform* transform, float degrees, float duration);
  // Alpha through the owner's getter and setter; `target` is what the alpha belongs to.
  static Tween DoFade(std::function<float()> getter, std::function<void(float)> setter, float endAlpha,
                      float duration, Object* target);

  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  // Steps through whole numbers, rounding the eased value.
  static Tween To(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
  static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
  static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);

  // Calls `callback` once `delay` seconds from the next update (real seconds when `unscaled`).
  static Tween DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);
  static engine::Sequence Sequence();
};

}  // namespace engine
