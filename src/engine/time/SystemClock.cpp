#include "engine/time/SystemClock.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <ratio>
#include <string>

#include "engine/util/Assert.h"

namespace engine {
namespace {

// Pinned UTC ticks, or -1 for the real clock. Atomic so a worker thread asking the time while a test
// pins it sees one value or the other, never a torn one.
constexpr int64_t NotFixed = -1;
std::atomic<int64_t> g_fixedTicks{NotFixed};
// The pinned uptime in ticks, and which pinned start it belongs to.
std::atomic<int64_t> g_fixedUptimeTicks{0};
std::atomic<int> g_fixedBoot{1};

// The kernel's identity of this start of the device; empty when it cannot be read.
std::string ReadBootId() {
  std::ifstream file("/proc/sys/kernel/random/boot_id");
  std::string id;
  if (!file || !std::getline(file, id)) return {};
  while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
  return id;
}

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
  // Pinning afresh starts a pinned device an hour into its run; pinning again keeps its uptime.
  if (g_fixedTicks.load() == NotFixed) g_fixedUptimeTicks.store(TimeSpan::FromHours(1).ticks);
  const DateTime instant = utc->Kind() == DateTimeKind::Local ? utc->ToUniversalTime() : *utc;
  g_fixedTicks.store(instant.Ticks());
}

void SystemClock::AdvanceFixed(TimeSpan span) {
  const int64_t fixed = g_fixedTicks.load();
  PD_ASSERT(fixed != NotFixed);
  g_fixedTicks.store(DateTime(fixed, DateTimeKind::Utc).Add(span).Ticks());
}

void SystemClock::PassFixed(TimeSpan span) {
  PD_ASSERT(span >= TimeSpan{});
  AdvanceFixed(span);
  g_fixedUptimeTicks.store(g_fixedUptimeTicks.load() + span.ticks);
}

void SystemClock::RebootFixed() {
  PD_ASSERT(IsFixed());
  g_fixedBoot.store(g_fixedBoot.load() + 1);
  g_fixedUptimeTicks.store(0);
}

std::optional<DeviceUptime> SystemClock::Uptime() {
  if (IsFixed()) {
    return DeviceUptime{"pinned-" + std::to_string(g_fixedBoot.load()), TimeSpan{g_fixedUptimeTicks.load()}};
  }
  static const std::string bootId = ReadBootId();
  timespec now{};
  if (bootId.empty() || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
  return DeviceUptime{bootId, TimeSpan::FromSeconds(static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9)};
}

bool SystemClock::IsFixed() { return g_fixedTicks.load() != NotFixed; }

}  // namespace engine
