/*
 * Keeps the live tweens in one shared State and advances, kills, counts or drops them on request.
 * While Update walks the main list its updating flag is set: Add then diverts new tweens to a
 * second list, and Sweep does nothing, so indices in the main list stay valid. Killing marks a
 * tween rather than erasing it; Sweep erases it later. Once the walk is over, Update clears the
 * flag, sweeps and appends the second list.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/tween/TweenCore.h"
#include "engine/util/Assert.h"

namespace engine {
namespace {

struct State {
  std::vector<std::shared_ptr<TweenCore>> tweens;
  std::vector<std::shared_ptr<TweenCore>> added;  // made during an update
  bool updating = false;
};

State& S() {
  static State state;
  return state;
}

// A nested tween does not count as running here, so Sweep lets go of it once a sequence has it.
bool Running(const TweenCore& tween) { return !tween.killed && !tween.nested; }

void Sweep() {
  State& s = S();
  if (s.updating) return;
  std::erase_if(s.tweens, [](const auto& t) { return !Running(*t); });
}

int KillWhere(const std::function<bool(const TweenCore&)>& match, bool complete) {
  State& s = S();
  int count = 0;
  // Indexed and held: kill callbacks may make new tweens or kill others.
  for (auto* list : {&s.tweens, &s.added}) {
    // Taken before the loop, so tweens that a callback adds to the list being walked are not
    // killed by the same call.
    const size_t size = list->size();
    for (size_t i = 0; i < size; ++i) {
      std::shared_ptr<TweenCore> tween = (*list)[i];
      if (!Running(*tween) || !match(*tween)) continue;
      tween->Kill(complete);
      ++count;
    }
  }
  Sweep();
  return count;
}

}  // namespace

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
  State& s = S();
  (s.updating ? s.added : s.tweens).push_back(std::move(tween));
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  State& s = S();
  PD_ASSERT(!s.updating);
  s.updating = true;
  for (size_t i = 0; i < s.tweens.size(); ++i) {
    std::shared_ptr<TweenCore> tween = s.tweens[i];
    if (!Running(*tween)) continue;
    tween->Advance(tween->unscaled ? unscaledDelta : scaledDelta);
  }
  // The flag must fall before Sweep, which returns at once while it is set.
  s.updating = false;
  Sweep();
  for (auto& tween : s.added) s.tweens.push_back(std::move(tween));
  s.added.clear();
}

size_t TweenManager::ActiveCount() {
  const State& s = S();
  const auto running = [](const auto& t) { return Running(*t); };
  return static_cast<size_t>(std::count_if(s.tweens.begin(), s.tweens.end(), running) +
                             std::count_if(s.added.begin(), s.added.end(), running));
}

int TweenManager::Kill(Object* target, bool complete) {
  // A null must not reach the match below, where it would equal the handle of a target that no
  // longer exists.
  if (!target) return 0;
  return KillWhere([target](const TweenCore& t) { return t.hasTarget && t.target.Get() == target; }, complete);
}

int TweenManager::KillById(std::string_view id, bool complete) {
  // Tweens without an id never match, so an empty id kills nothing.
  return KillWhere([id](const TweenCore& t) { return !t.id.empty() && t.id == id; }, complete);
}

void TweenManager::KillAll(bool complete) {
  KillWhere([](const TweenCore&) { return true; }, complete);
}

void TweenManager::Reset() {
  State& s = S();
  PD_ASSERT(!s.updating);
  for (auto* list : {&s.tweens, &s.added}) {
    for (auto& tween : *list) tween->Drop();
    list->clear();
  }
}

}  // namespace engine
