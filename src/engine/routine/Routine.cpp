/*
 * Routes control out of a finished or failed coroutine and destroys frames a Routine still owns.
 */
#include "engine/routine/Routine.h"

#include <exception>

#include "engine/routine/RoutineScheduler.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(FrameHandle self) noexcept {
  const promise_type& promise = self.promise();
  if (promise.continuation && !promise.failed) return promise.continuation;
  // Returns control to the scheduler's resume call, also when a top-level routine ends with no
  // continuation.
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  failed = true;
  RoutineScheduler::FailCurrent(std::current_exception());
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (frame_) frame_.destroy();
    // Emptying other leaves one owner, so the frame is destroyed once.
    frame_ = std::exchange(other.frame_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (frame_) frame_.destroy();
}

}  // namespace engine
