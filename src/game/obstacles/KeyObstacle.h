#pragma once
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"
#include "game/obstacles/Obstacle.h"

namespace engine {
class GameObject;
}

namespace game {

class FollowMover;
class NailHole;

// The key of a locked hole, shown in a bubble on the board; its pose is the key's stored placement.
// A plate of any layer that comes onto the bubble pops it and unlocks `lockHole` at once. A plate
// that already lay over the bubble when the level went live does not count until it has left it.
// The key keeps no undo record: an undo never brings a spent key back nor locks its hole again.
class KeyObstacle : public Obstacle {
 public:
  engine::Handle<NailHole> lockHole;
  engine::Handle<engine::GameObject> bubblePs;   // the bubble popping
  static constexpr float PopSeconds = 1;         // the popping effect's time in place
  engine::Handle<engine::GameObject> bubbleObj;  // the bubble picture
  engine::Handle<FollowMover> followMover;
  float flySpeed = 0;
  engine::Handle<engine::Collider2D> keyCollider;
  bool isDesign = true;  // contacts are ignored while the level is built or edited

  // Pops the bubble and unlocks the hole, once.
  void Active() override;
  // Leaving design mode, the key notes the plates lying over it then.
  void SetIsDesign(bool design);

 protected:
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 private:
  void OnUndoOrRecord(int count);
  // Physics steps after an undo whose new contacts are plates the undo put back, not plates that came.
  static constexpr int UndoSteps = 2;
  std::vector<engine::Handle<engine::GameObject>> lyingOver_;
  bool listening_ = false;
  int undoCount_ = 0;
  int stepsAfterUndo_ = 0;
  // How far a piece may have moved in the step its cut brings it into the world.
  static constexpr float CutPoseDistance = 0.05f;
  static constexpr float CutPoseDegrees = 2;
  bool IsJustCutFromPlateLyingOver(const engine::GameObject* object) const;

  // The pieces of sawn plates in lyingOver_ when the level started, each with its whole plate.
  std::vector<std::pair<engine::Handle<engine::GameObject>, engine::Handle<engine::GameObject>>> piecesLyingOver_;
};

}  // namespace game
