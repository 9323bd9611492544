#include "engine/time/SystemClock.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ratio>

#include "engine/util/Assert.h"

namespace engine {
namespace {

// Pinned UTC ticks, or -1 for the real clock. Atomic so a worker thread asking the time while a test
// pins it sees one value or the other, never a torn one.
constexpr int64_t NotFixed = -1;
std::atomic<int64_t> g_fixedTicks{NotFixed};

}  // namespace

DateTime SystemClock::UtcNow() {
  const int64_t fixed = g_fixedTicks.load();
  if (fixed != NotFixed) return DateTime(fixed, DateTimeKind::Utc);
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  const auto sinceEpoch =
      std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime(DateTime::UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime SystemClock::Now() { return UtcNow().ToLocalTime(); }

void SystemClock::SetFixedUtc(std::optional<DateTime> utc) {
  if (!utc) {
    g_fixedTicks.store(NotFixed);
    return;
  }
  const DateTime instant = utc->Kind() == DateTimeKind::Local ? utc->ToUniversalTime() : *utc;
  g_fixedTicks.store(instant.Ticks());
}

void SystemClock::AdvanceFixed(TimeSpan span) {
  const int64_t fixed = g_fixedTicks.load();
  PD_ASSERT(fixed != NotFixed);
  g_fixedTicks.store(DateTime(fixed, DateTimeKind::Utc).Add(span).Ticks());
}

bool SystemClock::IsFixed() { return g_fixedTicks.load() != NotFixed; }

}  // namespace engine
