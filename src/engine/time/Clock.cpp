/*
 * Measures seconds from each steady clock's own construction, so readings of two such clocks have
 * different starting points.
 */
#include "engine/time/Clock.h"

#include <chrono>

namespace engine {
namespace {
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SteadyClock::SteadyClock() : origin_(SteadySeconds()) {}

double SteadyClock::Now() const { return SteadySeconds() - origin_; }

}  // namespace engine
