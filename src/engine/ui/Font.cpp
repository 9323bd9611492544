/*
 * Loads font files into memory and measures or draws text with SDL_ttf. Load reads the bytes and
 * proves them by opening a face; the measuring and drawing methods then ask Impl::Face for the
 * pixel size and weight they need. Faces are opened on first use and kept until the font is
 * destroyed. When no face can be had, widths and heights are 0 and bitmaps empty.
 */
#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#include "engine/platform/Resources.h"
#include "engine/util/Log.h"

namespace engine {

struct Font::Impl {
  // Open faces read from these bytes without a copy, so the strings must not change or go away
  // while a face is open. The destructor closes the faces before the members are destroyed.
  std::string regular;
  std::string bold;  // empty: embolden the regular face
  std::map<std::pair<int, bool>, TTF_Font*> faces;

  ~Impl() {
    for (auto& [key, face] : faces) TTF_CloseFont(face);
  }

  TTF_Font* Face(float pixelSize, bool wantBold) {
    // Sizes are whole pixels and at least 1: 15.4 shares the face for 15, 15.6 takes 16, and 0.2
    // becomes 1.
    const int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
    // Bold is part of the key even without a bold file, because the style is set on the face
    // itself and would otherwise leak into regular text.
    const auto key = std::make_pair(size, wantBold);
    if (auto it = faces.find(key); it != faces.end()) return it->second;
    const std::string& bytes = wantBold && !bold.empty() ? bold : regular;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream over to SDL_ttf, which closes it with the face and also when opening
    // fails.
    TTF_Font* face = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (!face) {
      Log::Error(std::string("[Font] cannot open a face: ") + TTF_GetError());
      return nullptr;
    }
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    if (wantBold && bold.empty()) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
    // Only a face that opened is stored, so a failed size is tried again on the next request.
    faces.emplace(key, face);
    return face;
  }
};

Font::Font() : impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type and can be deleted.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& regularPath, const std::string& boldPath, std::string* error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (error) *error = std::string("font library: ") + TTF_GetError();
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  if (!Resources::ReadBytes(regularPath, font->impl->regular, error)) return nullptr;
  if (!boldPath.empty() && !Resources::ReadBytes(boldPath, font->impl->bold, error)) return nullptr;
  // Opening a face is the real test that the bytes are a font; the size 16 faces stay cached for
  // later use.
  if (!font->impl->Face(16, false) || (!boldPath.empty() && !font->impl->Face(16, true))) {
    if (error) *error = regularPath + " is not a font this game can read";
    return nullptr;
  }
  return font;
}

std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font;
  static bool tried = false;
  // One attempt per run: after a failure each later call returns null without reading the files or
  // logging again.
  if (!tried) {
    tried = true;
    std::string error;
    font = Load(DefaultRegular, DefaultBold, &error);
    if (!font) Log::Error("[Font] " + error);
  }
  return font;
}

float Font::Width(std::string_view utf8, float pixelSize, bool bold) const {
  TTF_Font* face = impl->Face(pixelSize, bold);
  if (!face || utf8.empty()) return 0;
  int w = 0, h = 0;
  // The copy adds the terminating zero that SDL_ttf needs and a string_view does not promise.
  const std::string text(utf8);
  if (TTF_SizeUTF8(face, text.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

float Font::LineHeight(float pixelSize, bool bold) const {
  TTF_Font* face = impl->Face(pixelSize, bold);
  // The distance from one baseline to the next, which can differ from ascent plus descent.
  return face ? static_cast<float>(TTF_FontLineSkip(face)) : 0;
}

float Font::Ascent(float pixelSize, bool bold) const {
  TTF_Font* face = impl->Face(pixelSize, bold);
  return face ? static_cast<float>(TTF_FontAscent(face)) : 0;
}

Font::Bitmap Font::Render(std::string_view utf8, float pixelSize, bool bold) const {
  Bitmap out;
  TTF_Font* face = impl->Face(pixelSize, bold);
  if (!face || utf8.empty()) return out;
  const std::string text(utf8);
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyphs) return out;
  // RGBA32 means the bytes lie in the order R, G, B, A whatever the machine's byte order.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(glyphs);
  if (!rgba) return out;
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  // Copied row by row because a surface row may be padded: at width 3 a row holds 12 bytes of
  // pixels, but the next one starts pitch bytes further on. The output has no padding.
  for (int y = 0; y < out.height; ++y) {
    std::memcpy(out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width) * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                static_cast<size_t>(out.width) * 4);
  }
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace engine
