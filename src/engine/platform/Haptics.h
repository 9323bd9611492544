#pragma once

namespace engine {

// A short vibration pulse through SDL's haptic rumble on the first device that has one; without one
// every pulse is a no-op. Pulses are counted either way so tests can see them.
class Haptics {
 public:
  // Opens the first rumble-capable device; false (quietly) when there is none.
  static bool Init();
  static void Shutdown();
  static bool HasDevice();

  // One light pop.
  static void Pop();
  static int PopCount();
  static void ResetPopCount();
};

}  // namespace engine
