#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineOwner.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class Routine;

// A behaviour attached to a scene object. The hooks run in the order that engine/core/Lifecycle.h
// documents; a component overrides only the ones it needs.
class Component : public Object, public RoutineOwner {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;

  // Disabled components get no per-frame calls; their routines keep running, as engines do.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Runs `routine` up to its first wait and keeps it going across frames while this object stays
  // active; returns 0 (and logs) on an inactive object, or when the routine ended without waiting.
  RoutineId StartCoroutine(Routine routine);
  // Stops a routine this component started; ids of other components' routines are ignored.
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

 protected:
  Component() = default;

  // Right after the component joins its object, before Awake, even while a scene builder's batch
  // holds Awake back: a one-instance manager registers here so the builder's own code can reach it.
  virtual void OnAttach() {}
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Lifecycle;

  bool CanRunRoutines() const override;
  std::string RoutineOwnerName() const override;
  std::weak_ptr<const void> RoutineOwnerLife() const override { return LifeToken(); }

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable is owed
  bool destroyMarked_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
