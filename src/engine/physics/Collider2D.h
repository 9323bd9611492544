#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/Bounds2D.h"
#include "engine/physics/ColliderDistance2D.h"
#include "engine/physics/FixtureBuilder.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

// The shape of an object for physics. It joins the nearest enabled Rigidbody2D up the hierarchy, or a
// static body of its own when there is none. Shapes are given in this object's local space; the
// transform's scale and rotation shape them. Disabling the component removes it from the world.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  float density() const { return density_; }
  void SetDensity(float density);
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // Null when the collider stands on its own static body or is not in the world.
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  // Number of physics shapes the collider is made of right now (0 when it is not in the world).
  int shapeCount() const { return static_cast<int>(fixtures_.size()); }

  // World box around the shapes; a zero box at the transform when there are none.
  Bounds2D bounds() const;
  // The point of the collider nearest to `point`; `point` itself when it lies inside.
  Vec2 ClosestPoint(Vec2 point) const;
  bool OverlapPoint(Vec2 point) const;
  ColliderDistance2D Distance(const Collider2D& other) const;
  bool Overlaps(const Collider2D& other) const;

 protected:
  Collider2D() = default;
  void OnEnable() override;
  void OnDisable() override;

  // Describes the shapes in local space; called whenever the physics shapes are made again.
  virtual void BuildShapes(FixtureBuilder& builder) const = 0;
  // A subclass calls this when a shape property changed.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  struct Placement {
    FixtureBuilder::Space space;  // from local space into the body's space
    Vec2 position;    // pose of the body, when the collider owns it
    float degrees = 0;
  };

  Rigidbody2D* FindRigidbody() const;
  Placement Place(const Rigidbody2D* body) const;
  void Rebuild();
  void DestroyFixtures();
  // Before a step: follow reparenting, moves by code and layer changes.
  void SyncToFixtures(bool refilter);
  void Refilter();

  std::vector<b2Fixture*> fixtures_;
  b2Body* ownBody_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;
  bool registered_ = false;
  bool built_ = false;
  int layer_ = 0;  // the layer the fixtures are filtered with
  Placement placement_;
  bool isTrigger_ = false;
  Vec2 offset_;
  float density_ = 1;
  float friction_ = 0.4f;
  float bounciness_ = 0;
};

}  // namespace engine
