#pragma once
#include <cstdint>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/common/EventDelegate.h"

namespace game {

// One registration on the event bus: the object that registered and the callable it registered.
class EventBatchStatic {
 public:
  EventBatchStatic(EventDelegate action, engine::Object* owner)
      : target(owner), targetId(owner ? owner->InstanceId() : 0), _delegate(std::move(action)) {}

  // Same owner (by identity, not by value) and equal callables.
  bool operator==(const EventBatchStatic& other) const {
    return targetId == other.targetId && _delegate == other._delegate;
  }

  engine::Handle<engine::Object> target;
  // Owner identity outlives the owner, so a registration left behind by a destroyed listener still
  // compares correctly and never matches a newer object at the same address.
  uint64_t targetId;
  EventDelegate _delegate;
};

}  // namespace game
