/*
 * Draws all random numbers from one shared Mersenne Twister. Each draw goes through NextUInt and
 * advances it, so adding or reordering calls changes the results that follow for a given seed.
 */
#include "engine/util/Random.h"

namespace engine {
namespace {
uint64_t g_seed = 12345;

void Reseed(std::mt19937& engine, uint64_t seed) {
  // Both halves go in, so seeds that differ only in the upper 32 bits are still told apart.
  std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
  engine.seed(seq);
}
}  // namespace

std::mt19937& Random::Engine() {
  static std::mt19937 engine = [] {
    std::mt19937 e;
    Reseed(e, g_seed);
    return e;
  }();
  return engine;
}

void Random::SetSeed(uint64_t seed) {
  g_seed = seed;
  Reseed(Engine(), seed);
}

uint64_t Random::Seed() { return g_seed; }

uint32_t Random::NextUInt() { return static_cast<uint32_t>(Engine()()); }

float Random::Value() {
  // 24 bits give every float step in [0, 1]; dividing by 2^24 - 1 makes 1 reachable.
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first because the span of two ints can exceed int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps the distribution uniform for spans that do not divide 2^32.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t draw;
  do {
    draw = NextUInt();
  } while (draw >= limit);
  // For 5 to 8 the span is 3 and only the draw 4294967295 is rejected; a draw of 10 gives 5 + 1 =
  // 6.
  return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

}  // namespace engine
