/*
 * Builds tweens from a getter, a setter, an end value and a duration. The plain factories go
 * straight to Make, which checks the duration and starts a Tweener; the transform ones go through
 * OnTransform, which wraps the access in a handle and sets the target. Nothing is read from the
 * object at this point: the Tweener calls the getter in its Startup.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/util/Assert.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

template <class T>
Tween Make(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  // With a duration of 0 the Tweener skips its division by the duration and renders the end value
  // directly.
  if (duration < 0) {
    Log::Warning("Tween: a duration cannot be negative; the tween ends at once");
    duration = 0;
  }
  return Tween::Start(std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, duration));
}

// Every access goes through the handle, so nothing reads a transform that has been destroyed.
template <class T>
Tween OnTransform(Transform* transform, T end, float duration, T (*get)(const Transform&),
                  void (*set)(Transform&, T)) {
  // The transform must exist when the tween is made; it may be destroyed afterwards, when the
  // getter yields T{} and the setter does nothing.
  PD_ASSERT(transform != nullptr);
  Handle<Transform> handle(transform);
  Tween tween = Make<T>(
      [handle, get] { return handle ? get(*handle) : T{}; },
      [handle, set](T value) {
        if (handle) set(*handle, value);
      },
      end, duration);
  return tween.SetTarget(transform);
}

}  // namespace

Tween Tweens::DoMove(Transform* transform, Vec3 to, float duration) {
  // T is spelled out because a lambda converts to the function pointer parameters only when T need
  // not be deduced from them.
  return OnTransform<Vec3>(
      transform, to, duration, [](const Transform& t) { return t.position(); },
      [](Transform& t, Vec3 p) { t.SetPosition(p); });
}

Tween Tweens::DoMoveX(Transform* transform, float to, float duration) {
  // One axis only, so a tween on the other axis can run at the same time.
  return OnTransform<float>(
      transform, to, duration, [](const Transform& t) { return t.position().x; },
      [](Transform& t, float x) {
        // The position is read afresh for each write and only x replaced. If a DoMoveY has just
        // set y to 5, writing x = 3 gives (3, 5) and keeps the other tween's progress.
        Vec3 p = t.position();
        p.x = x;
        t.SetPosition(p);
      });
}

Tween Tweens::DoMoveY(Transform* transform, float to, float duration) {
  return OnTransform<float>(
      transform, to, duration, [](const Transform& t) { return t.position().y; },
      [](Transform& t, float y) {
        // The mirror of DoMoveX: x and z are written back as they were just read.
        Vec3 p = t.position();
        p.y = y;
        t.SetPosition(p);
      });
}

Tween Tweens::DoLocalMove(Transform* transform, Vec3 to, float duration) {
  return OnTransform<Vec3>(
      transform, to, duration, [](const Transform& t) { return t.localPosition(); },
      [](Transform& t, Vec3 p) { t.SetLocalPosition(p); });
}

Tween Tweens::DoScale(Transform* transform, Vec3 to, float duration) {
  return OnTransform<Vec3>(
      transform, to, duration, [](const Transform& t) { return t.localScale(); },
      [](Transform& t, Vec3 s) { t.SetLocalScale(s); });
}

// All three axes get the same end value, z included, but each starts from its own current scale.
Tween Tweens::DoScale(Transform* transform, float to, float duration) { return DoScale(transform, Vec3{to, to, to}, duration); }

Tween Tweens::DoRotate(Transform* transform, float degrees, float duration) {
  // Degrees are blended as a plain number, with no search for the shorter way round: from a
  // reading of 350 to an end of 10 the change is -340, so it turns back almost a full circle.
  return OnTransform<float>(
      transform, degrees, duration, [](const Transform& t) { return t.rotation(); },
      [](Transform& t, float d) { t.SetRotation(d); });
}

Tween Tweens::DoLocalRotate(Transform* transform, float degrees, float duration) {
  return OnTransform<float>(
      transform, degrees, duration, [](const Transform& t) { return t.localRotation(); },
      [](Transform& t, float d) { t.SetLocalRotation(d); });
}

Tween Tweens::DoFade(std::function<float()> getter, std::function<void(float)> setter, float endAlpha, float duration,
                     Object* target) {
  // The getter and setter are used as given, without the handle check that OnTransform adds, so
  // what they capture must stay valid while the tween can call them.
  return Make<float>(std::move(getter), std::move(setter), endAlpha, duration).SetTarget(target);
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  // No target is set here; a caller that wants TweenManager::Kill to find the tween by object has
  // to set one.
  return Make<float>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<int()> getter, std::function<void(int)> setter, int end, float duration) {
  // The blend runs in float, which holds whole numbers exactly up to 16,777,216. Rounding goes to
  // the nearest, halves away from zero: 2.4 gives 2, 2.5 gives 3 and -2.5 gives -3.
  return Make<float>([getter = std::move(getter)] { return static_cast<float>(getter()); },
                     [setter = std::move(setter)](float v) { setter(static_cast<int>(std::lround(v))); },
                     static_cast<float>(end), duration);
}

Tween Tweens::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration) {
  return Make<Vec2>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration) {
  return Make<Vec3>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
  // An interval then the callback, which leaves OnComplete free for the caller.
  return Sequence().AppendInterval(delay).AppendCallback(std::move(callback)).SetUpdate(unscaled);
}

// The return type needs its namespace, since inside Tweens the bare name Sequence means this
// function.
engine::Sequence Tweens::Sequence() { return engine::Sequence::Start(); }

}  // namespace engine
