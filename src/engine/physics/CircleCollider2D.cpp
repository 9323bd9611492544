/*
 * Hands one circle at the offset to the fixture builder and rebuilds when the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(FixtureBuilder& builder) const { builder.AddCircle(offset(), radius_); }

}  // namespace engine
