#include "engine/render/WoodTexture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Vector.h"
#include "engine/util/Assert.h"

namespace engine {
namespace {

struct Knot {
  float x, y, radius;
};

// Spread so that most plate-sized windows of the board hold one knot or none.
constexpr std::array<Knot, 9> Knots{{{1.3f, 0.9f, 0.09f},
                                     {4.6f, 2.3f, 0.12f},
                                     {8.2f, 0.6f, 0.08f},
                                     {10.7f, 3.4f, 0.11f},
                                     {2.8f, 4.1f, 0.1f},
                                     {6.4f, 5.2f, 0.09f},
                                     {9.1f, 4.6f, 0.07f},
                                     {5.9f, 3.3f, 0.06f},
                                     {0.6f, 5.5f, 0.08f}}};

float Hash(int x, int y) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// How dark the wood is at a point, 0 (light early wood) to about 1 (a knot's core).
float Darkness(float x, float y, int row) {
  float warped = y + 0.06f * std::sin(0.7f * x + 1.3f) + 0.035f * std::sin(1.9f * x + 0.4f + 0.5f * y) +
                 0.012f * std::sin(5.1f * x + 2.0f * y);
  float knotDark = 0;
  for (const Knot& k : Knots) {
    const float dx = (x - k.x) / 3.0f, dy = y - k.y;
    const float reach = k.radius * 2.5f;
    // The grain bows around the knot: lines near it are pulled towards its centre line.
    warped -= dy * 0.85f * std::exp(-(dx * dx + dy * dy) / (reach * reach));
    const float d = std::sqrt((x - k.x) * (x - k.x) / 1.8f + dy * dy) / k.radius;
    if (d < 1.6f) {
      // A crisp dark rim around a core with fine growth rings, fading out into the bowed grain.
      const float inside = std::clamp((1.0f - d) * 6.0f, 0.0f, 1.0f);
      const float rings = 0.5f + 0.5f * std::cos(d * 22.0f);
      const float rim = std::exp(-(d - 0.95f) * (d - 0.95f) / 0.012f);
      const float halo = 0.18f * std::clamp(1.6f - d, 0.0f, 0.6f);
      knotDark = std::max(knotDark, inside * (0.38f + 0.22f * rings) + 0.55f * rim + halo);
    }
  }
  const float phase = warped * 7.0f + 0.6f * std::sin(warped * 1.7f + x * 0.05f);
  const float line = std::pow(0.5f + 0.5f * std::cos(2.0f * math::Pi * phase), 8.0f);
  const float band = 0.5f + 0.5f * std::sin(2.0f * math::Pi * warped * 1.3f + 0.8f);
  // Fibres: thin streaks along the grain that vary from texel row to row.
  const float fibre = Hash(static_cast<int>(x * 3.0f), row) - 0.5f;
  return std::clamp(0.45f * line + 0.15f * band + 0.06f * fibre + knotDark, 0.0f, 1.0f);
}

}  // namespace

std::vector<std::uint8_t> WoodTexture::Generate(int pixelsPerUnit) {
  PD_ASSERT(pixelsPerUnit > 0);
  const int width = static_cast<int>(widthUnits * static_cast<float>(pixelsPerUnit));
  const int height = static_cast<int>(heightUnits * static_cast<float>(pixelsPerUnit));
  const Color light{1.0f, 0.97f, 0.92f}, dark{0.74f, 0.64f, 0.53f};
  std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  const float unitsPerPixel = 1.0f / static_cast<float>(pixelsPerUnit);
  for (int py = 0; py < height; ++py) {
    const float y = heightUnits - (static_cast<float>(py) + 0.5f) * unitsPerPixel;
    for (int px = 0; px < width; ++px) {
      const float x = (static_cast<float>(px) + 0.5f) * unitsPerPixel;
      const float noise = 1.0f + 0.025f * (Hash(px, py) - 0.5f);
      const Color c = Color::Lerp(light, dark, Darkness(x, y, py));
      std::uint8_t* out = &rgba[(static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4];
      out[0] = ToByte(c.r * noise);
      out[1] = ToByte(c.g * noise);
      out[2] = ToByte(c.b * noise);
      out[3] = 255;
    }
  }
  return rgba;
}

}  // namespace engine
