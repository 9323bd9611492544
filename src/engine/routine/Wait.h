#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind : uint8_t { NextFrame, EndOfFrame, Seconds, RealSeconds, FixedStep, Until, While };

// What a routine asks for when it suspends. The scheduler turns it into a due time or frame at the
// moment of the suspension.
struct WaitCondition {
  WaitKind kind = WaitKind::NextFrame;
  float seconds = 0;
  std::function<bool()> predicate;
};

// The awaitable behind every wait. It lives in the waiting frame until that frame resumes, so the
// scheduler points at its predicate instead of copying it.
class [[nodiscard]] Wait {
 public:
  explicit Wait(WaitCondition condition) : condition_(std::move(condition)) {}

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> waiting) const;
  void await_resume() const noexcept {}

  const WaitCondition& condition() const { return condition_; }

 private:
  WaitCondition condition_;
};

// Resumes in the routines phase of the next frame.
Wait NextFrame();
// Resumes at the end of this frame, after rendering.
Wait EndOfFrame();
// Resumes in the first routines phase of a later frame once `seconds` of scaled time have passed.
Wait Seconds(float seconds);
// The same on unscaled time, so it runs on while the game is paused with a time scale of zero.
Wait RealSeconds(float seconds);
// Resumes right after the next fixed step's physics.
Wait FixedStep();
// Checked in each routines phase from the next frame on; resumes once `predicate` is true.
Wait Until(std::function<bool()> predicate);
// Checked in each routines phase from the next frame on; resumes once `predicate` is false.
Wait While(std::function<bool()> predicate);

}  // namespace engine
