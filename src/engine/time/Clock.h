#pragma once
#include <memory>

namespace engine {

// Source of the monotonic seconds that drive frames. The window loop uses the steady clock; headless
// runs and tests use the virtual clock, which moves only when told to.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;
};

class SteadyClock final : public Clock {
 public:
  SteadyClock();
  double Now() const override;

 private:
  double origin_;
};

class VirtualClock final : public Clock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }
  void Set(double seconds) { now_ = seconds; }

 private:
  double now_ = 0;
};

}  // namespace engine
