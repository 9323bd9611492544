#pragma once
#include <any>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/common/EventDelegate.h"

namespace game {

// The string-keyed event bus over which model changes reach whichever views are alive. Main thread
// only; it lives for the whole process.
//
// A listener registers with its owning component and a delegate bound to one of its own methods,
// and removes the same pair (bound again) when it goes away. A listener destroyed without removing
// itself stays registered but is skipped by dispatches.
class EventSystemServiceStatic {
 public:
  static constexpr std::string_view LogTag = "EventSystemService";

  EventSystemServiceStatic() = delete;

  // An equal registration (same owner, equal delegate) already there is logged and not added again.
  static void AddListener(engine::Object* obj, std::string_view eventName, EventDelegate action);
  // Removes the first equal registration; anything else is silently nothing.
  static void RemoveListener(engine::Object* obj, std::string_view eventName, const EventDelegate& action);
  // Calls the listeners from the most recently added to the first. A listener whose parameters do
  // not fit `args` is logged and skipped. Removing itself during the call does not make the walk
  // skip the next listener; listeners added during the call wait for the next dispatch.
  static void DispatchAll(std::string_view eventName, std::vector<std::any> args = {});

  // Registrations held for the event, including those of destroyed listeners.
  static std::size_t ListenerCount(std::string_view eventName);
};

}  // namespace game
