/*
 * Builds and walks the tree of scene objects. Parents own their children and objects own their
 * components, while roots are handed to SceneManager. Create links an object into the tree before
 * Lifecycle activates it, and Instantiate puts Create and the builder's code inside one Lifecycle
 * batch. Activity is worked out by walking up the parents, so a change in an ancestor needs no
 * flag updated below it.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/util/Assert.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Children go first so that no child outlives the parent pointer it holds.
  children_.clear();
  components_.clear();
}

void GameObject::SetLayer(int layer) {
  PD_ASSERT(layer >= 0 && layer < 32);
  layer_ = layer;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = go;
  // The transform must be the first component, because transform() casts the front one without
  // checking its type.
  go->components_.push_back(std::move(transform));
  if (parent) {
    go->parent_ = parent;
    go->scene_ = parent->scene_;
    parent->children_.push_back(std::move(owned));
  } else {
    SceneManager::AddRoot(std::move(owned), SceneManager::GetActiveScene());
  }
  Lifecycle::ActivateTree(*go);
  return go;
}

GameObject* GameObject::Instantiate(std::string name, const std::function<void(GameObject&)>& build,
                                    GameObject* parent) {
  Lifecycle::BeginBatch();
  GameObject* go = Create(std::move(name), parent);
  // A raw pointer would dangle if build or EndBatch destroyed the object, so the handle is asked
  // again at the end.
  const Handle<GameObject> handle(go);
  build(*go);
  Lifecycle::EndBatch();
  return handle.Get();
}

Transform* GameObject::transform() const { return static_cast<Transform*>(components_.front().get()); }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* go = this; go; go = go->parent_) {
    if (!go->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Compared before and after because the object's own flag may not decide. Under an inactive
  // parent both values are false, so the flag is stored and Lifecycle is not called.
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  const bool isActive = activeInHierarchy();
  if (wasActive == isActive) return;
  if (isActive) {
    Lifecycle::ActivateTree(*this);
  } else {
    Lifecycle::DeactivateTree(*this);
  }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  // Runs after the object pointer and the list are set, so the hook can already reach its object
  // and sibling components.
  c->OnAttach();
  if (activeInHierarchy()) Lifecycle::EnableComponent(*c);
  return c;
}

GameObject* GameObject::Find(const std::string& name) {
  GameObject* found = nullptr;
  SceneManager::VisitObjects(
      [&](GameObject& go) {
        if (go.name_ == name) {
          found = &go;
          return false;
        }
        return true;
      },
      false);
  return found;
}

// False means the visitor asked to stop, and it is passed up to end the whole walk. A skipped
// inactive object returns true, leaving out its subtree while its siblings are still visited.
bool GameObject::Visit(const std::function<bool(GameObject&)>& visit, bool includeInactive) {
  if (!includeInactive && !activeSelf_) return true;
  if (!visit(*this)) return false;
  // Index loop: a visitor may add children while we walk.
  for (size_t i = 0; i < children_.size(); ++i) {
    if (!children_[i]->Visit(visit, includeInactive)) return false;
  }
  return true;
}

}  // namespace engine
