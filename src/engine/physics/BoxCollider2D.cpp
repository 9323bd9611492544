/*
 * Passes a rectangle's four corners, taken around the offset in local space, to the fixture
 * builder, and rebuilds when the size really changes.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(FixtureBuilder& builder) const {
  const Vec2 h = size_ * 0.5f, o = offset();
  const Vec2 corners[4] = {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y}, o + Vec2{-h.x, h.y}};
  builder.AddPolygon(corners);
}

}  // namespace engine
