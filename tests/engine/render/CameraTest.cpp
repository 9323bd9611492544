/*
 * Pins down how a camera maps between screen pixels and world units and how the main camera is
 * chosen. The screen size is set on the class, not on one camera, so the fixture resets it after
 * each test.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class CameraTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    Camera::SetScreenSize({1080, 1920});
    EngineTest::TearDown();
  }
};

TEST_F(CameraTest, ScreenAndWorldMapBothWays) {
  GameObject* go = GameObject::Create("cam");
  go->SetTag("MainCamera");
  go->transform()->SetPosition({2, 1, -10});
  auto* cam = go->AddComponent<Camera>();
  cam->orthographicSize = 8;
  Camera::SetScreenSize({540, 960});
  EXPECT_EQ(Camera::main(), cam);
  // Half the view height is 8 units, so 960 pixels span 16 units: 60 per unit.
  EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 60);
  const Vec3 centre = cam->ScreenToWorldPoint({270, 480});
  EXPECT_FLOAT_EQ(centre.x, 2);
  EXPECT_FLOAT_EQ(centre.y, 1);
  const Vec3 topLeft = cam->ScreenToWorldPoint({0, 0});
  EXPECT_FLOAT_EQ(topLeft.x, 2 - 4.5f);
  EXPECT_FLOAT_EQ(topLeft.y, 1 + 8);
  // Screen y grows downwards: 3 units below the camera is 3 * 60 = 180 pixels below the centre.
  const Vec2 back = cam->WorldToScreenPoint({3.5f, -2, 0});
  EXPECT_FLOAT_EQ(back.x, 270 + 90);
  EXPECT_FLOAT_EQ(back.y, 480 + 180);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSkipsDisabledOnes) {
  auto* plain = GameObject::Create("a")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), plain);
  GameObject* tagged = GameObject::Create("b");
  tagged->SetTag("MainCamera");
  auto* mainCam = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), mainCam);
  mainCam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), plain);
}

}  // namespace
}  // namespace engine
