#include "game/board/PlateGameController.h"

#include "engine/core/Transform.h"
#include "game/board/BoardFeedback.h"
#include "game/board/LockedHole.h"
#include "game/common/GameConstant.h"
#include "game/ui/EventSystemServiceStatic.h"

namespace game {

void PlateGameController::Awake() { instance_ = this; }

void PlateGameController::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

void PlateGameController::ChangeBg(const std::string& bgId) {
  BoardFeedback::StoreBackground(bgId);
  EventSystemServiceStatic::DispatchAll(GameConstant::BatchEventName::OnChangeBg);
}

void PlateGameController::PlayUnlockHolePs(engine::Vec3 position) {
  if (!unlockHolePs) return;
  unlockHolePs->transform()->SetPosition(position);
  BoardFeedback::PlayEffect(unlockHolePs.Get());
}

void PlateGameController::AddPlates(const std::vector<engine::Handle<Plate>>& added) {
  plates.insert(plates.end(), added.begin(), added.end());
}

void PlateGameController::UnlockHole() {
  if (lockedHoles.empty()) return;
  unlockedHole = true;
  if (LockedHole* first = lockedHoles.front().Get()) first->Unlock(true);
  lockedHoles.erase(lockedHoles.begin());
}

}  // namespace game
