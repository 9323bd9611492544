#include "engine/render/Renderer2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/PngImage.h"

namespace engine {
namespace {

using support::Rgb;

TEST(Renderer2D, DrawsShapesThatSurviveAScreenshot) {
  std::string error;
  auto display = Display::CreateHeadless({}, &error);
  ASSERT_NE(display, nullptr) << error;
  Renderer2D renderer(*display);
  EXPECT_EQ(renderer.TargetSize(), (PixelSize{1080, 1920}));

  renderer.Clear(Color::Black());
  renderer.FillVerticalGradient({0, 0}, {1080, 1920}, {1.0f, 0.8f, 0.6f}, {0.6f, 0.2f, 0.0f});
  // Centred on a pixel centre so the pixel at (740, 960) sits exactly on the rim.
  renderer.FillCircle({540.5f, 960.5f}, 200, {0.1f, 0.3f, 0.9f});
  const Vec2 triangle[] = {{100, 100}, {400, 100}, {100, 400}};
  const Color corners[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  renderer.FillConvexPolygon(triangle, corners);
  renderer.FillRect({800, 1600}, {100, 100}, {0, 1, 0, 0.5f});
  renderer.DrawLine({100, 1800}, {700, 1800}, 9, Color::White());

  const std::string path = ::testing::TempDir() + "renderer2d_shapes.png";
  ASSERT_TRUE(display->SaveScreenshot(path, &error)) << error;
  support::PngImage shot;
  ASSERT_TRUE(shot.Load(path));
  ASSERT_EQ(shot.width, 1080);
  ASSERT_EQ(shot.height, 1920);

  // The background gradient at a row, as the renderer should interpolate it.
  auto gradient = [](int y) {
    const float t = (static_cast<float>(y) + 0.5f) / 1920.0f;
    return Rgb{static_cast<int>(255 * (1.0f - 0.4f * t) + 0.5f), static_cast<int>(255 * (0.8f - 0.6f * t) + 0.5f),
               static_cast<int>(255 * (0.6f - 0.6f * t) + 0.5f)};
  };
  const Rgb circle{26, 77, 230};
  // Per-vertex colours blend by barycentric weight: red at (100,100), green at (400,100), blue at (100,400).
  auto triangleAt = [](int x, int y) {
    const float g = (static_cast<float>(x) + 0.5f - 100) / 300, b = (static_cast<float>(y) + 0.5f - 100) / 300;
    return Rgb{static_cast<int>(255 * (1 - g - b) + 0.5f), static_cast<int>(255 * g + 0.5f),
               static_cast<int>(255 * b + 0.5f)};
  };
  struct Probe {
    const char* what;
    int x, y;
    Rgb expected;
  };
  const Probe probes[] = {
      {"gradient top", 1000, 2, gradient(2)},
      {"gradient middle", 1000, 960, gradient(960)},
      {"gradient bottom", 1000, 1917, gradient(1917)},
      {"circle centre", 540, 960, circle},
      {"circle just inside", 540 + 197, 960, circle},
      {"circle just outside", 540 + 203, 960, gradient(960)},
      {"circle top outside", 540, 960 - 203, gradient(960 - 203)},
      {"near red corner", 102, 102, triangleAt(102, 102)},
      {"near green corner", 395, 103, triangleAt(395, 103)},
      {"near blue corner", 103, 395, triangleAt(103, 395)},
      {"triangle middle", 200, 200, triangleAt(200, 200)},
      {"beyond the hypotenuse", 300, 300, gradient(300)},
      {"half green square", 850, 1650,
       {(gradient(1650).r + 1) / 2, (gradient(1650).g + 255) / 2, (gradient(1650).b + 1) / 2}},
      {"line core", 400, 1800, {255, 255, 255}},
      {"beside the line", 400, 1808, gradient(1808)},
  };
  for (const Probe& p : probes) {
    EXPECT_TRUE(support::Near(shot.At(p.x, p.y), p.expected, 3))
        << p.what << ": " << shot.At(p.x, p.y) << " expected " << p.expected;
  }

  // The top of the gradient is the warm light end, the bottom the dark one.
  EXPECT_GT(shot.At(1000, 2).g - shot.At(1000, 1917).g, 100);

  // The rim is feathered: a pixel on the radius is a blend of circle and background, not either.
  const Rgb rim = shot.At(540 + 200, 960);
  const Rgb outside = gradient(960);
  EXPECT_GT(rim.b, outside.b + 20) << rim;
  EXPECT_LT(rim.b, circle.b - 20) << rim;
  std::remove(path.c_str());
}

// A two-texel texture (red, then blue) over a quad: each half shows its texel times the vertex colour,
// and texture coordinates beyond the edge clamp to it.
TEST(Renderer2D, DrawsTexturedTrianglesTintedByVertexColour) {
  std::string error;
  auto display = Display::CreateHeadless({"Plank Drop", 200, 100, false}, &error);
  ASSERT_NE(display, nullptr) << error;
  Renderer2D renderer(*display);
  const std::uint8_t texels[] = {255, 0, 0, 255, 0, 0, 255, 255};
  const Renderer2D::TextureId texture = renderer.CreateTexture(2, 1, texels);
  ASSERT_NE(texture, 0);

  renderer.Clear(Color::Black());
  const Color half{0.5f, 0.5f, 0.5f, 1};
  const Renderer2D::Vertex quad[] = {{{0, 0}, half, {0, 0}},
                                     {{200, 0}, half, {1.5f, 0}},
                                     {{200, 100}, half, {1.5f, 1}},
                                     {{0, 100}, half, {0, 1}}};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  renderer.DrawTriangles(quad, indices, texture);

  const std::string path = ::testing::TempDir() + "renderer2d_textured.png";
  ASSERT_TRUE(display->SaveScreenshot(path, &error)) << error;
  support::PngImage shot;
  ASSERT_TRUE(shot.Load(path));
  EXPECT_TRUE(support::Near(shot.At(20, 50), {128, 0, 0}, 3)) << shot.At(20, 50);
  EXPECT_TRUE(support::Near(shot.At(180, 50), {0, 0, 128}, 3)) << shot.At(180, 50);
  std::remove(path.c_str());
}

support::PngImage Shot(const Display& display, const std::string& name) {
  const std::string path = ::testing::TempDir() + name;
  std::string error;
  EXPECT_TRUE(display.SaveScreenshot(path, &error)) << error;
  support::PngImage shot;
  EXPECT_TRUE(shot.Load(path));
  std::remove(path.c_str());
  return shot;
}

// Soft-edged, half-transparent shapes over each other, some textured, the way the world renderer
// paints a plate.
void PaintSample(Renderer2D& renderer, Renderer2D::TextureId texture) {
  renderer.FillCircle({50, 50}, 30, {0.2f, 0.4f, 0.9f, 0.6f});
  renderer.FillRect({10, 60}, {60, 30}, {0.9f, 0.3f, 0.1f, 0.5f});
  renderer.DrawLine({15, 15}, {85, 80}, 5, {0.1f, 0.6f, 0.2f, 0.8f});
  const Renderer2D::Vertex quad[] = {{{60, 10}, {1, 1, 1, 0.7f}, {0, 0}},
                                     {{90, 10}, {1, 1, 1, 0.7f}, {1, 0}},
                                     {{90, 40}, {1, 1, 1, 0.7f}, {1, 1}},
                                     {{60, 40}, {1, 1, 1, 0.7f}, {0, 1}}};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  renderer.DrawTriangles(quad, indices, texture);
}

// The left half is drawn straight onto the display, the right half is the same drawing made into a
// picture first: they must match, edges and overlaps included.
TEST(Renderer2D, PicturesDrawnOffScreenLookLikeTheDrawingItself) {
  std::string error;
  auto display = Display::CreateHeadless({"Plank Drop", 200, 100, false}, &error);
  ASSERT_NE(display, nullptr) << error;
  Renderer2D renderer(*display);
  const std::uint8_t texels[] = {255, 220, 0, 255, 0, 40, 255, 255, 255, 255, 255, 128, 30, 30, 30, 255};
  const Renderer2D::OwnedTexture texture = renderer.Own(renderer.CreateTexture(2, 2, texels));

  ASSERT_TRUE(renderer.BeginTexture(100, 100));
  EXPECT_EQ(renderer.TargetSize(), (PixelSize{100, 100}));
  PaintSample(renderer, texture.id());
  const Renderer2D::OwnedTexture picture = renderer.EndTexture();
  ASSERT_TRUE(picture);
  EXPECT_TRUE(renderer.Owns(picture));
  EXPECT_EQ(renderer.TargetSize(), (PixelSize{200, 100}));

  renderer.FillVerticalGradient({0, 0}, {200, 100}, {1, 0.95f, 0.9f}, {0.5f, 0.6f, 0.7f});
  PaintSample(renderer, texture.id());
  renderer.DrawTexture(picture.id(), {100, 0}, {100, 0}, {0, 100});

  const support::PngImage shot = Shot(*display, "renderer2d_picture.png");
  int worst = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      const Rgb direct = shot.At(x, y), pictured = shot.At(x + 100, y);
      worst = std::max({worst, std::abs(direct.r - pictured.r), std::abs(direct.g - pictured.g),
                        std::abs(direct.b - pictured.b)});
    }
  }
  // Layers of partial cover kept in 8 bits round a little differently off-screen; alpha applied twice
  // or lost would be off by tens.
  EXPECT_LE(worst, 6);
}

TEST(Renderer2D, TrimmedPicturesKeepOnlyWhatWasDrawnOn) {
  std::string error;
  auto display = Display::CreateHeadless({"Plank Drop", 60, 40, false}, &error);
  ASSERT_NE(display, nullptr) << error;
  Renderer2D renderer(*display);
  ASSERT_TRUE(renderer.BeginTexture(50, 40));
  renderer.FillRect({10, 5}, {20, 10}, {0, 0, 1, 0.5f});
  renderer.FillRect({12, 30}, {1, 1}, {1, 0, 0, 1});
  PixelRect kept;
  const Renderer2D::OwnedTexture trimmed = renderer.EndTexture(&kept);
  ASSERT_TRUE(trimmed);
  EXPECT_EQ(kept.x, 10);
  EXPECT_EQ(kept.y, 5);
  EXPECT_EQ(kept.width, 20);
  EXPECT_EQ(kept.height, 26);

  // Drawn back where it was cut from, the trimmed texture shows the same pixels.
  renderer.Clear(Color::White());
  renderer.DrawTexture(trimmed.id(), {10, 5}, {20, 0}, {0, 26});
  const support::PngImage shot = Shot(*display, "renderer2d_trimmed.png");
  EXPECT_TRUE(support::Near(shot.At(20, 10), {128, 128, 255}, 2)) << shot.At(20, 10);
  EXPECT_TRUE(support::Near(shot.At(12, 30), {255, 0, 0}, 1)) << shot.At(12, 30);
  EXPECT_TRUE(support::Near(shot.At(20, 20), {255, 255, 255}, 0)) << shot.At(20, 20);

  ASSERT_TRUE(renderer.BeginTexture(8, 8));
  EXPECT_FALSE(renderer.EndTexture(&kept));
  EXPECT_EQ(kept.width, 0);
}

// Layers composed into one texture land as the same calls would on the display, in their order.
TEST(Renderer2D, ComposedTexturesStackTheirLayers) {
  std::string error;
  auto display = Display::CreateHeadless({"Plank Drop", 40, 20, false}, &error);
  ASSERT_NE(display, nullptr) << error;
  Renderer2D renderer(*display);
  const std::uint8_t white[] = {255, 255, 255, 255};
  const Renderer2D::OwnedTexture dot = renderer.Own(renderer.CreateTexture(1, 1, white));
  const Renderer2D::TextureLayer layers[] = {{dot.id(), {0, 0}, {20, 0}, {0, 20}, {1, 0, 0, 1}},
                                             {dot.id(), {5, 5}, {10, 0}, {0, 10}, {0, 0, 1, 0.5f}}};
  const Renderer2D::OwnedTexture composed = renderer.ComposeTexture(20, 20, layers);
  ASSERT_TRUE(composed);

  renderer.Clear(Color::White());
  renderer.DrawTexture(composed.id(), {20, 0}, {20, 0}, {0, 20});
  const support::PngImage shot = Shot(*display, "renderer2d_composed.png");
  EXPECT_TRUE(support::Near(shot.At(5, 10), {255, 255, 255}, 1)) << shot.At(5, 10);
  EXPECT_TRUE(support::Near(shot.At(22, 2), {255, 0, 0}, 1)) << shot.At(22, 2);
  EXPECT_TRUE(support::Near(shot.At(30, 10), {128, 0, 127}, 2)) << shot.At(30, 10);
}

TEST(Renderer2D, OwnedTexturesBelongToTheirRendererAndMayOutliveIt) {
  std::string error;
  auto display = Display::CreateHeadless({"Plank Drop", 8, 8, false}, &error);
  ASSERT_NE(display, nullptr) << error;
  const std::uint8_t texel[] = {1, 2, 3, 255};
  Renderer2D::OwnedTexture kept;
  {
    Renderer2D renderer(*display);
    Renderer2D::OwnedTexture first = renderer.Own(renderer.CreateTexture(1, 1, texel));
    EXPECT_TRUE(renderer.Owns(first));
    const Renderer2D::TextureId id = first.id();
    first.Reset();
    EXPECT_FALSE(renderer.Owns(first));
    // The freed slot is taken again.
    kept = renderer.Own(renderer.CreateTexture(1, 1, texel));
    EXPECT_EQ(kept.id(), id);

    Renderer2D other(*display);
    EXPECT_FALSE(other.Owns(kept));
    EXPECT_TRUE(renderer.Owns(kept));
  }
  // A renderer made later, perhaps where the old one lived, does not take the old texture for its own.
  Renderer2D later(*display);
  EXPECT_FALSE(later.Owns(kept));
  kept.Reset();
}

}  // namespace
}  // namespace engine
