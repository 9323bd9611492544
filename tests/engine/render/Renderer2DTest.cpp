#include "engine/render/Renderer2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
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

}  // namespace
}  // namespace engine
