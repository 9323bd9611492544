#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/BoardTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/WorldRenderer.h"
#include "support/EngineTest.h"
#include "support/PngImage.h"

namespace content {
namespace {

using engine::GameObject;

// Objects straight from the templates must draw as the game's pieces, without extra set-up.
class BoardTemplatesLookTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    engine::Camera::SetScreenSize({1080, 1920});
    EngineTest::TearDown();
  }
};

TEST_F(BoardTemplatesLookTest, ScrewsAndHoleRecessesDrawFromTheTemplates) {
  std::string error;
  auto display = engine::Display::CreateHeadless({"Plank Drop", 180, 320, false}, &error);
  ASSERT_NE(display, nullptr) << error;
  engine::Renderer2D renderer(*display);
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>()->orthographicSize = 2;  // 80 pixels per unit

  BuildHole(nullptr)->transform()->SetPosition({-1, 0, 0});
  BuildHole(nullptr)->transform()->SetPosition({1, 0, 0});
  BuildNail(nullptr)->transform()->SetPosition({1, 0, 0});

  engine::WorldRenderer world;
  ASSERT_TRUE(world.Draw(renderer));
  const std::string file = (std::filesystem::temp_directory_path() / "board_templates_look.png").string();
  ASSERT_TRUE(display->SaveScreenshot(file, &error)) << error;
  support::PngImage shot;
  ASSERT_TRUE(shot.Load(file));

  const auto background = shot.At(90, 20);
  const auto recess = shot.At(90 - 80, 160);
  const auto screw = shot.At(90 + 80, 160 - 12);  // beside the slot
  auto brightness = [](const auto& p) { return p.r + p.g + p.b; };
  EXPECT_LT(brightness(recess), brightness(background) - 150) << "an empty hole is a dark recess";
  EXPECT_GT(brightness(screw), brightness(recess) + 150) << "a screw covers its hole";
  EXPECT_LT(std::abs(screw.r - screw.b), 40) << "a screw is grey metal, not wood";
}

}  // namespace
}  // namespace content
