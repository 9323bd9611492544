#pragma once
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "game/board/PlateGameController.h"

namespace engine {
class PolygonCollider2D;
}

namespace game {

class SliceHelper;
class SlicePlate;

// The board of level descriptions and of the level editor. A description is read into its design
// form (plates without holes, markers, through-holes); the generator turns that into a playable board.
class PlateGameControllerDesignMode : public PlateGameController {
 public:
  // Obstacle templates; a marker whose template is missing stays in its design form.
  engine::Prefab sawPrefab, fanGroupPrefab, fanPrefab, slicePlatePrefab;
  // Temporary nails that punch through every plate over a through-hole.
  engine::Prefab nailPrefab;
  engine::Handle<engine::GameObject> loadingCover;  // shown while the generator runs
  engine::Handle<engine::GameObject> table;         // where an extra hole the level did not place goes
  bool isDesignScene = false;                       // the level editor's scene

  // Less than this much game time after the last start, a new build is ignored.
  static constexpr float GenCooldown = 0.5f;
  // A saw can fly at the earliest this long after the board goes live.
  static constexpr float SawStartDelay = 0.5f;

  void Init() override;

 protected:
  void Start() override {}
  engine::Routine GenLevelRoutine(std::function<void()> callback) override;

  // The obstacle steps for one plate: fans mounted, bombs armed.
  virtual void MountFans(Plate* plate, const std::vector<engine::GameObject*>& fanMarkers);
  virtual void ArmBombs(Plate* plate, const std::vector<engine::GameObject*>& bombMarkers);

 private:
  // What the generator's steps hand on to the later ones.
  struct Build;

  void ShowLoadingCover(bool show);
  // The generator's steps, a frame or a physics step apart.
  bool BeginBuild(Build& build);
  void RestoreOutline(Plate* plate);
  // A plate with a saw becomes a slice plate with its two pieces cut; `build->sawn` is what stands
  // for the plate afterwards (the plate itself when the saw cannot be built).
  engine::Routine BuildSaw(Build* build, engine::Handle<Plate> plate, engine::Handle<SliceHelper> slice);
  // After a cut, each fan and bomb goes to the piece nearest to it.
  void HandOutToPieces(SlicePlate& plate, const std::vector<engine::Handle<engine::GameObject>>& fans,
                       const std::vector<engine::Handle<engine::GameObject>>& bombs);
  void WakeObstacles();
  bool SimplifyOutlines(Build& build);
  void PlaceThroughHoleNails(Build& build);
  void SensePlatesUnderNails(Build& build);
  void PunchHoles(const Build& build);
  void DropEarlierHoles();
  void GenerateHoles(const Build& build);
  void ListBoard(const Build& build);
  void GoLive(const Build& build, const std::function<void()>& callback);
};

}  // namespace game
