#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  std::int64_t id = 0;
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
};

// Pointer and touch state for one frame, in screen pixels (origin top left, y down). Raw events are
// queued and take effect at the next BeginFrame, which Display::PollEvents calls once per frame.
//
// Mouse and touch are unified the way a phone game expects: the first finger down also drives pointer
// button 0 and the pointer position, so game code written against the pointer works on both. A press
// and its release never land in the same frame: the later event waits for the next frame, so a quick
// tap still shows as down, then up.
class Input {
 public:
  static constexpr int ButtonCount = 3;
  // The finger the Inject* helpers use; far from any id a touch device hands out.
  static constexpr std::int64_t InjectedTouchId = std::numeric_limits<std::int64_t>::min();

  // Ages the touches and the button edges, then applies the queued events.
  void BeginFrame();

  // Button 0 is the primary (left button or first finger), 1 the right, 2 the middle button.
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vec2 MousePosition() const { return pointerPosition; }

  int TouchCount() const { return static_cast<int>(touches.size()); }
  const Touch& GetTouch(int index) const;

  // One finger through the real touch path, for headless tests and replays.
  void InjectPointerDown(Vec2 screen) { QueueTouchDown(InjectedTouchId, screen); }
  void InjectPointerMove(Vec2 screen) { QueueTouchMove(InjectedTouchId, screen); }
  void InjectPointerUp(Vec2 screen) { QueueTouchUp(InjectedTouchId, screen); }

  // Raw device events in screen pixels. The display feeds translated SDL events through these.
  void QueueMouseButton(int button, bool down, Vec2 screen);
  void QueueMouseMove(Vec2 screen);
  void QueueTouchDown(std::int64_t id, Vec2 screen);
  void QueueTouchMove(std::int64_t id, Vec2 screen);
  void QueueTouchUp(std::int64_t id, Vec2 screen);
  // Every finger is lifted without a gesture completing (focus lost, app sent to the background).
  // A finger-held pointer button is released without an up edge so no tap fires.
  void QueueCancelTouches();

  // The back key: Escape on a desktop, Back on a phone. What it means is the game's to decide.
  void QueueBackKey();
  // True for the one frame a back key press takes effect; two presses never share a frame.
  bool GetBackKeyDown() const { return backPressedThisFrame; }

  // The app went to the background (true) or came back (false). Repeats of the current state are
  // dropped, so each change is reported once.
  void QueueApplicationPause(bool paused);
  // The pause changes since the last call, oldest first; the frame loop hands them to components.
  std::vector<bool> TakeApplicationPauseChanges();
  bool ApplicationPaused() const { return paused; }

 private:
  enum class EventKind { MouseDown, MouseUp, MouseMove, TouchDown, TouchMove, TouchUp, CancelTouches, BackKey };
  struct Event {
    EventKind kind;
    std::int64_t id = 0;
    int button = 0;
    Vec2 position;
  };
  enum class PointerOwner { None, Mouse, Finger };

  bool CanApplyThisFrame(const Event& event) const;
  void Apply(const Event& event);
  Touch* FindTouch(std::int64_t id);
  const Touch* FindTouch(std::int64_t id) const;
  static bool IsActive(const Touch& touch);
  void SetButton(int button, bool down, bool withEdge);

  std::deque<Event> pending;
  std::vector<bool> pauseChanges;
  bool paused = false;
  std::array<bool, ButtonCount> held{};
  std::array<bool, ButtonCount> pressedThisFrame{};
  std::array<bool, ButtonCount> releasedThisFrame{};
  bool backPressedThisFrame = false;
  std::vector<Touch> touches;
  Vec2 pointerPosition;
  PointerOwner primaryOwner = PointerOwner::None;
  std::int64_t primaryFinger = 0;
};

}  // namespace engine
