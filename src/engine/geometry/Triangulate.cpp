/*
 * Turns even-odd paths into triangles by composing them in GEOS on the scaled grid, optionally
 * simplifying the area, and running a constrained Delaunay triangulation. The result is read back
 * as polygons and converted to world units. Paths that compose to an empty area give no triangles
 * and log no error.
 */
#include "engine/geometry/Triangulate.h"

#include <utility>

#include "engine/geometry/GeosSupport.h"
#include "engine/util/Log.h"

namespace engine::geometry {

namespace {

using detail::kFineGridScale;

Vec2 ToWorld(const detail::Point& p) {
  return {static_cast<float>(p.x / kFineGridScale), static_cast<float>(p.y / kFineGridScale)};
}

}  // namespace

std::vector<Triangle> Triangulate(const Paths& paths) { return Triangulate(paths, 0.0f); }

std::vector<Triangle> Triangulate(const Paths& paths, float smoothing) {
  std::vector<detail::Ring> rings;
  for (const Path& path : paths) {
    detail::Ring& ring = rings.emplace_back();
    for (const Vec2& v : path) ring.push_back({v.x * kFineGridScale, v.y * kFineGridScale});
  }
  detail::GeometryPtr area = detail::ComposeEvenOdd(rings);
  if (!area) {
    Log::Error("[Geometry] Triangulate: the paths could not be composed");
    return {};
  }
  if (GEOSisEmpty_r(detail::Context(), area.get()) == 1) return {};
  if (smoothing > 0.0f) {
    // The tolerance is scaled like the points: 0.01 world units becomes 100 grid units. The new
    // geometry is built before reset frees the old one it is made from.
    area.reset(GEOSTopologyPreserveSimplify_r(detail::Context(), area.get(), smoothing * kFineGridScale));
    if (!area) {
      Log::Error("[Geometry] Triangulate: smoothing failed");
      return {};
    }
  }
  detail::GeometryPtr mesh(GEOSConstrainedDelaunayTriangulation_r(detail::Context(), area.get()));
  if (!mesh) {
    Log::Error("[Geometry] Triangulate: triangulation failed");
    return {};
  }

  std::vector<Triangle> out;
  for (const detail::Polygon& triangle : detail::ExtractPolygons(mesh.get())) {
    const detail::Ring& ring = triangle.front();
    if (ring.size() != 3) continue;
    // ExtractPolygons already turned the ring counter-clockwise.
    Triangle t{ToWorld(ring[0]), ToWorld(ring[1]), ToWorld(ring[2])};
    // Checked on the converted points, since rounding to float can flatten a very thin triangle or
    // turn it over.
    if (Vec2::Cross(t[1] - t[0], t[2] - t[0]) <= 0.0f) continue;
    out.push_back(t);
  }
  return out;
}

}  // namespace engine::geometry
