/*
 * Decodes an image through SDL_image into tightly packed RGB bytes, which At indexes and Near
 * compares with a tolerance. Load must succeed before At is used, since At does no bounds check.
 */
#include "support/PngImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

namespace support {

bool PngImage::Load(const std::string& path) {
  *this = {};
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return false;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (converted == nullptr) return false;
  width = converted->w;
  height = converted->h;
  rgb.resize(static_cast<size_t>(width) * height * 3);
  const auto* pixels = static_cast<const std::uint8_t*>(converted->pixels);
  for (int y = 0; y < height; ++y) {
    // Surface rows can be padded to pitch bytes, so each is copied alone: 3 pixels take 9 bytes
    // even if pitch is 12.
    std::memcpy(&rgb[static_cast<size_t>(y) * width * 3], pixels + static_cast<size_t>(y) * converted->pitch,
                static_cast<size_t>(width) * 3);
  }
  SDL_FreeSurface(converted);
  return true;
}

Rgb PngImage::At(int x, int y) const {
  // In a picture 10 wide, (2, 1) starts at byte 36.
  const size_t i = (static_cast<size_t>(y) * width + x) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool Near(Rgb actual, Rgb expected, int tolerance) {
  return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
         std::abs(actual.b - expected.b) <= tolerance;
}

}  // namespace support
