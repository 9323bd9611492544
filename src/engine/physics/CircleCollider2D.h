/*
 * A collider made of one circle around the offset, its radius given before the transform's scale.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildShapes(FixtureBuilder& builder) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
