/*
 * Collects the boosters chosen before a level and fires them on the board shortly after it is
 * entered. AddUsingBooster fills the list, OnEnterLevel moves it into a coroutine, and after the
 * delay the entries lead to StrikeLightning or DropBomb. A strike shows its flash through
 * PlayThunder before the plate is removed, and two tweens held as members fade and hide that
 * flash.
 */
#include "game/board/PreBoosterController.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/board/Plate.h"
#include "game/board/PlateGameController.h"
#include "game/board/RecordDataSceneObject.h"
#include "game/board/UndoController.h"
#include "game/effects/ParticleController.h"

namespace game {

void PreBoosterController::OnDestroy() {
  // Both tweens are linked to the effect object rather than to this controller, so they are
  // stopped here by hand.
  thunderHide_.Kill();
  thunderFade_.Kill();
}

void PreBoosterController::AddUsingBooster(ItemType type) {
  if (std::find(choosingBooster.begin(), choosingBooster.end(), type) == choosingBooster.end()) {
    choosingBooster.push_back(type);
  }
}

void PreBoosterController::OnEnterLevel(PlateGameController& board) {
  if (choosingBooster.empty()) return;
  // Taken now: whatever enters a level after this one finds the list empty.
  std::vector<ItemType> chosen = std::exchange(choosingBooster, {});
  // The coroutine owns its list, so it outlives this call; the board travels as a handle because
  // it may be destroyed during the wait.
  StartCoroutine(EnterLevelRoutine(engine::Handle<PlateGameController>(&board), std::move(chosen)));
}

engine::Routine PreBoosterController::EnterLevelRoutine(engine::Handle<PlateGameController> board,
                                                       std::vector<ItemType> chosen) {
  co_await engine::RealSeconds(EnterDelay);
  for (const ItemType type : chosen) {
    // A level left within the pause takes its boosters with it.
    if (!board) co_return;
    // Other item types have no effect here, yet they are used up too, since the list was emptied
    // on entry.
    if (type == ItemType::PreBooster_Lightning_Strike) {
      StrikeLightning(*board);
    } else if (type == ItemType::PreBooster_Bomb) {
      DropBomb();
    }
  }
}

Plate* PreBoosterController::StrikeLightning(PlateGameController& board) {
  std::vector<Plate*> live;
  for (const auto& plate : board.plates) {
    if (plate && plate->gameObject()->activeInHierarchy()) live.push_back(plate.Get());
  }
  // Also protects the draw below, which has no valid index in an empty list.
  if (live.empty()) return nullptr;
  Plate* struck = live[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(live.size())))];
  // Played before RemovePlate, while the plate still stands where the flash belongs.
  PlayThunder(struck->transform()->position());
  // The strike keeps no undo step: taking back a move made before it must not bring the plate back.
  if (UndoController* undo = board.Undos()) undo->Forget(struck->GetComponent<RecordDataSceneObject>());
  board.RemovePlate(struck, true);
  return struck;
}

engine::GameObject* PreBoosterController::DropBomb() {
  if (!bombTemplate) {
    engine::Log::Warning("[PreBoosterController] no bomb template; the bomb booster does nothing");
    return nullptr;
  }
  const engine::Camera* camera = engine::Camera::main();
  // The camera's y plus half the view height: a camera at y 1 with size 5 gives 6. Without a main
  // camera the bomb starts at y 0.
  const float top = camera ? camera->transform()->position().y + camera->orthographicSize : 0.0f;
  engine::GameObject* bomb = bombTemplate(nullptr);
  if (bomb) bomb->transform()->SetPosition({0, top, 0});
  return bomb;
}

void PreBoosterController::PlayThunder(engine::Vec3 at) {
  engine::GameObject* effect = thunderEffect.Get();
  if (!effect) return;
  // A strike during an earlier flash must stop that flash's tweens, or the old hide would switch
  // the new one off too soon.
  thunderHide_.Kill();
  thunderFade_.Kill();
  // Only x and y follow the plate; the effect keeps its own z.
  effect->transform()->SetPosition({at.x, at.y, effect->transform()->position().z});
  effect->SetActive(true);
  ParticleController::PlayInPlace(effect);
  std::vector<engine::Handle<engine::SpriteRenderer>> looks;
  for (engine::SpriteRenderer* look : effect->GetComponentsInChildren<engine::SpriteRenderer>()) {
    // An earlier fade may have left the pieces transparent.
    look->color.a = 1;
    looks.emplace_back(look);
  }
  // The bolt fades as one; each piece keeps its own colour.
  thunderFade_ = engine::Tweens::To([] { return 1.0f; },
                                    [looks](float a) {
                                      for (const auto& look : looks) {
                                        if (look) look->color.a = a;
                                      }
                                    },
                                    0.0f, ThunderSeconds)
                     .SetUpdate(true)
                     .SetLink(effect);
  // Captured as a handle, so the delayed call can tell when the effect has been destroyed.
  const engine::Handle<engine::GameObject> hidden(effect);
  thunderHide_ = engine::Tweens::DelayedCall(
                     ThunderSeconds,
                     [hidden] {
                       if (hidden) hidden->SetActive(false);
                     },
                     true)
                     .SetLink(effect);
}

}  // namespace game
