#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;

// Reuses scene objects made from named templates. The pool belongs to the scene: pooled objects stay
// where they are in the hierarchy, and one destroyed with its scene (or by hand) is simply forgotten.
class ObjectPool {
 public:
  using Factory = std::function<GameObject*(GameObject* parent)>;

  // Registering a name again replaces its factory; objects made by the old one stay pooled.
  void Register(const std::string& name, Factory factory);
  bool IsRegistered(const std::string& name) const;

  // An inactive pooled object reactivated (so OnEnable runs again), or a new one; placed under
  // `parent` at the world `position`. Null, with an error logged, for an unknown name.
  GameObject* Spawn(const std::string& name, GameObject* parent, Vec3 position);
  // Deactivates a spawned object and keeps it for the next Spawn. False, with a warning, for an
  // object this pool did not spawn or already holds.
  bool Despawn(GameObject* object);
  // Makes objects up front, parked inactive, so the first spawns cost nothing.
  void Prewarm(const std::string& name, int count, GameObject* parent = nullptr);

  // Living objects only.
  size_t InactiveCount(const std::string& name) const;
  size_t ActiveCount(const std::string& name) const;

 private:
  struct Entry {
    Factory factory;
    std::vector<Handle<GameObject>> inactive;
  };
  struct Spawned {
    std::string name;
    Handle<GameObject> object;
  };

  GameObject* Make(const std::string& name, Entry& entry, GameObject* parent);

  std::map<std::string, Entry> entries_;
  // The objects out on loan, by instance id; dead ones are skipped and pruned as found.
  std::unordered_map<uint64_t, Spawned> spawned_;
};

}  // namespace engine
