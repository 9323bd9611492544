#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// Position, rotation and scale of a scene object relative to its parent. Rotation is one angle in
// degrees around the view axis; world rotation is the sum of the chain, independent of scale. World z
// is the sum of the local z values.
class Transform final : public Component {
 public:
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }  // degrees, as set
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  // Degrees in [0, 360), the way an editor shows them.
  Vec3 localEulerAngles() const;

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;  // world degrees
  void SetRotation(float worldDegrees);
  Vec3 eulerAngles() const;
  Vec3 lossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec2 TransformDirection(Vec2 local) const;  // rotation only
  Vec2 right() const { return TransformDirection({1, 0}); }
  Vec2 up() const { return TransformDirection({0, 1}); }
  void Translate(Vec3 worldOffset) { SetPosition(position() + worldOffset); }

  Transform* parent() const;
  Transform* root() const;
  // Keeps the world pose by default; `worldPositionStays` false keeps the local values instead.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* ancestor) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 private:
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
  };
  Affine LocalToWorld() const;

  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
