#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"

// How a component lives, and the order of one frame.
//
// A component's life:
//   created      AddComponent, or a template instantiated with GameObject::Instantiate (which adds and
//                configures every component before any hook runs).
//   Awake        once, the first time its object is active in the hierarchy (at once when it already
//                is); runs even when the component itself is disabled.
//   OnEnable     after Awake, and whenever the component or its object becomes enabled and active.
//   Start        once, before the component's first FixedUpdate or Update, if it is enabled and active.
//   Update, FixedUpdate, LateUpdate
//                each frame (fixed: each fixed step) while enabled and active, after Start.
//   OnDisable    whenever it stops being enabled and active, and before OnDestroy.
//   OnDestroy    once, when the object or the component is destroyed, if Awake ran.
// Deactivating an object stops every routine its components own; disabling a single component does
// not. Destroy is deferred to the end of the frame; DestroyImmediate acts at once. Handles to a
// destroyed object read as absent.
//
// The frame (FrameLoop::RunFrame), in this order:
//   1. input          the platform fills the input state for this frame
//   2. time           scaled and unscaled clocks move on (Time::BeginFrame)
//   3. fixed steps    for every fixed step due: pending Starts, FixedUpdate, the physics step and its
//                     contact callbacks, then routines waiting for the fixed step
//   4. update         pending Starts, then Update
//   5. routines       routines waiting for the next frame, seconds, real seconds or a condition
//   6. tweens         tweens and delayed calls, scaled and unscaled
//   7. late update    LateUpdate
//   8. render         the frame is drawn
//   9. end of frame   routines waiting for the end of the frame
//  10. destroys       deferred destroys, then a pending scene load
namespace engine {

class Collider2D;
class Component;
class GameObject;
struct Collision2D;

enum class FramePhase { Input, Time, FixedSteps, Update, Routines, Tweens, LateUpdate, Render, EndOfFrame, Destroys };

// The engine's side of the hooks: who gets called, when, and in which order.
class Lifecycle {
 public:
  // Awake and OnEnable for every component of the subtree that is now active.
  static void ActivateTree(GameObject& root);
  // OnDisable and routine stops for every component of the subtree that was active.
  static void DeactivateTree(GameObject& root);
  static void EnableComponent(Component& c);
  static void DisableComponent(Component& c);

  // While a batch is open, Awake and OnEnable wait; closing the last batch runs them in order.
  static void BeginBatch();
  static void EndBatch();

  static void RunPendingStarts();
  static void RunFixedUpdate();
  static void RunUpdate();
  static void RunLateUpdate();
  static void SendApplicationPause(bool paused);
  static void SendApplicationQuit();
  // Contact messages for the components of `target` that are enabled on an active object that is not
  // being destroyed. Physics calls these after its step, never from inside the solver.
  static void SendTriggerEnter2D(GameObject& target, Collider2D* other);
  static void SendTriggerStay2D(GameObject& target, Collider2D* other);
  static void SendTriggerExit2D(GameObject& target, Collider2D* other);
  static void SendCollisionEnter2D(GameObject& target, const Collision2D& collision);

  // Destroys a whole subtree now: OnDisable, OnDestroy, routine stops, then the memory.
  static void DestroyObjectNow(GameObject& object);
  static void DestroyComponentNow(Component& component);

  static void Reset();

 private:
  static void AwakeAndEnable(Component& c);
  static void CollectActive(std::vector<Handle<Component>>& out);
  // One per-frame hook for every started, enabled component of an active object, in scene order.
  static void RunEach(void (Component::*hook)());
  template <class Call>
  static void SendToObject(GameObject& target, const Call& call);
};

}  // namespace engine
