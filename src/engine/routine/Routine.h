#pragma once
#include <coroutine>
#include <utility>

namespace engine {

// A routine: a coroutine that a component owns and the scheduler drives across frames. It starts
// suspended; StartCoroutine runs it, or `co_await` runs it as a nested routine of the awaiting one.
// A routine that throws is logged with its owner's name and ends; other routines run on.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using FrameHandle = std::coroutine_handle<promise_type>;

  // A nested routine that ends hands control straight back to the routine that awaited it; one that
  // failed stops there so the scheduler ends the whole chain.
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(FrameHandle self) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;
    bool failed = false;

    Routine get_return_object() noexcept { return Routine(FrameHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;
  };

  // Awaiting a routine starts it at once; the awaiting routine resumes when it ends.
  struct NestedAwaiter {
    FrameHandle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) const noexcept {
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() const noexcept {}
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  // The frame goes with the Routine unless the scheduler took it; a nested routine's frame is owned
  // by the temporary in the parent's co_await, so it dies with the parent.
  ~Routine();

  bool valid() const { return static_cast<bool>(frame_); }

  NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{frame_}; }

 private:
  friend class RoutineScheduler;
  explicit Routine(FrameHandle frame) : frame_(frame) {}
  FrameHandle Release() { return std::exchange(frame_, {}); }

  FrameHandle frame_;
};

}  // namespace engine
