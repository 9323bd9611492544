#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/geometry/Path.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class Nail;
class PlateHoleMask;

// One wooden plate: a dynamic body whose polygon collider has a hole punched under every nail that
// holds it.
class Plate : public engine::Component {
 public:
  engine::Handle<engine::SpriteRenderer> mainRenderer;  // sliced, at a free size
  engine::Handle<engine::SortingGroup> sortingGroup;
  engine::Handle<engine::PolygonCollider2D> plateCollider;
  engine::Prefab holeMaskPrefab;  // one copy per punched hole
  std::string spriteSortingLayer;
  // A copy of the plate drawn one step above it to mark a design error.
  engine::Handle<engine::SpriteRenderer> errorSprite;
  int layer = 1;
  engine::Handle<engine::Rigidbody2D> mBody;
  engine::Handle<engine::GameObject> cloneObj;  // bomb debris
  std::optional<engine::geometry::Path> biggestPart;
  std::vector<engine::Handle<PlateHoleMask>> allHole;

  // Plate layer 1 to 10: the physics layer of the plate and its children (obstacles keep theirs)
  // and the drawing layer of its sprites and hole masks.
  virtual void SetLayer(int newLayer);
  // The collider from the sprite's outline at its drawn size.
  virtual void GenerateCollider();

  void ActiveRigidBody(bool isEnable);
  void ActiveCollider(bool isEnable);
  void ResetZPosition();
  void OnHasError();
  void HideError();
  // Clears the bomb debris copy, if it still exists.
  void OnUndo();
  // Blown off the board by a bomb at `bombPosition`: every nail in the plate's holes goes with it, a
  // copy of the plate flies away from the bomb, and the plate leaves play as if it had fallen.
  void DestroyByBomb(engine::Vec3 bombPosition);
  static constexpr float DebrisSpeed = 5;
  static constexpr float DebrisSpinDegrees = 360;  // a second
  static constexpr float DebrisHideSeconds = 2;

  // The outline the holes are clipped from: the collider path with the largest area, kept until
  // ResetBiggestPart.
  const engine::geometry::Path& GetBiggestPart();
  void ResetBiggestPart() { biggestPart.reset(); }
  void DoReset();
  // Destroys every hole mask at once.
  void ResetHole();
  PlateHoleMask* CreateMask(engine::Vec3 localPosition, float radius);
  // One hole and mask for every nail the plate's contact sensor holds.
  void CheckNail(bool optimizeCollider, double tolerance);
  void ForceUpdateTolerance(double tolerance);
  // A plate an unremovable nail passes through never has to leave; the board is told once.
  void CheckIgnoreThisPlate();
  // Every nail through the plate's holes now, as a bomb would throw them.
  std::vector<Nail*> NailsThrough();

 protected:
  void Start() override;

 private:
  const std::vector<engine::Handle<PlateHoleMask>>& HoleMasks();
  // Asks the hole's sensor afresh: the nails in the hole now, in the order it sensed them.
  static std::vector<Nail*> NailsSensedIn(PlateHoleMask* mask);
};

}  // namespace game
