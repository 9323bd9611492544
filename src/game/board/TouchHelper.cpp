#include "game/board/TouchHelper.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/loop/Application.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/board/PlateGameController.h"
#include "game/common/GameConstant.h"
#include "game/economy/GameConfigController.h"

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
  if (engine::EventSystem::IsPointerOverUI(touchPosition)) return;
  // A camera made after this component started is picked up at the first tap.
  if (!mainCam) mainCam = engine::Camera::main();
  if (!mainCam) return;
  if (hitColliders_.empty()) hitColliders_.assign(HitBufferSize, engine::RaycastHit2D{});
  const engine::Vec3 world = mainCam->ScreenToWorldPoint(touchPosition);
  if (DeveloperTap(world)) return;
  const int count = engine::Physics2D::CircleCast(world.xy(), TapRadius, {0, 0}, CastLength, tapLayerMask, hitColliders_);
  if (onHit_) onHit_(count, hitColliders_, world);
}

bool TouchHelper::DeveloperTap(engine::Vec3 world) {
  if (!GameConfigController::isTestMode || developerTool == DeveloperTool::None) return false;
  if (developerTool == DeveloperTool::AddHole) {
    if (PlateGameController* board = PlateGameController::Instance()) board->AddHole(world);
    return true;
  }
  // Only holes placed by the level's author go; the generated ones under nails stay.
  std::array<engine::Collider2D*, HitBufferSize> hits{};
  const int count = engine::Physics2D::OverlapPoint(world.xy(), engine::PhysicsLayers::AllLayers, hits);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* hit = hits[static_cast<size_t>(i)] ? hits[static_cast<size_t>(i)]->gameObject() : nullptr;
    if (!hit || !hit->CompareTag(std::string(GameConstant::Tag::NailHole))) continue;
    if (hit->name().find("GenHole") != std::string::npos) continue;
    hit->SetActive(false);
    engine::Object::Destroy(hit);
  }
  if (PlateGameController* board = PlateGameController::Instance()) board->ResetAllHole();
  return true;
}

}  // namespace game
