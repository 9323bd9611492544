/*
 * Lends out scene objects by template name and takes them back for reuse. Spawn prefers a parked
 * object and calls the factory only when none is usable; Despawn deactivates the object and parks
 * it again. The pool holds handles and owns nothing, so objects destroyed elsewhere drop out as
 * dead handles.
 */
#include "engine/core/ObjectPool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/Assert.h"
#include "engine/util/Log.h"

namespace engine {

void ObjectPool::Register(const std::string& name, Factory factory) {
  PD_ASSERT(factory != nullptr);
  entries_[name].factory = std::move(factory);
}

bool ObjectPool::IsRegistered(const std::string& name) const { return entries_.count(name) != 0; }

GameObject* ObjectPool::Make(const std::string& name, Entry& entry, GameObject* parent) {
  GameObject* object = entry.factory(parent);
  if (!object) Log::Error("ObjectPool: the factory for '" + name + "' made nothing");
  return object;
}

GameObject* ObjectPool::Spawn(const std::string& name, GameObject* parent, Vec3 position) {
  auto found = entries_.find(name);
  if (found == entries_.end()) {
    Log::Error("ObjectPool: nothing is registered as '" + name + "'");
    return nullptr;
  }
  Entry& entry = found->second;
  // Clears loans whose object died without a Despawn, so the table doesn't keep growing.
  std::erase_if(spawned_, [](const auto& loan) { return !loan.second.object; });
  GameObject* object = nullptr;
  // The last one parked goes out first. With A and B parked and B dead, B is dropped and A is
  // returned.
  while (!object && !entry.inactive.empty()) {
    // Destroyed with its scene, or marked for it: forget it.
    GameObject* candidate = entry.inactive.back().Get();
    entry.inactive.pop_back();
    if (candidate && !candidate->IsDestroyMarked()) object = candidate;
  }
  if (object) {
    object->transform()->SetParent(parent ? parent->transform() : nullptr, false);
  } else {
    object = Make(name, entry, parent);
    if (!object) return nullptr;
  }
  // Placed before activation, so the OnEnable of a reused object already sees its new position.
  object->transform()->SetPosition(position);
  object->SetActive(true);
  spawned_[object->InstanceId()] = Spawned{name, object};
  return object;
}

bool ObjectPool::Despawn(GameObject* object) {
  if (!object) return false;
  auto found = spawned_.find(object->InstanceId());
  // Compares the handle as well as the id, so a record whose object has died never matches.
  if (found == spawned_.end() || found->second.object != object) {
    Log::Warning("ObjectPool: '" + object->name() + "' is not out on loan from this pool");
    return false;
  }
  // Copied because erasing the loan destroys the string. The loan goes before SetActive, so an
  // OnDisable that despawns the same object again is refused.
  const std::string name = found->second.name;
  spawned_.erase(found);
  object->SetActive(false);
  entries_[name].inactive.push_back(object);
  return true;
}

// A count of zero or less makes nothing. If the factory returns null the run ends early, and the
// objects made so far stay parked.
void ObjectPool::Prewarm(const std::string& name, int count, GameObject* parent) {
  auto found = entries_.find(name);
  if (found == entries_.end()) {
    Log::Error("ObjectPool: nothing is registered as '" + name + "'");
    return;
  }
  for (int i = 0; i < count; ++i) {
    GameObject* object = Make(name, found->second, parent);
    if (!object) return;
    object->SetActive(false);
    found->second.inactive.push_back(object);
  }
}

size_t ObjectPool::InactiveCount(const std::string& name) const {
  auto found = entries_.find(name);
  if (found == entries_.end()) return 0;
  const auto& list = found->second.inactive;
  // Parked handles that died are removed only when Spawn reaches them, so they have to be filtered
  // out here.
  return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](const Handle<GameObject>& h) { return bool(h); }));
}

size_t ObjectPool::ActiveCount(const std::string& name) const {
  return static_cast<size_t>(std::count_if(spawned_.begin(), spawned_.end(), [&](const auto& entry) {
    return entry.second.name == name && entry.second.object;
  }));
}

}  // namespace engine
