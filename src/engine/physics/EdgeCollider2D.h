#pragma once
#include <span>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// An open chain of segments through the points, solid from both sides.
class EdgeCollider2D final : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  int pointCount() const { return static_cast<int>(points_.size()); }
  // Needs two points at least; false (and logged) otherwise, keeping the old chain.
  bool SetPoints(std::span<const Vec2> points);

 protected:
  void BuildShapes(FixtureBuilder& builder) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
