#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/common/Singleton.h"
#include "game/economy/ItemType.h"

namespace engine {
class GameObject;
}

namespace game {

class Plate;
class PlateGameController;

// The boosters chosen before a level (a lightning strike, a falling bomb) and what they do once the
// level has been entered. What was chosen fires once, for the level it was chosen for: entering a
// level empties the list, so a restart or the next sub-level gets nothing more for free.
class PreBoosterController : public Singleton<PreBoosterController> {
 public:
  // From the level's entry to the strike and the drop.
  static constexpr float EnterDelay = 0.5f;
  // How long the strike's flash stays on the board.
  static constexpr float ThunderSeconds = 0.6f;

  // In the order chosen, each at most once.
  std::vector<ItemType> choosingBooster;
  // Played where the lightning strikes; kept hidden in between.
  engine::Handle<engine::GameObject> thunderEffect;
  // A bomb with no plate to carry it: made at the top edge of the view, it falls onto the board.
  engine::Prefab bombTemplate;

  void ClearUsingBooster() { choosingBooster.clear(); }
  void AddUsingBooster(ItemType type);
  // The board has entered its level: half a second later the chosen boosters fire on it.
  void OnEnterLevel(PlateGameController& board);
  // A plate of the board's live ones, drawn from the game's random source, struck off the board: it
  // pays its wood and may win the level. The nails that held it stay. Null when no plate is left.
  Plate* StrikeLightning(PlateGameController& board);
  // The free bomb at the top edge of the view, horizontally centred; null without a template.
  engine::GameObject* DropBomb();

 protected:
  void OnDestroy() override;

 private:
  engine::Routine EnterLevelRoutine(engine::Handle<PlateGameController> board, std::vector<ItemType> chosen);
  void PlayThunder(engine::Vec3 at);

  engine::Tween thunderHide_;
  engine::Tween thunderFade_;
};

}  // namespace game
