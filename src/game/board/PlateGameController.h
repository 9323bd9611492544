#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector.h"
#include "engine/routine/RoutineScheduler.h"

namespace game {

class LockedHole;
class Nail;
class NailHole;
class Plate;
class PlateBasket;

// The board of the current level: it owns the lists of plates, nails, holes and baskets.
class PlateGameController : public engine::Component {
 public:
  // Set when the board wakes, absent once it is destroyed.
  static PlateGameController* Instance() { return instance_.Get(); }

  bool optimizePolygonCollider = true;
  float optimizeTolerance = 0.07f;      // plate outlines
  float optimizeToleranceNail = 0.05f;  // punched holes

  engine::Handle<engine::GameObject> holeHolder;           // generated holes
  engine::Handle<engine::GameObject> holeSetByHandHolder;  // holes and through-holes of the description
  engine::Handle<engine::GameObject> obstacleHolder;       // frozen ice
  engine::Handle<engine::GameObject> nailHolder;
  // Index i holds plate layer i + 1; at most ten.
  std::vector<engine::Handle<engine::GameObject>> plateLayers;

  std::vector<engine::Handle<NailHole>> nailHoles;
  engine::Prefab holePrefab;  // generated holes
  std::vector<engine::Handle<Plate>> plates;           // still in play
  std::vector<engine::Handle<Plate>> ignoreWinPlates;  // need not leave for a win
  std::vector<engine::Handle<Plate>> completedPlates;  // have left, each once
  std::vector<engine::Handle<PlateBasket>> plateBaskets;
  std::vector<engine::Handle<LockedHole>> lockedHoles;
  std::vector<engine::Handle<engine::GameObject>> autoGenHoles;  // generated under nails
  // Every hole, active or not; found on first use.
  std::optional<std::vector<engine::Handle<NailHole>>> allHoles;
  engine::Handle<Nail> selectingNail;

  // The add-hole booster was used in this level; survives a restart of the same level.
  static inline bool unlockedHole = false;
  bool isWon = false;
  int collectedWood = 0;  // wood earned in this level

  engine::Handle<engine::GameObject> unlockHolePs;  // the effect shown where a hole unlocks
  std::function<void()> onWin;                      // for the design mode
  engine::RoutineId updateNailHoleRoutine = 0;
  float lastGenTime = 0;

  // Stores the equipped background and tells the views.
  void ChangeBg(const std::string& bgId);
  void PlayUnlockHolePs(engine::Vec3 position);
  // Without an event.
  void AddPlates(const std::vector<engine::Handle<Plate>>& added);
  void ResetAllHole() { allHoles.reset(); }
  // The add-hole booster: opens the first locked extra hole, with sound.
  void UnlockHole();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Handle<PlateGameController> instance_;
};

}  // namespace game
