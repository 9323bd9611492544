/*
 * Runs component hooks in order and keeps that order sound while the hooks themselves change the
 * scene. Passes over several components first copy them into a list of handles, then read each
 * handle again before its call, because a hook may create, disable or destroy objects. Activation
 * goes through EnableComponent, directly or by way of an open batch, to AwakeAndEnable, which also
 * queues the Start that RunPendingStarts delivers later. The state flags change before their hooks
 * run, so a nested call can't run one twice. Destruction marks the subtree as dying, runs hooks,
 * expires handles and frees memory last.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
namespace {

struct LifecycleState {
  int batchDepth = 0;
  // May hold a component twice; the flags checked in AwakeAndEnable turn the second entry into a
  // no-op.
  std::vector<Handle<Component>> batched;
  // Awoken components whose Start is still due, in the order they woke.
  std::vector<Handle<Component>> pendingStart;
};

LifecycleState& S() {
  static LifecycleState state;
  return state;
}

// Components of the subtree that were active before the root lost its active state.
void CollectWasActive(GameObject& go, bool isRoot, std::vector<Handle<Component>>& out) {
  // Uses activeSelf, not activeInHierarchy, which is already false for the whole subtree once the
  // root is off. With children A on and B off, A's components are collected and B's branch is
  // skipped.
  if (!isRoot && !go.activeSelf()) return;
  for (const auto& c : go.components()) out.emplace_back(c.get());
  for (size_t i = 0; i < go.children().size(); ++i) CollectWasActive(*go.children()[i], false, out);
}

void CollectAll(GameObject& go, std::vector<Handle<Component>>& components, std::vector<Handle<GameObject>>& objects) {
  objects.emplace_back(&go);
  for (const auto& c : go.components()) components.emplace_back(c.get());
  for (const auto& child : go.children()) CollectAll(*child, components, objects);
}

}  // namespace

// Start is queued before Awake runs, so components that Awake adds line up behind this one. Awake
// may also destroy, disable or deactivate its own component, hence the fresh checks before
// OnEnable.
void Lifecycle::AwakeAndEnable(Component& c) {
  const Handle<Component> h(&c);
  if (!c.awoken_) {
    c.awoken_ = true;
    S().pendingStart.push_back(h);
    c.Awake();
  }
  if (h && c.enabled_ && !c.enableCalled_ && c.gameObject_->activeInHierarchy()) {
    c.enableCalled_ = true;
    c.OnEnable();
  }
}

// Ignores objects that are inactive or being destroyed, so an OnDisable or OnDestroy hook can't
// wake anything in a dying subtree.
void Lifecycle::EnableComponent(Component& c) {
  if (!c.gameObject_->activeInHierarchy() || c.gameObject_->dying_) return;
  if (S().batchDepth > 0) {
    S().batched.emplace_back(&c);
    return;
  }
  AwakeAndEnable(c);
}

// OnDisable answers an earlier OnEnable; a component that never got one is left alone. Routines
// keep running here, unlike in DeactivateTree.
void Lifecycle::DisableComponent(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  c.OnDisable();
}

void Lifecycle::ActivateTree(GameObject& root) {
  std::vector<Handle<Component>> list;
  root.Visit(
      [&](GameObject& go) {
        for (const auto& c : go.components()) list.emplace_back(c.get());
        return true;
      },
      false);
  for (const auto& h : list) {
    if (Component* c = h.Get()) EnableComponent(*c);
  }
}

void Lifecycle::DeactivateTree(GameObject& root) {
  std::vector<Handle<Component>> list;
  CollectWasActive(root, true, list);
  for (const auto& h : list) {
    Component* c = h.Get();
    if (!c) continue;
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      c->OnDisable();
    }
    // Reads the handle again because OnDisable may have destroyed the component. Components that
    // were already disabled get here too, so their routines also stop.
    RoutineScheduler::StopAll(h.Get());
  }
}

void Lifecycle::BeginBatch() { ++S().batchDepth; }

// The depth is back at zero before the list runs, so components added by these hooks wake at once
// instead of joining the batch. Objects deactivated since they were queued are passed over.
void Lifecycle::EndBatch() {
  if (--S().batchDepth > 0) return;
  S().batchDepth = 0;
  auto list = std::move(S().batched);
  S().batched.clear();
  for (const auto& h : list) {
    Component* c = h.Get();
    if (c && c->gameObject_->activeInHierarchy()) AwakeAndEnable(*c);
  }
}

// Works on the moved-out list, so a Start queued by a running Start waits for the next call.
// Disabled components go back to the front to keep their turn: with A disabled and B's Start
// adding an active C, the queue ends as A, C.
void Lifecycle::RunPendingStarts() {
  auto list = std::move(S().pendingStart);
  S().pendingStart.clear();
  std::vector<Handle<Component>> waiting;
  for (const auto& h : list) {
    Component* c = h.Get();
    if (!c || c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      waiting.push_back(h);
      continue;
    }
    c->started_ = true;
    c->Start();
  }
  auto& pending = S().pendingStart;
  pending.insert(pending.begin(), waiting.begin(), waiting.end());
}

void Lifecycle::CollectActive(std::vector<Handle<Component>>& out) {
  SceneManager::VisitObjects(
      [&](GameObject& go) {
        for (const auto& c : go.components()) out.emplace_back(c.get());
        return true;
      },
      false);
}

// Components created by a hook are missing from the list and wait for the next pass; ones disabled
// or destroyed by an earlier hook are skipped.
void Lifecycle::RunEach(void (Component::*hook)()) {
  std::vector<Handle<Component>> list;
  CollectActive(list);
  for (const auto& h : list) {
    Component* c = h.Get();
    if (c && c->started_ && c->isActiveAndEnabled()) (c->*hook)();
  }
}

void Lifecycle::RunFixedUpdate() { RunEach(&Component::FixedUpdate); }
void Lifecycle::RunUpdate() { RunEach(&Component::Update); }
void Lifecycle::RunLateUpdate() { RunEach(&Component::LateUpdate); }

void Lifecycle::SendApplicationPause(bool paused) {
  std::vector<Handle<Component>> list;
  CollectActive(list);
  for (const auto& h : list) {
    if (Component* c = h.Get(); c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
  }
}

// Unlike the pause message, this one also reaches disabled components, as long as their object is
// active.
void Lifecycle::SendApplicationQuit() {
  std::vector<Handle<Component>> list;
  CollectActive(list);
  for (const auto& h : list) {
    if (Component* c = h.Get()) c->OnApplicationQuit();
  }
}

// Tests enableCalled_, so contacts arrive only between a component's OnEnable and its OnDisable.
template <class Call>
void Lifecycle::SendToObject(GameObject& target, const Call& call) {
  if (target.dying_ || !target.activeInHierarchy()) return;
  std::vector<Handle<Component>> list;
  for (const auto& c : target.components()) list.emplace_back(c.get());
  // A receiver may destroy this object or its siblings; every call re-checks its handle.
  for (const auto& h : list) {
    Component* c = h.Get();
    if (c && c->enableCalled_ && !c->gameObject_->dying_) call(*c);
  }
}

void Lifecycle::SendTriggerEnter2D(GameObject& target, Collider2D* other) {
  SendToObject(target, [other](Component& c) { c.OnTriggerEnter2D(other); });
}
void Lifecycle::SendTriggerStay2D(GameObject& target, Collider2D* other) {
  SendToObject(target, [other](Component& c) { c.OnTriggerStay2D(other); });
}
void Lifecycle::SendTriggerExit2D(GameObject& target, Collider2D* other) {
  SendToObject(target, [other](Component& c) { c.OnTriggerExit2D(other); });
}
void Lifecycle::SendCollisionEnter2D(GameObject& target, const Collision2D& collision) {
  SendToObject(target, [&collision](Component& c) { c.OnCollisionEnter2D(collision); });
}

// The dying flags go up before any hook, so a nested destroy inside the subtree returns at once.
// Each OnDisable runs before the first OnDestroy, and components that never woke get neither.
void Lifecycle::DestroyObjectNow(GameObject& object) {
  if (object.dying_) return;
  std::vector<Handle<Component>> components;
  std::vector<Handle<GameObject>> objects;
  CollectAll(object, components, objects);
  for (const auto& go : objects) go->dying_ = true;
  const Handle<GameObject> self(&object);
  if (object.activeInHierarchy()) DeactivateTree(object);
  for (const auto& h : components) {
    Component* c = h.Get();
    if (!c) continue;
    RoutineScheduler::StopAll(c);
    if (c->awoken_ && !c->destroyMarked_) {
      c->destroyMarked_ = true;
      c->OnDestroy();
    }
  }
  // A hook may have destroyed an ancestor and this object with it; then nothing is left to detach.
  if (!self) return;
  // Every token expires before any memory is freed, so destructors see the whole subtree as absent
  // through handles.
  for (const auto& h : components) {
    if (Component* c = h.Get()) c->EndLife();
  }
  for (const auto& h : objects) {
    if (GameObject* go = h.Get()) go->EndLife();
  }
  SceneManager::Detach(object).reset();
}

// Leaves components of a dying object to DestroyObjectNow. The list is searched only after the
// hooks, since they may have added or removed components.
void Lifecycle::DestroyComponentNow(Component& component) {
  GameObject* go = component.gameObject_;
  if (go->dying_) return;
  const Handle<Component> self(&component);
  DisableComponent(component);
  RoutineScheduler::StopAll(&component);
  if (component.awoken_ && !component.destroyMarked_) {
    component.destroyMarked_ = true;
    component.OnDestroy();
  }
  if (!self) return;
  component.EndLife();
  auto& list = go->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &component) {
      list.erase(it);
      break;
    }
  }
}

// Forgets open batches and queued Starts without running any hook.
void Lifecycle::Reset() { S() = LifecycleState{}; }

}  // namespace engine
