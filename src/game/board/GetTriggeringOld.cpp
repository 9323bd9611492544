/*
 * Keeps a duplicate-free list of tagged objects in step with trigger callbacks. Enter events, and
 * stay events when enabled, go through one filter in Add; exit events take objects out again.
 */
#include "game/board/GetTriggeringOld.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/util/Log.h"

namespace game {
namespace {

bool Contains(const std::vector<engine::Handle<engine::GameObject>>& list, const engine::GameObject* object) {
  return std::find(list.begin(), list.end(), object) != list.end();
}

}  // namespace

void GetTriggeringOld::Add(engine::Collider2D* other) {
  engine::GameObject* object = other->gameObject();
  // Stay events repeat for the same contact, so the duplicate test keeps the list at one entry per
  // object.
  if (!object->CompareTag(compareTag) || Contains(ignoreObjects, object) || Contains(stayingCollider, object)) return;
  stayingCollider.emplace_back(object);
}

void GetTriggeringOld::OnTriggerEnter2D(engine::Collider2D* other) { Add(other); }

void GetTriggeringOld::OnTriggerStay2D(engine::Collider2D* other) {
  if (checkStayWhenStart) Add(other);
}

void GetTriggeringOld::OnTriggerExit2D(engine::Collider2D* other) {
  if (!other) {
    // The collider is gone; whatever died with it leaves the list.
    std::erase_if(stayingCollider, [](const auto& h) { return !h; });
    return;
  }
  engine::GameObject* object = other->gameObject();
  // An empty tag is reported but does not stop the exit; the comparison below still runs.
  if (object->tag().empty() || compareTag.empty()) {
    engine::Log::Error("Empty tag " + object->name() + "_" + object->tag() + "_" + compareTag);
  }
  if (object->CompareTag(compareTag)) std::erase(stayingCollider, engine::Handle<engine::GameObject>(object));
}

}  // namespace game
