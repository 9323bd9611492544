#include "game/board/MeshToPolygon.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/geometry/MeshOutline.h"
#include "engine/geometry/Triangulate.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/util/Assert.h"
#include "engine/util/Log.h"

namespace game {

namespace {

using engine::Vec2;
using engine::geometry::Paths;

// The drawn outlines of the sprite in the plate's own coordinates.
Paths FittedShape(const engine::Sprite& sprite, Vec2 scale) {
  if (sprite.ScalesUniformly()) {
    Paths paths = sprite.physicsShapes;
    for (auto& path : paths) {
      for (Vec2& point : path) point = Vec2::Scale(point, scale);
    }
    return paths;
  }
  return engine::SlicedPhysicsShape(sprite, Vec2::Scale(scale, sprite.NaturalSize()));
}

struct Mesh {
  std::vector<Vec2> vertices;
  std::vector<int> triangles;
};

// Equal positions share one vertex, so that the edges of neighbouring triangles pair up as twins.
Mesh WeldedMesh(const std::vector<engine::geometry::Triangle>& triangles) {
  Mesh mesh;
  std::map<std::pair<float, float>, int> indexOf;
  mesh.triangles.reserve(triangles.size() * 3);
  for (const auto& triangle : triangles) {
    for (const Vec2 corner : triangle) {
      const auto [it, added] = indexOf.try_emplace({corner.x, corner.y}, static_cast<int>(mesh.vertices.size()));
      if (added) mesh.vertices.push_back(corner);
      mesh.triangles.push_back(it->second);
    }
  }
  return mesh;
}

}  // namespace

void MeshToPolygon::Start(engine::PolygonCollider2D* collider, const engine::Sprite* sprite, Vec2 scale) {
  PD_ASSERT(collider != nullptr && sprite != nullptr);
  Paths shape = FittedShape(*sprite, scale);
  const Mesh mesh = WeldedMesh(engine::geometry::Triangulate(shape));
  Paths outline = engine::geometry::TraceOutline(mesh.vertices, mesh.triangles);
  if (outline.empty()) {
    // Nothing to trace (an empty shape or a failed mesh): the fitted outlines are the best left.
    if (!shape.empty()) engine::Log::Warning("[MeshToPolygon] " + sprite->name + ": no mesh outline, using the shape as is");
    collider->SetPaths(std::move(shape));
    return;
  }
  collider->SetPaths(std::move(outline));
}

}  // namespace game
