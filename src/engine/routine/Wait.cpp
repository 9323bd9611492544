/*
 * Builds the awaitables that routines wait on. A factory packs a kind, a number of seconds and a
 * predicate into a condition, and on suspension the waiting frame and that condition go to the
 * scheduler. Nothing is timed or polled here.
 */
#include "engine/routine/Wait.h"

#include "engine/routine/RoutineScheduler.h"
#include "engine/util/Assert.h"

namespace engine {

void Wait::await_suspend(std::coroutine_handle<> waiting) const { RoutineScheduler::SuspendCurrent(waiting, *this); }

Wait NextFrame() { return Wait({WaitKind::NextFrame, 0, {}}); }
Wait EndOfFrame() { return Wait({WaitKind::EndOfFrame, 0, {}}); }
Wait Seconds(float seconds) { return Wait({WaitKind::Seconds, seconds, {}}); }
Wait RealSeconds(float seconds) { return Wait({WaitKind::RealSeconds, seconds, {}}); }
Wait FixedStep() { return Wait({WaitKind::FixedStep, 0, {}}); }

Wait Until(std::function<bool()> predicate) {
  PD_ASSERT(predicate);
  return Wait({WaitKind::Until, 0, std::move(predicate)});
}

Wait While(std::function<bool()> predicate) {
  PD_ASSERT(predicate);
  return Wait({WaitKind::While, 0, std::move(predicate)});
}

}  // namespace engine
