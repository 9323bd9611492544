#pragma once
#include <span>
#include <vector>

#include "engine/geometry/Path.h"
#include "engine/physics/Collider2D.h"

namespace engine {

// Several closed paths composed even-odd: a path inside another is a hole in it (a plate's punched
// hole is a ring path inside its outline). The shape is split into convex pieces for the solver, once
// per change of the paths.
class PolygonCollider2D final : public Collider2D {
 public:
  int pathCount() const { return static_cast<int>(paths_.size()); }
  const geometry::Path& GetPath(int index) const;
  void SetPath(int index, std::span<const Vec2> points);
  // Grows with empty paths or drops the last ones.
  void SetPathCount(int count);
  const geometry::Paths& paths() const { return paths_; }
  void SetPaths(geometry::Paths paths);
  // The convex pieces the paths were split into, in local space without the offset.
  const std::vector<geometry::Path>& pieces() const;

 protected:
  void BuildShapes(FixtureBuilder& builder) const override;

 private:
  void PathsChanged();

  geometry::Paths paths_;
  mutable std::vector<geometry::Path> pieces_;
  mutable bool piecesValid_ = true;
};

}  // namespace engine
