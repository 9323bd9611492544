#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/WorldRenderer.h"
#include "game/common/BoardLayers.h"
#include "support/EngineTest.h"
#include "support/PngImage.h"

namespace testing_support {

// The world drawn into a small off-screen picture and read back, for tests of how things look. The
// board's physics and sorting layers are in place.
class PictureTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::BoardLayers::InstallPhysicsLayers();
    world.SetSortingLayers(game::BoardLayers::SortingLayers());
  }
  // A headless picture of width x height pixels, seen by a main camera at the origin showing
  // `cameraHalfHeight` world units above and below its centre.
  void OpenPicture(int width, int height, float cameraHalfHeight) {
    std::string error;
    display = engine::Display::CreateHeadless({"Plank Drop", width, height, false}, &error);
    ASSERT_NE(display, nullptr) << error;
    renderer = std::make_unique<engine::Renderer2D>(*display);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = cameraHalfHeight;
  }
  // Draws the world and reads the picture back from a PNG of that name in the temporary folder.
  support::PngImage Shot(const std::string& name) {
    EXPECT_TRUE(world.Draw(*renderer));
    const std::string file = (std::filesystem::temp_directory_path() / name).string();
    std::string error;
    EXPECT_TRUE(display->SaveScreenshot(file, &error)) << error;
    support::PngImage shot;
    EXPECT_TRUE(shot.Load(file));
    return shot;
  }
  void TearDown() override {
    renderer.reset();
    display.reset();
    engine::Camera::SetScreenSize({1080, 1920});
    engine::PhysicsLayers::Reset();
    EngineTest::TearDown();
  }

  std::unique_ptr<engine::Display> display;
  std::unique_ptr<engine::Renderer2D> renderer;
  engine::WorldRenderer world;
};

}  // namespace testing_support
