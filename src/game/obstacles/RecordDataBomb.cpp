/*
 * Finds the bomb on its own object when none is held and rearms it after a restore.
 */
#include "game/obstacles/RecordDataBomb.h"

#include "game/obstacles/BombObstacle.h"

namespace game {

void RecordDataBomb::OnApply() {
  if (!_bomb) _bomb = GetComponent<BombObstacle>();
  if (BombObstacle* bomb = _bomb.Get()) bomb->Rearm();
}

}  // namespace game
