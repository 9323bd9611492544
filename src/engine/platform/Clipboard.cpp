/*
 * Keeps a process-local copy of each text set, and reads from the system clipboard instead while
 * SDL video is running and that clipboard holds text.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

namespace engine {
namespace {
std::string& LocalText() {
  static std::string text;
  return text;
}
}  // namespace

void Clipboard::SetText(const std::string& text) {
  LocalText() = text;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetClipboardText(text.c_str());
}

std::string Clipboard::GetText() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_HasClipboardText()) {
    char* text = SDL_GetClipboardText();
    // The text is copied first because SDL's buffer has to be given back with SDL_free.
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
  }
  return LocalText();
}

}  // namespace engine
