#include "game/board/TouchHelper.h"

#include "engine/physics/Physics2D.h"
#include "engine/loop/Application.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"

namespace game {

void TouchHelper::Awake() { Singleton<TouchHelper>::Awake(); }

void TouchHelper::Start() {
  mainCam = engine::Camera::main();
  hitColliders_.assign(HitBufferSize, engine::RaycastHit2D{});
}

engine::Input* TouchHelper::CurrentInput() {
  if (inputSource) return inputSource;
  engine::Application* app = engine::Application::Current();
  return app ? &app->GetInput() : nullptr;
}

void TouchHelper::Update() {
  if (IsDuplicate()) return;
  const engine::Input* input = CurrentInput();
  if (!input || !input->GetMouseButtonUp(0)) return;
  HandleInput(input->MousePosition());
}

void TouchHelper::HandleInput(engine::Vec2 touchPosition) {
  const bool overUI = isPointerOverUI ? isPointerOverUI(touchPosition) : engine::EventSystem::IsPointerOverUI(touchPosition);
  if (overUI) return;
  // A camera made after this component started is picked up at the first tap.
  if (!mainCam) mainCam = engine::Camera::main();
  if (!mainCam) return;
  if (hitColliders_.empty()) hitColliders_.assign(HitBufferSize, engine::RaycastHit2D{});
  const engine::Vec3 world = mainCam->ScreenToWorldPoint(touchPosition);
  if (developerTap && developerTap(world)) return;
  const int count = engine::Physics2D::CircleCast(world.xy(), TapRadius, {0, 0}, CastLength, tapLayerMask, hitColliders_);
  if (onHit_) onHit_(count, hitColliders_, world);
}

}  // namespace game
