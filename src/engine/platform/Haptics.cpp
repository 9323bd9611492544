/*
 * Holds one open rumble device, a flag for the haptic subsystem and a pulse counter in globals
 * shared by all the methods. Init can be repeated: it returns at once when a device is open, and
 * after a failed search it searches again without restarting the subsystem.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <string>

#include "engine/util/Log.h"

namespace engine {
namespace {

SDL_Haptic* g_device = nullptr;
bool g_subsystem = false;
int g_pops = 0;

// Light and short: a tap, not a buzz.
constexpr float PopStrength = 0.35f;
constexpr Uint32 PopMilliseconds = 18;

}  // namespace

bool Haptics::Init() {
  if (g_device) return true;
  if (!g_subsystem) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
      Log::Info(std::string("Haptics: unavailable: ") + SDL_GetError());
      return false;
    }
    g_subsystem = true;
  }
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* device = SDL_HapticOpen(i);
    // A device that does not open is passed over, and one that opens but cannot rumble is closed
    // again.
    if (!device) continue;
    if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
      g_device = device;
      return true;
    }
    SDL_HapticClose(device);
  }
  return false;
}

void Haptics::Shutdown() {
  // The device has to be closed while its subsystem still runs. Clearing both globals makes a
  // second Shutdown harmless and lets Init start afresh; the pulse count is kept.
  if (g_device) SDL_HapticClose(g_device);
  g_device = nullptr;
  if (g_subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  g_subsystem = false;
}

bool Haptics::HasDevice() { return g_device != nullptr; }

void Haptics::Pop() {
  ++g_pops;
  if (g_device) SDL_HapticRumblePlay(g_device, PopStrength, PopMilliseconds);
}

int Haptics::PopCount() { return g_pops; }
void Haptics::ResetPopCount() { g_pops = 0; }

}  // namespace engine
