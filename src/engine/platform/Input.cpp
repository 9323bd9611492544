/*
 * Turns queued input events into per-frame state. The Queue methods only append to `pending`;
 * BeginFrame clears the last frame's edges and applies events in order until one would hide an
 * edge, leaving the rest for later frames. The mouse and the first finger share button 0 and the
 * pointer position, and `primaryOwner` says which of them drives both until it lets go.
 * CanApplyThisFrame and Apply test the same conditions and must be changed together. Pause changes
 * bypass this queue and wait in their own list.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <utility>

#include "engine/util/Assert.h"

namespace engine {

void Input::BeginFrame() {
  pressedThisFrame.fill(false);
  releasedThisFrame.fill(false);
  backPressedThisFrame = false;
  // An ended or cancelled touch stays listed for the frame in which it finished and is removed
  // here, before new events can reuse its id.
  std::erase_if(touches, [](const Touch& t) { return !IsActive(t); });
  for (Touch& touch : touches) touch.phase = TouchPhase::Stationary;

  // Stops at the first event that must wait, even if later ones could apply, which keeps the
  // order. Down, up, down queued at once take three frames: pressed, released, pressed again.
  while (!pending.empty() && CanApplyThisFrame(pending.front())) {
    Apply(pending.front());
    pending.pop_front();
  }
}

bool Input::GetMouseButtonDown(int button) const {
  PD_ASSERT(button >= 0 && button < ButtonCount);
  return pressedThisFrame[button];
}

bool Input::GetMouseButton(int button) const {
  PD_ASSERT(button >= 0 && button < ButtonCount);
  return held[button];
}

bool Input::GetMouseButtonUp(int button) const {
  PD_ASSERT(button >= 0 && button < ButtonCount);
  return releasedThisFrame[button];
}

const Touch& Input::GetTouch(int index) const {
  PD_ASSERT(index >= 0 && index < TouchCount());
  return touches[index];
}

void Input::QueueMouseButton(int button, bool down, Vec2 screen) {
  if (button < 0 || button >= ButtonCount) return;
  pending.push_back({down ? EventKind::MouseDown : EventKind::MouseUp, 0, button, screen});
}

void Input::QueueMouseMove(Vec2 screen) { pending.push_back({EventKind::MouseMove, 0, 0, screen}); }

void Input::QueueTouchDown(std::int64_t id, Vec2 screen) {
  pending.push_back({EventKind::TouchDown, id, 0, screen});
}

void Input::QueueTouchMove(std::int64_t id, Vec2 screen) {
  pending.push_back({EventKind::TouchMove, id, 0, screen});
}

void Input::QueueTouchUp(std::int64_t id, Vec2 screen) { pending.push_back({EventKind::TouchUp, id, 0, screen}); }

void Input::QueueCancelTouches() { pending.push_back({EventKind::CancelTouches, 0, 0, {}}); }

void Input::QueueBackKey() { pending.push_back({EventKind::BackKey, 0, 0, {}}); }

// An event that would undo an edge made earlier in this frame waits for the next one, so every press
// and release is visible for at least one frame.
bool Input::CanApplyThisFrame(const Event& event) const {
  const int b = event.button;
  switch (event.kind) {
    case EventKind::MouseDown: {
      // True only when Apply would really press the button. An event Apply will ignore never
      // waits, so it cannot hold up the queue.
      const bool presses = !held[b] && (b != 0 || primaryOwner == PointerOwner::None);
      return !presses || !(pressedThisFrame[b] || releasedThisFrame[b]);
    }
    case EventKind::MouseUp: {
      const bool releases = held[b] && (b != 0 || primaryOwner == PointerOwner::Mouse);
      return !releases || !pressedThisFrame[b];
    }
    case EventKind::MouseMove:
    case EventKind::TouchMove:
      return true;
    case EventKind::TouchDown: {
      // A finished touch with this id is still listed, so the new one waits until BeginFrame has
      // removed it. For an active id, Apply treats the event as a move.
      if (const Touch* touch = FindTouch(event.id)) return IsActive(*touch);
      const bool becomesPrimary = primaryOwner == PointerOwner::None;
      return !becomesPrimary || !(pressedThisFrame[0] || releasedThisFrame[0]);
    }
    case EventKind::TouchUp: {
      const Touch* touch = FindTouch(event.id);
      // A touch that began in this frame must be seen as Began before it can end.
      return touch == nullptr || touch->phase != TouchPhase::Began;
    }
    case EventKind::CancelTouches:
      return std::none_of(touches.begin(), touches.end(),
                          [](const Touch& t) { return t.phase == TouchPhase::Began; });
    case EventKind::BackKey:
      return !backPressedThisFrame;
  }
  return true;
}

void Input::Apply(const Event& event) {
  const int b = event.button;
  switch (event.kind) {
    case EventKind::MouseDown:
      // While a finger owns the pointer, a left press is ignored, and so is its later release.
      // Other buttons still work but do not move the pointer.
      if (held[b] || (b == 0 && primaryOwner != PointerOwner::None)) return;
      if (b == 0) primaryOwner = PointerOwner::Mouse;
      SetButton(b, true, true);
      if (primaryOwner != PointerOwner::Finger) pointerPosition = event.position;
      return;
    case EventKind::MouseUp:
      if (!held[b] || (b == 0 && primaryOwner != PointerOwner::Mouse)) return;
      if (b == 0) primaryOwner = PointerOwner::None;
      SetButton(b, false, true);
      if (primaryOwner != PointerOwner::Finger) pointerPosition = event.position;
      return;
    case EventKind::MouseMove:
      if (primaryOwner != PointerOwner::Finger) pointerPosition = event.position;
      return;
    case EventKind::TouchDown:
      if (FindTouch(event.id) != nullptr) {
        Apply({EventKind::TouchMove, event.id, 0, event.position});
        return;
      }
      touches.push_back({event.id, event.position, TouchPhase::Began});
      if (primaryOwner == PointerOwner::None) {
        primaryOwner = PointerOwner::Finger;
        primaryFinger = event.id;
        SetButton(0, true, true);
        pointerPosition = event.position;
      }
      return;
    case EventKind::TouchMove: {
      Touch* touch = FindTouch(event.id);
      // An unchanged position returns early, so the touch stays Stationary.
      if (touch == nullptr || !IsActive(*touch) || touch->position == event.position) return;
      touch->position = event.position;
      // Began outlasts moves made in the same frame; otherwise the start of the touch would go
      // unseen.
      if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
      if (primaryOwner == PointerOwner::Finger && primaryFinger == event.id) pointerPosition = event.position;
      return;
    }
    case EventKind::TouchUp: {
      Touch* touch = FindTouch(event.id);
      if (touch == nullptr || !IsActive(*touch)) return;
      touch->position = event.position;
      touch->phase = TouchPhase::Ended;
      if (primaryOwner == PointerOwner::Finger && primaryFinger == event.id) {
        // Fingers still down do not take over the pointer; the next new touch or left press does.
        primaryOwner = PointerOwner::None;
        SetButton(0, false, true);
        pointerPosition = event.position;
      }
      return;
    }
    case EventKind::CancelTouches:
      for (Touch& touch : touches) {
        if (IsActive(touch)) touch.phase = TouchPhase::Canceled;
      }
      if (primaryOwner == PointerOwner::Finger) {
        primaryOwner = PointerOwner::None;
        // Button 0 is let go without a release edge, so GetMouseButtonUp does not take a cancelled
        // touch for a finished click. Mouse-held buttons are left alone.
        SetButton(0, false, false);
      }
      return;
    case EventKind::BackKey:
      backPressedThisFrame = true;
      return;
  }
}

// The pointer goes into `touches` and is valid only until a touch is added or removed.
Touch* Input::FindTouch(std::int64_t id) {
  auto it = std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.id == id; });
  return it == touches.end() ? nullptr : &*it;
}

const Touch* Input::FindTouch(std::int64_t id) const { return const_cast<Input*>(this)->FindTouch(id); }

bool Input::IsActive(const Touch& touch) {
  return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
}

void Input::SetButton(int button, bool down, bool withEdge) {
  held[button] = down;
  if (withEdge) (down ? pressedThisFrame : releasedThisFrame)[button] = true;
}

void Input::QueueApplicationPause(bool pausedNow) {
  // Repeats are dropped, so two events reporting the same background switch count once.
  if (pausedNow == paused) return;
  paused = pausedNow;
  pauseChanges.push_back(pausedNow);
}

// Hands over the changes in order and empties the list, so each one is delivered once.
std::vector<bool> Input::TakeApplicationPauseChanges() { return std::exchange(pauseChanges, {}); }

}  // namespace engine
