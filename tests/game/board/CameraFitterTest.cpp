/*
 * Checks how an orthographic camera is moved and zoomed so that the stretch between two markers
 * lies in the screen area the interface bars leave free. The fixture wires camera, markers,
 * background and canvas holders into the fitter; a test then places the markers and either lets
 * frames run or calls CheckCam directly. Results are read back by turning screen heights into
 * world heights through the same camera.
 */
#include "game/board/CameraFitter.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/board/ScreenCaptureScript.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using engine::Vec2;

// A level camera over a board area between two markers, with interface bars of 200 px on top and
// 300 px below on a 1080 x 1920 screen.
class CameraFitterTest : public testing_support::EngineTest {
 protected:
  static constexpr float TopBar = 200, BottomBar = 300;

  void SetUp() override {
    EngineTest::SetUp();
    engine::Camera::SetScreenSize({1080, 1920});
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 0, -10});
    camera = go->AddComponent<engine::Camera>();
    camera->orthographicSize = 8;
    capture = go->AddComponent<ScreenCaptureScript>();
    capture->captureStart = engine::GameObject::Create("lower");
    capture->captureEnd = engine::GameObject::Create("upper");
    background = engine::GameObject::Create("background")->AddComponent<engine::SpriteRenderer>();
    background->size = {8, 30};
    fitter = go->AddComponent<CameraFitter>();
    fitter->spriteRenderer = background;
    // The level screen's in-game holders stand at the bars' inner edges.
    engine::GameObject* canvas = engine::GameObject::Create("GamePlayCanvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    // Anchor and pivot share anchorY, so the y offset is the gap between a screen edge and the
    // holder's edge facing it: -200 hangs the top holder below the top, 300 lifts the bottom one
    // above the bottom.
    const auto holder = [canvas](const char* name, float anchorY, float y) {
      auto* rect = engine::GameObject::Create(name, canvas)->AddComponent<engine::RectTransform>();
      rect->SetAnchors({0.5f, anchorY}, {0.5f, anchorY});
      rect->pivot = {0.5f, anchorY};
      rect->sizeDelta = {1000, 160};
      rect->anchoredPosition = {0, y};
      return rect;
    };
    fitter->topInGameHolder = holder("TopInGameHolder", 1, -TopBar);
    fitter->bottomInGameHolder = holder("BottomInGameHolder", 0, BottomBar);
  }
  void Markers(float lower, float upper) {
    capture->captureStart->transform()->SetPosition({0, lower, 0});
    capture->captureEnd->transform()->SetPosition({0, upper, 0});
  }
  float WorldY(float screenY) const { return camera->ScreenToWorldPoint({540, screenY}).y; }

  engine::Camera* camera = nullptr;
  ScreenCaptureScript* capture = nullptr;
  engine::SpriteRenderer* background = nullptr;
  CameraFitter* fitter = nullptr;
};

TEST_F(CameraFitterTest, TheBoardAreaSitsInTheMiddleOfTheFreeAreaAFrameAfterStart) {
  Markers(-3.5f, 5.5f);
  Frame();
  EXPECT_EQ(camera->transform()->position().y, 0) << "the canvas lays out first";
  Frame();
  // Screen y counts down from the top, so the free area runs from 200 to 1620 with its middle at
  // 910, and the markers' middle is (-3.5 + 5.5) / 2 = 1. At size 8 the 1920 px show 16 units, so
  // the 1420 free px hold about 11.8, enough for the 9 units between the markers.
  const float middle = WorldY((TopBar + 1920 - BottomBar) / 2);
  EXPECT_NEAR(middle, 1, 1e-4f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 8) << "it fits, so no zoom";
  EXPECT_GT(WorldY(TopBar), 5.5f);
  EXPECT_LT(WorldY(1920 - BottomBar), -3.5f);
}

TEST_F(CameraFitterTest, ABoardTallerThanTheFreeAreaZoomsOutUntilItFits) {
  // These 14 units exceed the 11.8 that fit at size 8; the size has to reach at least 14 * 1920 /
  // 1420 / 2, about 9.5.
  Markers(-7, 7);
  fitter->CheckCam();
  EXPECT_GT(camera->orthographicSize, 8);
  EXPECT_GE(WorldY(TopBar), 7);
  EXPECT_LE(WorldY(1920 - BottomBar), -7);
  EXPECT_NEAR(WorldY((TopBar + 1920 - BottomBar) / 2), 0, 1e-4f);
}

TEST_F(CameraFitterTest, TheBackgroundsWidthIsAlwaysShownWithItsMargin) {
  Markers(-1, 1);
  // The markers are just 2 apart, so the width decides: 20 plus 5% is 21, and at an aspect of
  // 0.5625 that takes a half height of about 18.7.
  background->size = {20, 30};
  fitter->CheckCam();
  EXPECT_NEAR(camera->orthographicSize, 20 * 1.05f / 2 / camera->aspect(), 1e-4f);
  EXPECT_GE(camera->ViewSize().x, 21 - 1e-3f);
}

}  // namespace
}  // namespace game
