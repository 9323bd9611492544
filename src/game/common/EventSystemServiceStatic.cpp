#include "game/common/EventSystemServiceStatic.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/util/Assert.h"
#include "engine/util/Log.h"
#include "game/common/EventBatchStatic.h"

namespace game {
namespace {

// A list, once made for a name, stays even when it becomes empty; map nodes never move, so a
// dispatch can keep a reference to its list while listeners register for other events.
using EventLists = std::map<std::string, std::vector<EventBatchStatic>, std::less<>>;

EventLists& EventBatchStaticDict() {
  static EventLists dict;
  return dict;
}

// The name of a listener's owner, for messages.
std::string OwnerName(const engine::Handle<engine::Object>& owner) {
  if (const auto* c = dynamic_cast<const engine::Component*>(owner.Get())) return c->name();
  if (const auto* go = dynamic_cast<const engine::GameObject*>(owner.Get())) return go->name();
  return "?";
}

std::string DescribeArguments(const std::vector<std::any>& args) {
  std::string out = "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) out += ", ";
    out += EventDelegate::ReadableTypeName(args[i].type());
  }
  return out + ")";
}

}  // namespace

void EventSystemServiceStatic::AddListener(engine::Object* obj, std::string_view eventName, EventDelegate action) {
  PD_ASSERT(obj != nullptr);
  EventBatchStatic batch(std::move(action), obj);
  auto& dict = EventBatchStaticDict();
  auto it = dict.find(eventName);
  if (it == dict.end()) {
    it = dict.emplace(std::string(eventName), std::vector<EventBatchStatic>{}).first;
  } else if (std::find(it->second.begin(), it->second.end(), batch) != it->second.end()) {
    engine::Log::Error("Duplicate Add found event name " + std::string(eventName));
    return;
  }
  it->second.push_back(std::move(batch));
}

void EventSystemServiceStatic::RemoveListener(engine::Object* obj, std::string_view eventName,
                                              const EventDelegate& action) {
  auto& dict = EventBatchStaticDict();
  const auto it = dict.find(eventName);
  if (it == dict.end()) return;
  auto& list = it->second;
  const EventBatchStatic probe(action, obj);
  const auto found = std::find(list.begin(), list.end(), probe);
  if (found != list.end()) list.erase(found);
}

void EventSystemServiceStatic::DispatchAll(std::string_view eventName, std::vector<std::any> args) {
  auto& dict = EventBatchStaticDict();
  const auto it = dict.find(eventName);
  if (it == dict.end()) return;
  const std::vector<EventBatchStatic>& list = it->second;
  for (std::size_t i = list.size(); i-- > 0;) {
    // A listener may have removed more than its own registration.
    if (i >= list.size()) continue;
    // A copy: the list may grow, and move, while the method runs.
    const EventDelegate action = list[i]._delegate;
    if (!action) continue;
    // A mismatch calls nothing, so list[i] is still the registration that was tried.
    if (action.Invoke(args) == EventDelegate::CallResult::ArgumentsMismatch) {
      engine::Log::Error("[" + std::string(LogTag) + "] " + std::string(eventName) + ": the listener of '" +
                         OwnerName(list[i].target) + "' takes " +
                         std::to_string(action.ParameterCount()) + " argument(s) " + action.Signature() +
                         " but was given " + std::to_string(args.size()) + " " + DescribeArguments(args) +
                         "; skipped");
    }
  }
}

std::size_t EventSystemServiceStatic::ListenerCount(std::string_view eventName) {
  const auto& dict = EventBatchStaticDict();
  const auto it = dict.find(eventName);
  return it == dict.end() ? 0 : it->second.size();
}

}  // namespace game
