/*
 * Checks how anchors, pivot, offset, size and scale turn into world rectangles, and how the canvas
 * maps to screens of other shapes. The first two tests work in canvas units on the fixture's 1080
 * x 1920 screen, where the canvas centre is (540, 960). The last one changes the screen size and
 * converts points to screen pixels and back.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/UiTestScene.h"

namespace engine {
namespace {

class RectTransformTest : public ui_test::UiTestScene {};

// Compares edge by edge with a small tolerance, since scaling and anchor fractions can leave float
// rounding errors.
void ExpectRect(const Rect& actual, Rect expected) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
  EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
  EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
  // A 1000 x 800 panel centred on the canvas; its children are placed inside it.
  GameObject* panelObject = GameObject::Create("Panel", canvasObject);
  // Anchors and pivot are left at their defaults, which the check below needs to be the centre:
  // 540 - 500 = 40 and 960 - 400 = 560.
  auto* panel = panelObject->AddComponent<RectTransform>();
  panel->sizeDelta = {1000, 800};
  ExpectRect(panel->WorldRect(), {{40, 560}, {1040, 1360}});

  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
  };
  // The size is the anchor span plus sizeDelta, so a negative delta insets: 1000 - 40 = 960 wide,
  // from x 60 to 1020. The pivot is the point of the rectangle that anchoredPosition places: in
  // the top-left case it lands at (40 + 20, 1360 - 30) = (60, 1330), and the rectangle extends
  // right and down from there.
  const Case cases[] = {
      {"stretched fills the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{40, 560}, {1040, 1360}}},
      {"stretched with an inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {{60, 610}, {1020, 1310}}},
      {"top-left corner, pivot top left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {{60, 1230}, {260, 1330}}},
      {"bottom-right corner, pivot centre", {1, 0}, {1, 0}, {0.5f, 0.5f}, {-100, 50}, {200, 100}, {{840, 560}, {1040, 660}}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {{40, 1240}, {1040, 1360}}},
      {"left half with a pivot offset", {0, 0}, {0.5f, 1}, {0, 0}, {10, 0}, {0, 0}, {{50, 560}, {550, 1360}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* rect = GameObject::Create(c.what, panelObject)->AddComponent<RectTransform>();
    rect->SetAnchors(c.anchorMin, c.anchorMax);
    rect->pivot = c.pivot;
    rect->anchoredPosition = c.anchoredPosition;
    rect->sizeDelta = c.sizeDelta;
    ExpectRect(rect->WorldRect(), c.expected);
  }
}

TEST_F(RectTransformTest, ScaleShrinksAboutThePivotAndCarriesToChildren) {
  GameObject* popup = GameObject::Create("Popup", canvasObject);
  auto* rect = popup->AddComponent<RectTransform>();
  rect->sizeDelta = {800, 400};
  auto* child = GameObject::Create("Corner", popup)->AddComponent<RectTransform>();
  child->SetAnchors({1, 1}, {1, 1});
  child->pivot = {1, 1};
  child->anchoredPosition = {-20, -20};
  child->sizeDelta = {100, 100};

  // Halves the popup about its centre pivot, to 400 x 200. The child's offset shrinks along with
  // its size: its top-right corner is 10 in from the popup's corner (740, 1060), and it is 50
  // wide.
  popup->transform()->SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(rect->WorldRect(), {{340, 860}, {740, 1060}});
  ExpectRect(child->WorldRect(), {{680, 1000}, {730, 1050}});
}

TEST_F(RectTransformTest, CanvasMatchesWidthOnTallPhonesAndHeightOnWideScreens) {
  struct Case {
    const char* what;
    Vec2 screen;
    float scale;
    Vec2 canvasSize;
  };
  // The scale is the smaller of the width and height ratios to 1080 x 1920. The phone has 0.667
  // and 0.8125, so width decides; the tablet has 1.42 and 1.07, so height does. The canvas size is
  // the screen size divided by that scale, for example 1560 / 0.667 = 2340.
  const Case cases[] = {
      {"reference screen", {1080, 1920}, 1.0f, {1080, 1920}},
      {"tall phone, 9:19.5", {720, 1560}, 720.0f / 1080, {1080, 2340}},
      {"tablet, 3:4", {1536, 2048}, 2048.0f / 1920, {1440, 1920}},
  };
  // Made once, before the loop, so its rectangle has to follow each new screen size.
  auto* bottomBar = GameObject::Create("BottomBar", canvasObject)->AddComponent<RectTransform>();
  bottomBar->SetAnchors({0, 0}, {1, 0});
  bottomBar->pivot = {0.5f, 0};
  bottomBar->sizeDelta = {0, 200};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Camera::SetScreenSize(c.screen);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
    EXPECT_NEAR(canvas->Size().x, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(canvas->Size().y, c.canvasSize.y, 1e-2f);
    // The bar spans the screen's width and sits on its bottom edge, 200 reference pixels high.
    const Rect bar = bottomBar->WorldRect();
    const Vec2 topLeft = canvas->ToScreen({bar.min.x, bar.max.y});
    // Screen y grows downwards while canvas y grows upwards, so the bar's lower edge maps to the
    // full screen height.
    const Vec2 bottomRight = canvas->ToScreen({bar.max.x, bar.min.y});
    EXPECT_NEAR(topLeft.x, 0, 1e-2f);
    EXPECT_NEAR(bottomRight.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(bottomRight.y, c.screen.y, 1e-2f);
    EXPECT_NEAR(bottomRight.y - topLeft.y, 200 * c.scale, 1e-2f);
    const Vec2 back = canvas->FromScreen(topLeft);
    EXPECT_NEAR(back.y, 200, 1e-2f);
  }
}

}  // namespace
}  // namespace engine
