#pragma once
#include <memory>
#include <string>

namespace engine {

// What the scheduler asks of whoever owns a routine. The owner stops its routines itself when it stops
// being active or goes (RoutineScheduler::StopAll); the life token is only a guard against one that
// went without doing so.
class RoutineOwner {
 public:
  // False while the owner is inactive: starting a routine then fails.
  virtual bool CanRunRoutines() const = 0;
  // For the log.
  virtual std::string RoutineOwnerName() const = 0;
  // Expires once the owner is gone.
  virtual std::weak_ptr<const void> RoutineOwnerLife() const = 0;

 protected:
  ~RoutineOwner() = default;
};

}  // namespace engine
