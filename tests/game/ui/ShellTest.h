#pragma once
#include <gtest/gtest.h>

#include "content/TopCanvasBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/SaveController.h"
#include "game/levels/GameController.h"
#include "game/levels/LevelController.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/ui/TopCanvas.h"
#include "support/EngineTest.h"

namespace game::shell_test {

// The built top canvas on a reference-sized screen, a save record on a clean store, and an event
// system the test feeds with its own taps.
class ShellTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Camera::SetScreenSize({1080, 1920});
    save = engine::GameObject::Create("save")->AddComponent<SaveController>();
    levels = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    flow = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    top = content::BuildTopCanvas();
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(TopCanvas::Instance(), top);
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    EngineTest::TearDown();
  }

  // A press and release on the middle of `button`, through the pointer path a player's finger takes.
  void Tap(const engine::Button& button) {
    const engine::Canvas* canvas = engine::Canvas::Of(*button.gameObject());
    ASSERT_NE(canvas, nullptr);
    const engine::Vec2 at = canvas->ToScreen(button.GetComponent<engine::RectTransform>()->WorldRect().Center());
    input.InjectPointerDown(at);
    Step();
    input.InjectPointerUp(at);
    Step();
    Step();
  }
  void Step() {
    input.BeginFrame();
    events->Process(input);
  }

  LevelController* levels = nullptr;
  GameController* flow = nullptr;
  SaveController* save = nullptr;
  engine::EventSystem* events = nullptr;
  TopCanvas* top = nullptr;
  engine::Input input;
};

}  // namespace game::shell_test
