#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineOwner.h"
#include "engine/routine/Wait.h"
#include "engine/time/Time.h"
#include "engine/util/Assert.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

// Float seconds and summed frame lengths both carry rounding; a microsecond is far below a frame.
constexpr double kTimeTolerance = 1e-6;

constexpr size_t kNone = static_cast<size_t>(-1);

struct PendingWait {
  WaitKind kind = WaitKind::NextFrame;
  int64_t frame = 0;     // frame count at the suspension; frame waits need a later frame
  double deadline = 0;   // on the scaled or unscaled clock, for Seconds and RealSeconds
  const std::function<bool()>* predicate = nullptr;  // lives in the waiting frame's awaiter
};

// One top-level routine. Its nested routines live inside its frames; `leaf` is whichever frame of the
// chain is suspended now, and is null while the routine runs.
struct Entry {
  RoutineId id = 0;
  const RoutineOwner* owner = nullptr;
  std::weak_ptr<const void> ownerLife;
  std::coroutine_handle<> root;
  std::coroutine_handle<> leaf;
  PendingWait wait;
  bool running = false;
  bool stopRequested = false;
  bool failed = false;
  bool dead = false;
};

enum class Pass { FixedStep, Routines, EndOfFrame };

struct SchedulerState {
  // In start order. Entries are only marked dead while anything runs and are compacted once nothing
  // does, so indices stay valid across a resume even when it starts or stops routines.
  std::vector<Entry> entries;
  RoutineId nextId = 0;
  size_t current = kNone;
  int busy = 0;
};

SchedulerState& S() {
  static SchedulerState state;
  return state;
}

bool OwnerGone(const Entry& e) { return e.ownerLife.expired(); }

std::string OwnerName(const Entry& e) { return OwnerGone(e) ? std::string("<destroyed>") : e.owner->RoutineOwnerName(); }

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown exception";
  }
}

void Compact() {
  if (S().busy > 0) return;
  auto& list = S().entries;
  list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.dead; }), list.end());
}

// Destroys the routine's frames now; the caller makes sure none of them is running.
void Kill(size_t index) {
  Entry& e = S().entries[index];
  if (e.dead) return;
  PD_ASSERT(!e.running);
  e.dead = true;
  e.leaf = {};
  const std::coroutine_handle<> root = std::exchange(e.root, {});
  // Destructors of the frame's locals may start or stop routines; keep indices stable meanwhile.
  ++S().busy;
  root.destroy();
  --S().busy;
}

void StopAt(size_t index) {
  Entry& e = S().entries[index];
  if (e.dead) return;
  if (e.running) {
    e.stopRequested = true;
    return;
  }
  Kill(index);
}

size_t IndexOf(RoutineId id) {
  if (id == 0) return kNone;
  const auto& list = S().entries;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].id == id && !list[i].dead) return i;
  }
  return kNone;
}

// Runs the routine from its suspended leaf until it waits again, ends or throws.
void Resume(size_t index) {
  SchedulerState& s = S();
  std::coroutine_handle<> leaf = std::exchange(s.entries[index].leaf, {});
  s.entries[index].running = true;
  const size_t previous = std::exchange(s.current, index);
  ++s.busy;
  leaf.resume();
  --s.busy;
  s.current = previous;

  Entry& e = s.entries[index];
  e.running = false;
  if (e.failed || e.stopRequested || e.root.done()) {
    Kill(index);
    return;
  }
  // Anything else that suspends a routine would leave it stuck forever.
  PD_ASSERT(e.leaf);
}

bool Due(size_t index, Pass pass) {
  Entry& e = S().entries[index];
  if (e.dead || e.running || !e.leaf) return false;
  const PendingWait& w = e.wait;
  switch (w.kind) {
    case WaitKind::FixedStep:
      return pass == Pass::FixedStep;
    case WaitKind::EndOfFrame:
      return pass == Pass::EndOfFrame;
    default:
      break;
  }
  if (pass != Pass::Routines || Time::FrameCount() <= w.frame) return false;
  switch (w.kind) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      return Time::TimeSinceStartup() >= w.deadline - kTimeTolerance;
    case WaitKind::RealSeconds:
      return Time::UnscaledTime() >= w.deadline - kTimeTolerance;
    case WaitKind::Until:
    case WaitKind::While: {
      const bool wantTrue = w.kind == WaitKind::Until;
      const std::function<bool()>* predicate = w.predicate;
      bool value = false;
      ++S().busy;
      try {
        value = (*predicate)();
      } catch (...) {
        Log::Error("Coroutine on '" + OwnerName(S().entries[index]) +
                   "' stopped by an exception in its wait condition: " + Describe(std::current_exception()));
        S().entries[index].failed = true;
      }
      --S().busy;
      // The predicate may have stopped this routine or grown the list.
      Entry& again = S().entries[index];
      if (again.failed) {
        Kill(index);
        return false;
      }
      return !again.dead && value == wantTrue;
    }
    default:
      return false;
  }
}

