#pragma once
#include "game/levels/LockedHolePlacement.h"

namespace engine {
class GameObject;
}

namespace game {

class PlateGameController;

// Gives the add-hole booster's extra hole a place on a built board whose level gave it none.
class ExtraHolePlacer {
 public:
  // What the extra hole must keep clear of on the board as it stands: the wood of every plate, every
  // hole and nail, the keys, saws, bombs and fans, and the ice; `table` gives the area it may use.
  static LockedHolePlacement Survey(const PlateGameController& board, const engine::GameObject& table);
  // Each extra hole waiting for a place goes to the chosen spot. Without a table or a free spot it
  // leaves the board and the board's list, so the booster has nothing to open: false, with the
  // reason logged.
  static bool PlaceUnplaced(PlateGameController& board, const engine::GameObject* table);
};

}  // namespace game
