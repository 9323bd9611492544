#include "game/screens/LevelSnapshot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldRenderer.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Image.h"
#include "game/board/ScreenCaptureScript.h"
#include "game/common/BoardLayers.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/levels/LevelController.h"

namespace game {

void LevelSnapshot::OnEnable() {
  EventSystemServiceStatic::AddListener(this, GameConstant::BatchEventName::OnLoadLevelComplete,
                                        EventDelegate::Bind(this, &LevelSnapshot::OnLoadLevelComplete));
}

void LevelSnapshot::OnDisable() {
  EventSystemServiceStatic::RemoveListener(this, GameConstant::BatchEventName::OnLoadLevelComplete,
                                           EventDelegate::Bind(this, &LevelSnapshot::OnLoadLevelComplete));
}

// Only the map's last sub-level ends on the win screen, so only its entry is drawn.
void LevelSnapshot::OnLoadLevelComplete() {
  const LevelController* levels = LevelController::Instance();
  if (levels && levels->IsLastSubLevel()) StartCoroutine(CaptureNextFrame());
}

// A frame later the board's entry has settled and the loading cover is gone.
engine::Routine LevelSnapshot::CaptureNextFrame() {
  co_await engine::NextFrame();
  Capture();
}

bool LevelSnapshot::Capture() {
  engine::Application* app = engine::Application::Current();
  const engine::Camera* camera = engine::Camera::main();
  engine::Image* target = image.Get();
  if (!app || !camera || !target) return false;
  engine::Renderer2D& renderer = app->GetRenderer();
  // Drawing tells the camera the target's size; the screen's own is put back for taps and the HUD.
  const engine::Vec2 screen = engine::Camera::ScreenSize();
  {
    // Onto the screen as the next frame would draw it (that frame draws over it), then read back.
    engine::WorldRenderer world;
    world.SetSortingLayers(BoardLayers::SortingLayers());
    world.Draw(renderer, *camera);
  }
  const engine::PixelSize drawn = renderer.TargetSize();
  // The table's height between its capture markers, or the whole view, at the picture's shape.
  float top = 0, bottom = static_cast<float>(drawn.height);
  if (const auto* capture = camera->GetComponent<ScreenCaptureScript>(); capture && capture->captureStart && capture->captureEnd) {
    top = camera->WorldToScreenPoint(capture->captureEnd->transform()->position()).y;
    bottom = camera->WorldToScreenPoint(capture->captureStart->transform()->position()).y;
  }
  const float height = std::clamp(bottom - top, 1.0f, static_cast<float>(drawn.height));
  const float width = std::min(height * Aspect, static_cast<float>(drawn.width));
  const engine::PixelRect area{static_cast<int>((static_cast<float>(drawn.width) - width) / 2), static_cast<int>(top),
                               static_cast<int>(width), static_cast<int>(height)};
  picture_ = renderer.CopyPixels(area);
  engine::Camera::SetScreenSize(screen);
  if (picture_.id() == 0) return false;
  target->texture = picture_.id();
  target->textureSize = {area.width, area.height};
  target->color = engine::Color::White();
  return true;
}

}  // namespace game
