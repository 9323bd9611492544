/*
 * Runs boolean operations on integer grid paths through GEOS. Each public function hands its GEOS
 * overlay call to Run, which composes both operands even-odd, applies the call on a grid of size 1
 * and flattens the ordered polygons back into paths.
 */
#include "engine/geometry/Clipping.h"

#include <cmath>
#include <string>

#include "engine/geometry/GeosSupport.h"
#include "engine/util/Log.h"

namespace engine::geometry {

namespace {

using detail::GeometryPtr;

using BinaryOp = GEOSGeometry* (*)(GEOSContextHandle_t, const GEOSGeometry*, const GEOSGeometry*, double);

std::vector<detail::Ring> ToRings(const IntPaths& paths) {
  std::vector<detail::Ring> rings;
  rings.reserve(paths.size());
  for (const IntPath& path : paths) {
    detail::Ring& ring = rings.emplace_back();
    ring.reserve(path.size());
    // Grid integers up to 2^53 are exact doubles.
    for (const IntPoint& p : path) ring.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
  }
  return rings;
}

IntPaths Run(const IntPaths& subject, const IntPaths& clip, BinaryOp op, const char* name) {
  GeometryPtr a = detail::ComposeEvenOdd(ToRings(subject));
  GeometryPtr b = detail::ComposeEvenOdd(ToRings(clip));
  // An operand without usable rings is an empty polygon, not null, so it still goes through the
  // overlay. Null means composing failed; the operation is then skipped and reported below.
  GeometryPtr result(a && b ? op(detail::Context(), a.get(), b.get(), 1.0) : nullptr);
  if (!result) {
    Log::Error(std::string("[Geometry] ") + name + " failed; the result is empty");
    return {};
  }
  IntPaths out;
  // Polygon boundaries are not marked in the flat list; a caller tells an outer ring from a hole
  // by its direction.
  for (const detail::Polygon& polygon : detail::ExtractPolygons(result.get())) {
    for (const detail::Ring& ring : polygon) {
      IntPath& path = out.emplace_back();
      path.reserve(ring.size());
      // The overlay ran on the unit grid, so rounding only removes floating noise.
      for (const detail::Point& p : ring) path.push_back({std::llround(p.x), std::llround(p.y)});
    }
  }
  return out;
}

}  // namespace

IntPaths Difference(const IntPaths& subject, const IntPaths& clip) {
  return Run(subject, clip, &GEOSDifferencePrec_r, "Difference");
}

IntPaths Union(const IntPaths& subject, const IntPaths& clip) {
  return Run(subject, clip, &GEOSUnionPrec_r, "Union");
}

IntPaths Intersection(const IntPaths& subject, const IntPaths& clip) {
  return Run(subject, clip, &GEOSIntersectionPrec_r, "Intersection");
}

}  // namespace engine::geometry