void RunPass(Pass pass) {
  SchedulerState& s = S();
  // Routines started during the pass sit beyond `count` and wait for the next one.
  const size_t count = s.entries.size();
  ++s.busy;
  for (size_t i = 0; i < count; ++i) {
    if (!s.entries[i].dead && OwnerGone(s.entries[i])) {
      StopAt(i);
      continue;
    }
    if (Due(i, pass)) Resume(i);
  }
  --s.busy;
  Compact();
}

}  // namespace

RoutineId RoutineScheduler::Start(RoutineOwner& owner, Routine routine) {
  SchedulerState& s = S();
  if (!owner.CanRunRoutines()) {
    Log::Error("Coroutine couldn't be started because the game object '" + owner.RoutineOwnerName() + "' is inactive");
    return 0;
  }
  if (!routine.valid()) {
    Log::Error("Coroutine couldn't be started on '" + owner.RoutineOwnerName() + "': the routine is empty");
    return 0;
  }
  Entry entry;
  entry.id = ++s.nextId;
  entry.owner = &owner;
  entry.ownerLife = owner.RoutineOwnerLife();
  entry.root = routine.Release();
  entry.leaf = entry.root;
  s.entries.push_back(std::move(entry));
  const size_t index = s.entries.size() - 1;
  const RoutineId id = s.entries[index].id;
  Resume(index);
  const bool alive = !s.entries[index].dead;
  Compact();
  return alive ? id : 0;
}

void RoutineScheduler::Stop(RoutineId id) {
  const size_t index = IndexOf(id);
  if (index == kNone) return;
  StopAt(index);
  Compact();
}

void RoutineScheduler::StopOwned(const RoutineOwner& owner, RoutineId id) {
  const size_t index = IndexOf(id);
  if (index == kNone || OwnerGone(S().entries[index]) || S().entries[index].owner != &owner) return;
  StopAt(index);
  Compact();
}

void RoutineScheduler::StopAll(const RoutineOwner* owner) {
  if (!owner) return;
  SchedulerState& s = S();
  ++s.busy;
  for (size_t i = 0; i < s.entries.size(); ++i) {
    if (!OwnerGone(s.entries[i]) && s.entries[i].owner == owner) StopAt(i);
  }
  --s.busy;
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) {
  const size_t index = IndexOf(id);
  return index != kNone && !S().entries[index].stopRequested;
}

size_t RoutineScheduler::RunningCount() {
  size_t n = 0;
  for (const Entry& e : S().entries) n += !e.dead && !e.stopRequested;
  return n;
}

void RoutineScheduler::ResumeAfterFixedStep() { RunPass(Pass::FixedStep); }
void RoutineScheduler::ResumeAfterUpdate() { RunPass(Pass::Routines); }
void RoutineScheduler::ResumeAtEndOfFrame() { RunPass(Pass::EndOfFrame); }

void RoutineScheduler::Reset() {
  SchedulerState& s = S();
  PD_ASSERT(s.current == kNone);
  ++s.busy;
  for (size_t i = 0; i < s.entries.size(); ++i) StopAt(i);
  --s.busy;
  s.entries.clear();
  s.nextId = 0;
}

void RoutineScheduler::SuspendCurrent(std::coroutine_handle<> leaf, const Wait& wait) {
  SchedulerState& s = S();
  PD_ASSERT(s.current != kNone);
  Entry& e = s.entries[s.current];
  const WaitCondition& c = wait.condition();
  e.leaf = leaf;
  e.wait.kind = c.kind;
  e.wait.frame = Time::FrameCount();
  e.wait.predicate = &c.predicate;
  if (c.kind == WaitKind::Seconds) e.wait.deadline = Time::TimeSinceStartup() + c.seconds;
  if (c.kind == WaitKind::RealSeconds) e.wait.deadline = Time::UnscaledTime() + c.seconds;
}

void RoutineScheduler::FailCurrent(std::exception_ptr error) {
  SchedulerState& s = S();
  PD_ASSERT(s.current != kNone);
  Entry& e = s.entries[s.current];
  e.failed = true;
  Log::Error("Coroutine on '" + OwnerName(e) + "' stopped by an exception: " + Describe(error));
}

}  // namespace engine
