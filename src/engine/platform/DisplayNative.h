#pragma once
#include <SDL.h>

#include "engine/platform/Display.h"

namespace engine {

// Only platform and render sources include this header, which keeps SDL out of the engine's interface.
struct Display::Native {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // The off-screen target in headless mode.
  SDL_Surface* surface = nullptr;
  // Subsystems this display started, and whether SDL was idle before it (then it calls SDL_Quit).
  Uint32 initedSubsystems = 0;
  bool ownsSdl = false;
};

}  // namespace engine
