/*
 * Resolves the data folder afresh on each call, from the override or from SDL, and creates it
 * before returning it, so a folder deleted meanwhile comes back. The override lives in a
 * function-local static.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/util/Log.h"

namespace engine {
namespace {

std::string& Override() {
  static std::string folder;
  return folder;
}

}  // namespace

void DataFolder::SetOverride(std::string folder) { Override() = std::move(folder); }

std::string DataFolder::Get() {
  std::string folder = Override();
  if (folder.empty()) {
    // Works without SDL_Init; the result is UTF-8 and ends with a separator.
    char* prefPath = SDL_GetPrefPath("PlankDrop", "plankdrop");
    if (!prefPath) {
      Log::Error(std::string("[DataFolder] no per-user data folder: ") + SDL_GetError());
      return "";
    }
    folder = prefPath;
    SDL_free(prefPath);
  }
  std::error_code ec;
  // Going through u8string makes the path read the bytes as UTF-8 on every platform. An existing
  // folder is not an error.
  std::filesystem::create_directories(std::filesystem::path(std::u8string(folder.begin(), folder.end())), ec);
  if (ec) {
    Log::Error("[DataFolder] could not create " + folder + ": " + ec.message());
    return "";
  }
  return folder;
}

}  // namespace engine
