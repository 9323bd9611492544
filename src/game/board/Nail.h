#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace game {

class NailHole;
class Plate;

// One screw. Its circle collider sits inside a hole punched in every plate it passes through, which
// is all that holds those plates up.
class Nail : public engine::Component {
 public:
  engine::Handle<engine::GameObject> errorSprite;
  // Where plates under the nail are looked for.
  engine::LayerMask layerMask = engine::PhysicsLayers::AllLayers;
  engine::Handle<NailHole> currentNailHole;
  engine::Handle<engine::GameObject> screw;
  // The ring drawn under a resting nail; the removal hint pulses it.
  engine::Handle<engine::SpriteRenderer> ring;
  engine::Handle<engine::CircleCollider2D> collider2d;
  engine::Handle<engine::GameObject> unRemoveableObject;
  engine::Handle<engine::GameObject> cloneObj;
  // The lifted look, shown while the nail is up; none in the plain template.
  engine::Handle<engine::GameObject> raisedModel;
  bool isSelect = false;
  bool isUnRemoveable = false;

  bool IsUnRemoveable() const { return isUnRemoveable; }
  void SetIsUnRemoveable(bool unRemoveable);
  bool CanPick() const { return !isUnRemoveable; }
  // Half the object's local x scale: a nail at scale 1 needs a hole of radius 0.5.
  float Radius() const;

  // Lifts the nail: "MoveUp" raises and grows the screw, the ring fades out.
  void OnSelect();
  // Puts it down again: "MoveDown" brings the screw back, the ring fades in.
  void OnDeSelect();
  // The end of "MoveDown": hides the lifted look unless the nail was lifted again meanwhile.
  void OnDeSelectAnimComplete();
  // Jumps into the hole and puts the nail down there.
  void MoveToNailHole(NailHole* hole);
  // A refused tap: the screw twists quickly to and fro and comes back to rest.
  void ShakeNo();
  bool IsShakingNo() const { return shakeNo_.IsActive(); }

  void OnHasError();
  void HideError();
  // Clears the bomb debris copy, if it still exists.
  void OnUndo();
  // Blown away by a bomb at `bombPosition`: the nail is gone and a copy of its screw flies off, the
  // faster the nearer the nail lay to the bomb's far side. A lifted nail is put down first.
  void DestroyByBomb(engine::Vec3 bombPosition);
  static constexpr float DebrisSpeedFactor = 5;
  static constexpr float DebrisMaxSpinDegrees = 1000;  // a second
  static constexpr float DebrisSeconds = 1.5f;
  static constexpr float DebrisDepth = -2;  // in front of the plates
  void ShowHintRemove(bool isShow);
  // True when no other nail overlaps this one; otherwise the error mark is shown.
  bool CheckOverlapNail();

  // Punches this nail's hole into every plate under it at once, without checking the fit.
  void FindPlateCollider(bool optimizeCollider, double tolerance);
  // Checks the fit against one plate without punching.
  void CheckColliderPlate(Plate* targetPlate, bool optimizeCollider, double tolerance);
  // The plates under the nail that are among `onlyPlates`, one after another.
  engine::Routine CheckColliderPlate(bool optimizeCollider, double tolerance, bool createHole,
                                     std::vector<engine::Handle<Plate>> onlyPlates);
  // Every hit under the nail, one after another; a hit that is no plate ends its run at once.
  engine::Routine CheckColliderPlateRoutine(bool optimizeCollider, double tolerance, bool createHole,
                                            std::function<void(bool)> callback, bool destroyEdgeDetect);
  // Checks over a few frames that the nail lies wholly inside the plate's outline and, when
  // `createHole`, punches its hole; `callback` hears whether it fit. A nail that sticks out marks
  // both it and the plate as errors and gets no hole.
  engine::Routine CreateHoleInPlate(engine::Handle<Plate> plate, bool optimizeCollider, double tolerance, bool createHole,
                                    std::function<void(bool)> callback, bool destroyEdgeDetect);

  // One trigger edge chain per path of the collider, on the collider's object.
  static std::vector<engine::Handle<engine::EdgeCollider2D>> ConvertPolygonToEdgeCollider(
      engine::PolygonCollider2D* polygonCollider);
  static void DestroyAllTempEdgeCollider(const std::vector<engine::Handle<engine::EdgeCollider2D>>& edges);

 protected:
  void Start() override;

 private:
  // The plates (or non-plates, as empty handles) the nail's circle overlaps right now.
  std::vector<engine::Handle<Plate>> CastForPlates(bool keepNonPlates) const;
  void PlayScrewAnimation(bool up);
  void FadeRing(float alpha);

  // The screw's resting pose, taken before its first lift.
  bool screwRestTaken_ = false;
  engine::Vec3 screwRestPosition_;
  engine::Vec3 screwRestScale_{1, 1, 1};
  engine::Tween shakeNo_;
  float shakeRestRotation_ = 0;
};

}  // namespace game
