#pragma once
#include <functional>

namespace engine {

class GameObject;

// A template as the scene builder sets it on a component: called, it makes a fresh, fully configured
// object under `parent` (every component set up before any Awake) and returns it.
using Prefab = std::function<GameObject*(GameObject* parent)>;

}  // namespace engine
