#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Scene;
class Transform;

// A node of the scene tree: a name, a tag, a physics layer, an active flag, ordered children and
// components. The first component is always its Transform. A parent owns its children; a scene owns
// its root objects.
class GameObject final : public Object {
 public:
  // Created active, as the last child of `parent` or as the last root of the active scene.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // Builds an object the way a template is instantiated: every component added and configured in
  // `build` before any of them gets Awake or OnEnable.
  static GameObject* Instantiate(std::string name, const std::function<void(GameObject&)>& build,
                                 GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  // 0 to 31: a layer is one bit of a physics layer mask.
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroyMarked() const { return destroyMarked_; }

  Transform* transform() const;
  Scene* scene() const { return scene_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth first in sibling order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // The first active object with this name in any loaded scene, or null.
  static GameObject* Find(const std::string& name);
  // Walks the tree depth first in sibling order; stops when `visit` returns false.
  bool Visit(const std::function<bool(GameObject&)>& visit, bool includeInactive);

 private:
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class Lifecycle;
  friend class Object;

  explicit GameObject(std::string name);
  Component* AttachComponent(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyMarked_ = false;
  bool dying_ = false;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  return static_cast<T*>(AttachComponent(std::move(component)));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (const auto& child : children_) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* go = this; go; go = go->parent_) {
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (T* t = go->GetComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace engine
