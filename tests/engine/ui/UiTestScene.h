#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace engine::ui_test {

// A reference-sized screen with one canvas, an event system fed by the test's own input, and helpers
// that place rectangles by their centre in canvas units.
class UiTestScene : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Camera::SetScreenSize({1080, 1920});
    canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvas = canvasObject->AddComponent<Canvas>();
    events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  }

  // A child anchored at its parent's bottom-left corner, centred on `centre`.
  static GameObject* Box(GameObject* parent, const std::string& name, Vec2 centre, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->anchoredPosition = centre;
    rect->sizeDelta = size;
    return go;
  }
  static Image* Panel(GameObject* parent, const std::string& name, Vec2 centre, Vec2 size) {
    return Box(parent, name, centre, size)->AddComponent<Image>();
  }

  // Screen point of a canvas point on the current screen.
  Vec2 Screen(Vec2 canvasPoint) const { return canvas->ToScreen(canvasPoint); }

  void Step() {
    input.BeginFrame();
    events->Process(input);
  }
  void Tap(Vec2 canvasPoint) {
    input.InjectPointerDown(Screen(canvasPoint));
    Step();
    input.InjectPointerUp(Screen(canvasPoint));
    Step();
    Step();
  }
  void Drag(Vec2 from, Vec2 to, int steps = 4) {
    input.InjectPointerDown(Screen(from));
    Step();
    for (int i = 1; i <= steps; ++i) {
      input.InjectPointerMove(Screen(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps))));
      Step();
    }
    input.InjectPointerUp(Screen(to));
    Step();
    Step();
  }

  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
  Input input;
};

}  // namespace engine::ui_test
