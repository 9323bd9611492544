/*
 * Splits a polygon by letting GEOS build faces from its boundary and the cut line together, then
 * keeping those that lie in the polygon's area. World coordinates are scaled up to the integer
 * grid on the way in and divided back on the way out. When the cut separates nothing, or composing
 * or noding fails, the input is returned as one piece.
 */
#include "engine/geometry/PolygonCut.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/geometry/GeosSupport.h"
#include "engine/util/Log.h"

namespace engine::geometry {

namespace {

using detail::GeometryPtr;
using detail::kFineGridScale;

struct Piece {
  Paths paths;
  bool left = false;
  double area = 0;
};

}  // namespace

std::vector<Paths> CutAlongSegment(const Paths& polygon, Vec2 a, Vec2 b) {
  GEOSContextHandle_t ctx = detail::Context();
  std::vector<detail::Ring> rings;
  for (const Path& path : polygon) {
    detail::Ring& ring = rings.emplace_back();
    for (const Vec2& v : path) ring.push_back({v.x * kFineGridScale, v.y * kFineGridScale});
  }
  GeometryPtr area = detail::ComposeEvenOdd(rings);
  if (!area) {
    Log::Error("[Geometry] CutAlongSegment: the polygon could not be composed; it stays whole");
    return {polygon};
  }
  // Tested before the a == b shortcut, so an empty polygon gives no pieces even for a segment of
  // zero length.
  if (GEOSisEmpty_r(ctx, area.get()) == 1) return {};
  const size_t wholeParts = detail::ExtractPolygons(area.get()).size();
  if (a == b) return {polygon};

  const detail::Point from{a.x * kFineGridScale, a.y * kFineGridScale};
  const detail::Point to{b.x * kFineGridScale, b.y * kFineGridScale};
  GeometryPtr cut = detail::MakeLineString({from, to}, false);
  // The GEOS predicate returns 2 on an exception, so comparing with 1 also sends a failed test
  // down the uncut path.
  if (!cut || GEOSIntersects_r(ctx, area.get(), cut.get()) != 1) return {polygon};

  // Node the outline and the cut together; the faces inside the polygon are the pieces. A cut that
  // stops inside leaves a dangling line, which forms no face.
  std::vector<GeometryPtr> lines;
  lines.emplace_back(GEOSBoundary_r(ctx, area.get()));
  lines.push_back(std::move(cut));
  if (!lines.front()) return {polygon};
  GeometryPtr work = detail::MakeCollection(GEOS_GEOMETRYCOLLECTION, std::move(lines));
  GeometryPtr noded(work ? GEOSUnaryUnionPrec_r(ctx, work.get(), 1.0) : nullptr);
  // The prepared geometry refers to area without owning it, so area must outlive it.
  detail::PreparedPtr inside(GEOSPrepare_r(ctx, area.get()));
  if (!noded || !inside) {
    Log::Error("[Geometry] CutAlongSegment: noding failed; the polygon stays whole");
    return {polygon};
  }

  std::vector<Piece> pieces;
  for (GeometryPtr& face : detail::Polygonize(noded.get())) {
    detail::Point p;
    if (!detail::InteriorPoint(face.get(), p)) continue;
    GeometryPtr probe(GEOSGeom_createPointFromXY_r(ctx, p.x, p.y));
    // Polygonizing also makes faces out of the holes; their interior points lie outside the area,
    // so they are dropped here.
    if (GEOSPreparedContains_r(ctx, inside.get(), probe.get()) != 1) continue;
    for (const detail::Polygon& part : detail::ExtractPolygons(face.get())) {
      Piece& piece = pieces.emplace_back();
      piece.area = std::fabs(detail::SignedArea(part.front()));
      double cx = 0, cy = 0;
      GeometryPtr centroid(GEOSGetCentroid_r(ctx, face.get()));
      if (centroid) {
        GEOSGeomGetX_r(ctx, centroid.get(), &cx);
        GEOSGeomGetY_r(ctx, centroid.get(), &cy);
      }
      // This is the cross product of a->b with the vector from a to the centroid. For a cut from
      // (0,0) to (10,0) and a centroid at (5,2) it is 10*2 - 0*5 = 20, so left; a centroid on the
      // line counts as right.
      piece.left = (to.x - from.x) * (cy - from.y) - (to.y - from.y) * (cx - from.x) > 0;
      for (const detail::Ring& ring : part) {
        Path& path = piece.paths.emplace_back();
        path.reserve(ring.size());
        for (const detail::Point& v : ring) {
          path.push_back({static_cast<float>(v.x / kFineGridScale), static_cast<float>(v.y / kFineGridScale)});
        }
      }
    }
  }
  // A real split raises the number of parts. Two islands with a cut through one give 3 pieces
  // against 2; a cut that stops inside gives 2 against 2, and the caller gets its own vertices
  // back, not the grid-rounded ones.
  if (pieces.size() <= wholeParts) return {polygon};

  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& l, const Piece& r) {
    if (l.left != r.left) return l.left;
    return l.area > r.area;
  });
  std::vector<Paths> out;
  out.reserve(pieces.size());
  for (Piece& piece : pieces) out.push_back(std::move(piece.paths));
  return out;
}

}  // namespace engine::geometry
