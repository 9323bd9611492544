#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one seeded random source of the game. The mapping from raw bits to ranges is our own so that a
// seed gives the same sequence with every standard library.
class Random {
 public:
  static void SetSeed(uint64_t seed);
  static uint64_t Seed();
  // Uniform in [min, max] for floats, like the engine's float range.
  static float Range(float min, float max);
  // Uniform in [min, max) for integers; returns min when the range is empty.
  static int Range(int min, int max);
  // Uniform in [0, 1].
  static float Value();
  static uint32_t NextUInt();

 private:
  static std::mt19937& Engine();
};

}  // namespace engine
