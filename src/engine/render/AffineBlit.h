#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// Pixels as 0xAARRGGBB words, row by row from the top left. Images hold premultiplied colour (no
// channel above alpha), which keeps bilinear sampling free of dark fringes and blending cheap.
struct PixelImage {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // words from one row to the next
};

// Straight RGBA bytes to premultiplied words, and back.
std::vector<std::uint32_t> PremultipliedFromRgba(std::span<const std::uint8_t> rgba);
std::vector<std::uint8_t> RgbaFromPremultiplied(std::span<const std::uint32_t> pixels);
// Lowers any colour channel above its alpha, as rounding in other blenders can leave one.
void ClampToAlpha(std::span<std::uint32_t> pixels);

// Draws the image over the parallelogram whose corner `topLeft` takes the image's top-left corner,
// with `right` along its top row and `down` along its left column (target pixels). Texels are sampled
// bilinearly and clamped at the image's edges, multiplied by `tint`, and blended over the target by
// alpha. Only pixels whose centre lies inside the parallelogram are touched. An upright parallelogram of
// the image's own size copies texels unfiltered, placed at the nearest whole pixel.
void BlitAffine(const PixelTarget& target, const PixelImage& image, Vec2 topLeft, Vec2 right, Vec2 down,
                Color tint = Color::White());

}  // namespace engine
