#include "engine/render/AffineBlit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr std::uint32_t Red = 0xFFFF0000u, Green = 0xFF00FF00u, Blue = 0xFF0000FFu, White = 0xFFFFFFFFu;
constexpr std::uint32_t Grey = 0xFF808080u;

// A small canvas filled with one colour.
struct Canvas {
  int width, height;
  std::vector<std::uint32_t> pixels;

  Canvas(int w, int h, std::uint32_t fill) : width(w), height(h), pixels(static_cast<size_t>(w * h), fill) {}
  PixelTarget Target() { return {pixels.data(), width, height, width}; }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

int ChannelOf(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 255); }

// Red, green / blue, white: which corner of the image lands where shows how it was turned.
const std::vector<std::uint32_t> Quadrants{Red, Green, Blue, White};
const PixelImage QuadrantImage{Quadrants.data(), 2, 2};

TEST(AffineBlit, UprightImageOfItsOwnSizeCopiesTexelsAtTheNearestWholePixel) {
  Canvas canvas(6, 4, Grey);
  BlitAffine(canvas.Target(), QuadrantImage, {2.4f, 0.6f}, {2, 0}, {0, 2});
  EXPECT_EQ(canvas.At(2, 1), Red);
  EXPECT_EQ(canvas.At(3, 1), Green);
  EXPECT_EQ(canvas.At(2, 2), Blue);
  EXPECT_EQ(canvas.At(3, 2), White);
  EXPECT_EQ(canvas.At(1, 1), Grey);
  EXPECT_EQ(canvas.At(4, 2), Grey);
  EXPECT_EQ(canvas.At(2, 0), Grey);

  // Partly off the canvas: the part inside is drawn and nothing else is touched.
  Canvas edge(3, 3, Grey);
  BlitAffine(edge.Target(), QuadrantImage, {-1, 2}, {2, 0}, {0, 2});
  EXPECT_EQ(edge.At(0, 2), Green);
  EXPECT_EQ(edge.At(1, 2), Grey);
  EXPECT_EQ(edge.At(0, 1), Grey);
}

TEST(AffineBlit, TurnedAndStretchedImagesLandWhereTheirCornersSay) {
  struct Case {
    const char* what;
    Vec2 topLeft, right, down;
    // Where each texel's middle lands, for red, green, blue and white.
    Vec2 red, green, blue, white;
  };
  const Case cases[] = {
      {"a quarter turn clockwise", {8, 0}, {0, 8}, {-8, 0}, {6, 2}, {6, 6}, {2, 2}, {2, 6}},
      {"mirrored left to right", {8, 0}, {-8, 0}, {0, 8}, {6, 2}, {2, 2}, {6, 6}, {2, 6}},
      {"stretched four times", {0, 0}, {8, 0}, {0, 8}, {2, 2}, {6, 2}, {2, 6}, {6, 6}},
  };
  for (const Case& c : cases) {
    Canvas canvas(8, 8, 0);
    BlitAffine(canvas.Target(), QuadrantImage, c.topLeft, c.right, c.down);
    const std::pair<Vec2, std::uint32_t> expected[] = {
        {c.red, Red}, {c.green, Green}, {c.blue, Blue}, {c.white, White}};
    for (const auto& [at, colour] : expected) {
      // One pixel in from the texel's middle, towards the texel's own corner, nothing of the others
      // blends in.
      const int x = at.x < 4 ? static_cast<int>(at.x) - 1 : static_cast<int>(at.x);
      const int y = at.y < 4 ? static_cast<int>(at.y) - 1 : static_cast<int>(at.y);
      EXPECT_EQ(canvas.At(x, y), colour) << c.what << " at " << x << "," << y;
    }
  }
}

TEST(AffineBlit, FiltersBetweenTexelsAndClampsAtTheEdges) {
  const std::vector<std::uint32_t> texels{0xFF000000u, 0xFFC8C8C8u};  // black, light grey
  Canvas canvas(8, 1, Red);
  BlitAffine(canvas.Target(), {texels.data(), 2, 1}, {0, 0}, {8, 0}, {0, 1});
  // Each texel spans four pixels; past the texel middles the edge texel holds.
  EXPECT_EQ(canvas.At(0, 0), 0xFF000000u);
  EXPECT_EQ(canvas.At(7, 0), 0xFFC8C8C8u);
  // Pixel 4's middle lies five eighths of the way from the black middle to the grey one.
  EXPECT_NEAR(ChannelOf(canvas.At(4, 0), 8), 200 * 5 / 8, 2);
  for (int x = 1; x < 7; ++x) EXPECT_LE(ChannelOf(canvas.At(x, 0), 8), ChannelOf(canvas.At(x + 1, 0), 8)) << x;
}

TEST(AffineBlit, BlendsPremultipliedTexelsByAlphaAndTint) {
  struct Case {
    const char* what;
    std::uint32_t texel;
    Color tint;
    std::uint32_t under;
    int r, g, b, a;
  };
  const Case cases[] = {
      {"half red over white", 0x80800000u, Color::White(), White, 255, 127, 127, 255},
      {"clear leaves the target", 0, Color::White(), Blue, 0, 0, 255, 255},
      {"tint halves colour and alpha", 0xFFFFFFFFu, {1, 0, 1, 0.5f}, 0xFF000000u, 128, 0, 128, 255},
      {"over a transparent target", 0x40400000u, Color::White(), 0, 64, 0, 0, 64},
  };
  for (const Case& c : cases) {
    Canvas canvas(1, 1, c.under);
    BlitAffine(canvas.Target(), {&c.texel, 1, 1}, {0, 0}, {1, 0}, {0, 1}, c.tint);
    const std::uint32_t p = canvas.At(0, 0);
    EXPECT_NEAR(ChannelOf(p, 16), c.r, 1) << c.what;
    EXPECT_NEAR(ChannelOf(p, 8), c.g, 1) << c.what;
    EXPECT_NEAR(ChannelOf(p, 0), c.b, 1) << c.what;
    EXPECT_NEAR(ChannelOf(p, 24), c.a, 1) << c.what;
  }
}

TEST(AffineBlit, PremultipliedWordsRoundTripStraightBytes) {
  const std::vector<std::uint8_t> rgba{255, 128, 0, 255, 200, 100, 50, 128, 9, 9, 9, 0};
  const std::vector<std::uint32_t> words = PremultipliedFromRgba(rgba);
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0], 0xFFFF8000u);
  EXPECT_EQ(words[1], 0x80643219u);
  EXPECT_EQ(words[2], 0u);
  const std::vector<std::uint8_t> back = RgbaFromPremultiplied(words);
  for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(back[i], rgba[i], 1) << i;
  EXPECT_EQ(back[11], 0);

  std::vector<std::uint32_t> loose{0x10204000u};
  ClampToAlpha(loose);
  EXPECT_EQ(loose[0], 0x10101000u);
}

}  // namespace
}  // namespace engine
