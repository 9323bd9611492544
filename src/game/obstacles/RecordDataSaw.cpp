/*
 * Returns the saw on its own object to its waiting state after a restore, ending any flight under
 * way.
 */
#include "game/obstacles/RecordDataSaw.h"

#include "game/obstacles/SawObstacle.h"

namespace game {

void RecordDataSaw::OnApply() {
  if (!_sawObstacle) _sawObstacle = GetComponent<SawObstacle>();
  SawObstacle* saw = _sawObstacle.Get();
  if (!saw) return;
  saw->SetActivated(false);
  saw->ResetTimeCounter();
  saw->OnUndo();
}

}  // namespace game
