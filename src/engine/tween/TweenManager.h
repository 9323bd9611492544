#pragma once
#include <cstddef>
#include <memory>
#include <string_view>

namespace engine {

class Object;
class TweenCore;

// Owns every running tween and delayed call; the frame loop advances them once per frame. Tweens
// nested in a sequence are the sequence's, not the manager's.
class TweenManager {
 public:
  // Moves scaled tweens by the frame's scaled time and unscaled ones by its real time. Tweens made
  // during the update start on the next one.
  static void Update(float scaledDelta, float unscaledDelta);
  static size_t ActiveCount();
  // Kills the tweens whose target is `target`; returns how many.
  static int Kill(Object* target, bool complete = false);
  static int KillById(std::string_view id, bool complete = false);
  static void KillAll(bool complete = false);
  // Forgets every tween without callbacks: a clean slate for the next test or scene.
  static void Reset();

  // Engine side: a new tween joins the next update.
  static void Add(std::shared_ptr<TweenCore> tween);
};

}  // namespace engine
