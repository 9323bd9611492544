#pragma once
#include <cstdlib>
#include <optional>
#include <string>
#include <ctime>

#include "engine/time/DateTime.h"
#include "engine/time/SystemClock.h"

namespace testing_support {

// Pins the wall clock to an instant for the test's scope and lets it run free again after.
class ScopedWallClock {
 public:
  explicit ScopedWallClock(engine::DateTime utc) { engine::SystemClock::SetFixedUtc(utc); }
  ~ScopedWallClock() { engine::SystemClock::SetFixedUtc(std::nullopt); }
  ScopedWallClock(const ScopedWallClock&) = delete;
  ScopedWallClock& operator=(const ScopedWallClock&) = delete;
};

// Pins the process time zone to a POSIX rule (no zone database needed) and restores the old one.
class ScopedDeviceZone {
 public:
  explicit ScopedDeviceZone(const char* rule) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", rule, 1);
    tzset();
  }
  ~ScopedDeviceZone() {
    if (previous_) {
      setenv("TZ", previous_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedDeviceZone(const ScopedDeviceZone&) = delete;
  ScopedDeviceZone& operator=(const ScopedDeviceZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace testing_support
