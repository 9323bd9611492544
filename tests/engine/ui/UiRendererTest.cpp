/*
 * Draws real canvases into a headless display and checks pixels of the saved picture. Each test
 * builds its panel, clears the renderer, calls UiRenderer::Draw, then saves a PNG and loads it
 * again to sample colours. The fixture's canvas supplies the scene, so the objects need no
 * registration with the renderer here.
 */
#include "engine/ui/UiRenderer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Renderer2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"
#include "support/PngImage.h"

namespace engine {
namespace {

class UiRendererTest : public ui_test::UiTestScene {};

TEST_F(UiRendererTest, APanelWithATextAndAButtonDraws) {
  // The title needs a font; without this check a missing one would show up only as too few dark
  // pixels at the end.
  ASSERT_NE(Font::Default(), nullptr);
  std::string error;
  DisplayDef def;
  // Half the 1080 x 1920 reference size on both axes, which gives the scale of 0.5 checked after
  // drawing.
  def.width = 540;
  def.height = 960;
  auto display = Display::CreateHeadless(def, &error);
  ASSERT_NE(display, nullptr) << error;
  Renderer2D renderer(*display);

  // Covers x 90 to 990 and y 610 to 1310 on the canvas. The title and button are placed from its
  // bottom-left corner, so the button's centre (450, 160) is canvas point (540, 770), the one
  // sampled below.
  Image* panel = Panel(canvasObject, "Panel", {540, 960}, {900, 700});
  panel->color = {1, 0.97f, 0.9f, 1};
  panel->cornerRadius = 48;
  panel->bottomEdge = 12;
  auto* titleRect = Box(panel->gameObject(), "Title", {450, 520}, {800, 160})->GetComponent<RectTransform>();
  auto* title = titleRect->gameObject()->AddComponent<Text>();
  title->text = "Level <size=90><b>12</b></size>";
  title->fontSize = 72;
  title->color = {0.25f, 0.2f, 0.15f, 1};
  Image* buttonImage = Panel(panel->gameObject(), "Play", {450, 160}, {500, 160});
  buttonImage->color = {0.3f, 0.75f, 0.35f, 1};
  buttonImage->cornerRadius = 40;
  buttonImage->gameObject()->AddComponent<Button>();

  const Color background{0.2f, 0.3f, 0.5f, 1};
  renderer.Clear(background);
  UiRenderer::Draw(renderer);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
  const std::string path = ::testing::TempDir() + "ui_panel.png";
  ASSERT_TRUE(display->SaveScreenshot(path, &error)) << error;
  support::PngImage shot;
  ASSERT_TRUE(shot.Load(path));

  // The background colour as bytes: 0.2 * 255 = 51, 0.3 * 255 = 76.5 and 0.5 * 255 = 127.5. The
  // tolerance of 2 absorbs the rounding.
  const support::Rgb back{51, 77, 128};
  // Canvas point to picture pixel at half scale.
  auto at = [&](float x, float y) { return shot.At(static_cast<int>(x / 2), static_cast<int>((1920 - y) / 2)); };
  EXPECT_TRUE(support::Near(at(20, 20), back, 2));
  EXPECT_TRUE(support::Near(at(100, 620), back, 2)) << "outside the panel's left edge";
  EXPECT_TRUE(support::Near(at(540, 950), {255, 247, 230}, 2)) << "panel fill";
  EXPECT_TRUE(support::Near(at(540, 770), {77, 191, 89}, 2)) << "button fill";
  // Only 4 units in from the corner on both axes. The corner arc's centre is (138, 658), about 62
  // away and so beyond the radius of 48.
  EXPECT_TRUE(support::Near(at(94, 614), back, 2)) << "the rounded corner is cut";

  // The title's letters: some pixels in its band are much darker than the panel.
  int inked = 0;
  // Steps of 2 canvas units visit each picture pixel once. The title's red is about 64 and the
  // panel's 255, so 150 separates letters from fill.
  for (int x = 140; x < 940; x += 2) {
    for (int y = 1060; y < 1200; y += 2) {
      const support::Rgb p = at(static_cast<float>(x), static_cast<float>(y));
      inked += p.r < 150;
    }
  }
  EXPECT_GT(inked, 50);
}

TEST_F(UiRendererTest, AHiddenGroupDrawsNothing) {
  std::string error;
  auto display = Display::CreateHeadless({}, &error);
  ASSERT_NE(display, nullptr) << error;
  Renderer2D renderer(*display);
  Image* panel = Panel(canvasObject, "Panel", {540, 960}, {900, 700});
  panel->color = Color::White();
  // The group sits on the panel's own object, so its alpha has to affect that object's image as
  // well.
  panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
  renderer.Clear(Color::Black());
  UiRenderer::Draw(renderer);
  const std::string path = ::testing::TempDir() + "ui_hidden.png";
  ASSERT_TRUE(display->SaveScreenshot(path, &error)) << error;
  support::PngImage shot;
  ASSERT_TRUE(shot.Load(path));
  // With a tolerance of 0 the pixel must be exactly the black it was cleared to.
  EXPECT_TRUE(support::Near(shot.At(540, 960), {0, 0, 0}, 0));
}

}  // namespace
}  // namespace engine
