#pragma once
#include <any>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/board/LoseType.h"

namespace game {

class LockedHole;
class LoopMechanicController;
class Nail;
class NailHole;
class NailRemover;
struct PriceInfo;
class Plate;
class PlateBasket;
class TimeModeControl;
class UndoController;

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
  // The board's undo steps; unset, the one on the board's own object.
  engine::Handle<UndoController> undoController;
  // Asked before a tap is looked at and before a nail is lifted.
  engine::Handle<LoopMechanicController> loopMechanicController;
  // The remove-nail booster, found in the scene when the board starts; while it is armed a tap on a
  // nail takes it off instead of lifting it.
  engine::Handle<engine::Component> removeNailButton;
  NailRemover* RemoveNailButton() const;

  // The add-hole booster was used in this level; survives a restart of the same level.
  static inline bool unlockedHole = false;
  bool isWon = false;
  int collectedWood = 0;  // wood earned in this level
  bool woodCredited = false;  // collectedWood is in the save record since the win

  engine::Handle<engine::GameObject> unlockHolePs;  // the effect shown where a hole unlocks
  engine::RoutineId updateNailHoleRoutine = 0;
  // Game time of the last level build; none yet at first.
  float lastGenTime = -std::numeric_limits<float>::infinity();

  // Holes closer than this to a tap are candidates for the lifted nail.
  static constexpr float HolePickRadius = 1.2f;

  // Pauses between the start of a built board and its level entry.
  static constexpr float LevelEnterDelay = 0.5f;
  static constexpr float HardLevelEnterDelay = 1.5f;

  // Builds the scene's level over several frames, then calls `callback`. The plain board has
  // nothing to build: it finishes at once without calling back.
  void GenLevel(std::function<void()> callback);
  // Starts a built board: sounds, baskets, taps, and the level entry after a short pause.
  virtual void Init();
  // Each plate-layer holder gives its plates their layer, counting from 1.
  void InitPlateLayer();
  void OptimizePlate(Plate* plate);
  // False when the plate's collider overlaps another plate of its layer; both show their error mark.
  bool CheckCollidePlateSameLayer(Plate* plate, const std::vector<Plate*>& all);
  // True on a map's last sub-level, where the result screen follows the win.
  static bool IsLastSubLevel();

  // Remote value: the pause before the win is reported on a map's last sub-level.
  float delayShowInterPopupWin = 0.5f;
  static constexpr float WoodBarDelay = 1.3f;
  static constexpr float WinDelay = 1.3f;
  // Wood for one plate is drawn from [WoodMin, WoodMaxExclusive).
  static constexpr int WoodMin = 1;
  static constexpr int WoodMaxExclusive = 6;

  // A tap: the hits of the tap circle (nearest first) and its world position.
  virtual void OnTouch(int count, std::span<const engine::RaycastHit2D> hits, engine::Vec3 worldPosition);
  void VibratePop();
  // Not unremovable, and the loop mechanic lets it go.
  bool CanPickNail(const Nail& nail) const;
  // A tap the board refuses (a nail that cannot move, a hole it cannot take): the knock and the
  // nail's twist, once a tap.
  void RefuseTap(Nail& nail);

  // The board's side of an undo: the lifted nail goes down, the record comes back, plates that
  // left return, and after three frames every hole tells the nails in it that it is theirs. False,
  // with nothing changed, when there is no step to take back or the level is already won.
  bool Undo();
  // Whether an undo would take a step back now.
  bool CanUndo();
  UndoController* Undos();
  // Appends a plate not yet in play and announces it.
  void AddPlate(Plate* plate);
  // Appends plates to those in play without a word (a sawn plate's pieces).
  void AddPlates(const std::vector<Plate*>& added);
  // Developer test mode: a fresh generated hole at the tap, on the board's plane.
  NailHole* AddHole(engine::Vec3 worldPosition);

  void PlayUnlockHolePs(engine::Vec3 position);
  void ResetAllHole() { allHoles.reset(); }
  // The add-hole booster: opens the first locked extra hole, with sound.
  void UnlockHole();

  // A basket caught the plate.
  void OnPlateComplete(Plate* plate) { RemovePlate(plate, true); }
  // Takes the plate out of play; the first time it leaves it pays wood. Always checks for a win.
  virtual void RemovePlate(Plate* plate, bool hidePlate);
  // The plate need not leave for a win.
  void AddIgnorePlate(Plate* plate);
  // skipDelay runs the win steps now rather than after WinDelay.
  virtual void DoWin(bool showInterstitial, bool skipDelay);
  // The level timer ran out: the lose panel shows under the offer of more time.
  void Lose(LoseType loseType);
  // The board's countdown, on its own object; null when the board has none.
  TimeModeControl* TimeMode();

 protected:
  void OnLevelEnter();
  // The add-hole booster's hole comes back open on a restart; otherwise locked extra holes hide.
  void CheckUnlockHoleStatus();
  // Frozen ice shields what lies under it.
  virtual bool IsTouchFrozenIce(int count, std::span<const engine::RaycastHit2D> hits);
  // With no nail lifted nails are tried first, with one lifted holes are.
  void CheckTouchObject(int count, engine::Vec3 worldPosition, std::span<const engine::RaycastHit2D> hits);
  // Nearest first; true when the tap lifted a nail .
  bool CheckColliderNail(const std::vector<Nail*>& candidates);
  // Nearest first; true when the lifted nail went into a hole, its own one included.
  bool CheckColliderHole(const std::vector<NailHole*>& candidates);
  void CheckWin();
  // Every plate still in play is one that need not leave.
  bool CanWinWithIgnorePlate() const;
  virtual engine::Routine GenLevelRoutine(std::function<void()> callback);
  // Locked extra holes hidden, the baskets and the taps handed to this board.
  void HookUpBoard();
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Closing the game in a level not won abandons it: in a mode whose lives pay for leaving, one goes.
  void OnApplicationQuit() override;

 private:
  static inline engine::Handle<PlateGameController> instance_;

  std::vector<NailHole*> HoleCandidates(engine::Vec3 worldPosition);
  // The hole cache, filled again when a hole was added or removed since.
  std::vector<engine::Handle<NailHole>>& AllHoles();
  bool refusedThisTap_ = false;
  engine::Routine RefreshNailHoles();
  engine::Routine RefreshWoodBarLater();
  engine::Routine WinLater(bool showInterstitial);
  void ReportWinLater(bool showInterstitial);
  engine::Routine EnterLevelLater(float delay);
  void RunWinSteps(bool showInterstitial);
  void ReportWin(bool showInterstitial, std::function<void()> then);
  void StartWoodFly(int wood, engine::Vec3 from);
  void OnSkipLevel();
  void OnReceiveMoreTime(PriceInfo price, int seconds);
};

}  // namespace game
