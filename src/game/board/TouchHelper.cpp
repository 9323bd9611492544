#include "game/board/TouchHelper.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/loop/Application.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/board/NailHole.h"
#include "game/board/PlateGameController.h"
#include "game/board/UndoController.h"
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
  // Holes have no collider of their own (their sensor asks on demand), so the tap is matched against
  // the circles they are drawn as. Only holes placed by the level's author go; the generated ones
  // under nails stay.
  const std::string holeTag(GameConstant::Tag::NailHole);
  bool removed = false;
  for (NailHole* hole : engine::SceneManager::FindObjectsOfType<NailHole>()) {
    engine::GameObject* go = hole->gameObject();
    if (!go->CompareTag(holeTag) || go->name().find("GenHole") != std::string::npos) continue;
    const float radius = HoleRadius * std::fabs(hole->transform()->lossyScale().x);
    if (engine::Vec2::Distance(hole->transform()->position().xy(), world.xy()) > radius) continue;
    go->SetActive(false);
    engine::Object::Destroy(go);
    removed = true;
  }
  // An undo step could put a nail back where the hole was.
  if (UndoController* undo = UndoController::Instance(); undo && removed) undo->Clear();
  if (PlateGameController* board = PlateGameController::Instance()) board->ResetAllHole();
  return true;
}

}  // namespace game
