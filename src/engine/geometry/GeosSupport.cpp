/*
 * Wraps the GEOS C API for the geometry code: it builds geometries from rings, turns overlapping
 * rings into even-odd areas and reads polygons back in a fixed order. ComposeEvenOdd is the way in
 * and ExtractPolygons the way out. GEOS calls here use the calling thread's handle from Context(),
 * and owned results travel in GeometryPtr so that they are freed on early returns. A null pointer
 * means failure, while an empty polygon is a valid result.
 */
#include "engine/geometry/GeosSupport.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "engine/util/Assert.h"
#include "engine/util/Log.h"

namespace engine::geometry::detail {

namespace {

void OnGeosError(const char* message, void*) { Log::Error(std::string("[Geometry] GEOS: ") + message); }

// Owns one GEOS handle for the life of its thread. Copying is disabled because two holders would
// finish the same handle twice.
class ContextHolder {
 public:
  ContextHolder() : handle_(GEOS_init_r()) {
    PD_ASSERT(handle_ != nullptr);
    GEOSContext_setErrorMessageHandler_r(handle_, &OnGeosError, nullptr);
  }
  ~ContextHolder() { GEOS_finish_r(handle_); }
  ContextHolder(const ContextHolder&) = delete;
  ContextHolder& operator=(const ContextHolder&) = delete;
  GEOSContextHandle_t Handle() const { return handle_; }

 private:
  GEOSContextHandle_t handle_;
};

// GEOS repeats the first point at the end of a ring; this returns it open and without consecutive
// duplicates. The coordinate sequence still belongs to the ring and must not be destroyed here. A
// failed read gives an empty ring, which callers reject by its size.
Ring ReadRing(const GEOSGeometry* ring) {
  GEOSContextHandle_t ctx = Context();
  const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(ctx, ring);
  unsigned int size = 0;
  if (!seq || !GEOSCoordSeq_getSize_r(ctx, seq, &size)) return {};
  Ring out;
  out.reserve(size);
  for (unsigned int i = 0; i < size; ++i) {
    Point p;
    GEOSCoordSeq_getXY_r(ctx, seq, i, &p.x, &p.y);
    if (!out.empty() && out.back().x == p.x && out.back().y == p.y) continue;
    out.push_back(p);
  }
  if (out.size() > 1 && out.front().x == out.back().x && out.front().y == out.back().y) out.pop_back();
  return out;
}

bool Lower(const Point& a, const Point& b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); }

// Orientation and start vertex make the output independent of how GEOS happened to walk the ring.
void Normalise(Ring& ring, bool counterClockwise) {
  if (ring.size() < 3) return;
  if ((SignedArea(ring) > 0) != counterClockwise) std::reverse(ring.begin(), ring.end());
  // Rotation has to follow the reversal, since reversing afterwards would move the chosen start
  // vertex to the end.
  std::rotate(ring.begin(), std::min_element(ring.begin(), ring.end(), Lower), ring.end());
}

// Equal areas fall back to the first vertex, which is a meaningful tie-break because Normalise has
// already put the lowest vertex there.
bool LargerFirst(const Ring& a, const Ring& b) {
  const double areaA = std::fabs(SignedArea(a)), areaB = std::fabs(SignedArea(b));
  if (areaA != areaB) return areaA > areaB;
  if (a.empty() || b.empty()) return a.size() > b.size();
  return Lower(a.front(), b.front());
}

// Descends into multipolygons and collections. Points and lines, which an overlay can leave where
// shapes merely touch, are ignored.
void CollectPolygons(const GEOSGeometry* geometry, std::vector<Polygon>& out) {
  GEOSContextHandle_t ctx = Context();
  const int type = GEOSGeomTypeId_r(ctx, geometry);
  if (type == GEOS_POLYGON) {
    if (GEOSisEmpty_r(ctx, geometry) == 1) return;
    Polygon polygon;
    polygon.push_back(ReadRing(GEOSGetExteriorRing_r(ctx, geometry)));
    Normalise(polygon.back(), true);
    if (polygon.back().size() < 3) return;
    const int holes = GEOSGetNumInteriorRings_r(ctx, geometry);
    for (int i = 0; i < holes; ++i) {
      Ring hole = ReadRing(GEOSGetInteriorRingN_r(ctx, geometry, i));
      if (hole.size() < 3) continue;
      Normalise(hole, false);
      polygon.push_back(std::move(hole));
    }
    // Sorting starts after the first ring because the outer ring must stay in front of its holes.
    std::sort(polygon.begin() + 1, polygon.end(), LargerFirst);
    out.push_back(std::move(polygon));
  } else if (type == GEOS_MULTIPOLYGON || type == GEOS_GEOMETRYCOLLECTION) {
    const int n = GEOSGetNumGeometries_r(ctx, geometry);
    for (int i = 0; i < n; ++i) CollectPolygons(GEOSGetGeometryN_r(ctx, geometry, i), out);
  }
}

}  // namespace

// A GEOS handle must not be used by two threads at once, so each thread creates its own on first
// use.
GEOSContextHandle_t Context() {
  thread_local ContextHolder holder;
  return holder.Handle();
}

void GeometryDeleter::operator()(GEOSGeometry* geometry) const { GEOSGeom_destroy_r(Context(), geometry); }

void PreparedDeleter::operator()(const GEOSPreparedGeometry* prepared) const {
  GEOSPreparedGeom_destroy_r(Context(), prepared);
}

GeometryPtr MakeLineString(const std::vector<Point>& points, bool closed) {
  GEOSContextHandle_t ctx = Context();
  const bool addClose = closed && !points.empty() &&
                        (points.front().x != points.back().x || points.front().y != points.back().y);
  // Four corners of an open square become five coordinates when closed is set; a ring that already
  // repeats its first point gets no extra one.
  const unsigned int size = static_cast<unsigned int>(points.size() + (addClose ? 1 : 0));
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(ctx, size, 2);
  for (unsigned int i = 0; i < points.size(); ++i) GEOSCoordSeq_setXY_r(ctx, seq, i, points[i].x, points[i].y);
  if (addClose) GEOSCoordSeq_setXY_r(ctx, seq, size - 1, points.front().x, points.front().y);
  // GEOS takes ownership of the sequence here, so it is not freed separately.
  return GeometryPtr(GEOSGeom_createLineString_r(ctx, seq));
}

GeometryPtr MakeEmptyPolygon() { return GeometryPtr(GEOSGeom_createEmptyPolygon_r(Context())); }

GeometryPtr MakeCollection(int type, std::vector<GeometryPtr> parts) {
  std::vector<GEOSGeometry*> raw;
  raw.reserve(parts.size());
  // The collection takes over the parts, so they are released from their pointers first; otherwise
  // they would be freed twice. The array of pointers stays with the vector.
  for (GeometryPtr& part : parts) raw.push_back(part.release());
  return GeometryPtr(
      GEOSGeom_createCollection_r(Context(), type, raw.data(), static_cast<unsigned int>(raw.size())));
}

// The lines must already be split wherever they meet, because polygonizing connects them only at
// shared end points.
std::vector<GeometryPtr> Polygonize(const GEOSGeometry* nodedLines) {
  GEOSContextHandle_t ctx = Context();
  const GEOSGeometry* input[] = {nodedLines};
  GeometryPtr faces(GEOSPolygonize_r(ctx, input, 1));
  std::vector<GeometryPtr> out;
  if (!faces) return out;
  const int n = GEOSGetNumGeometries_r(ctx, faces.get());
  // The faces belong to the collection, which is freed on return, so each one is cloned.
  for (int i = 0; i < n; ++i) out.emplace_back(GEOSGeom_clone_r(ctx, GEOSGetGeometryN_r(ctx, faces.get(), i)));
  return out;
}

bool InteriorPoint(const GEOSGeometry* polygon, Point& out) {
  GEOSContextHandle_t ctx = Context();
  GeometryPtr point(GEOSPointOnSurface_r(ctx, polygon));
  // GEOSisEmpty_r returns 2 on an error, so testing against 0 rejects both an empty point and a
  // failed call.
  if (!point || GEOSisEmpty_r(ctx, point.get()) != 0) return false;
  return GEOSGeomGetX_r(ctx, point.get(), &out.x) == 1 && GEOSGeomGetY_r(ctx, point.get(), &out.y) == 1;
}

// Casts a ray towards positive x and flips on each edge crossed, over all rings together; a point
// inside two nested rings flips twice and counts as outside.
bool InsideEvenOdd(const std::vector<Ring>& rings, Point p) {
  bool inside = false;
  for (const Ring& ring : rings) {
    const size_t n = ring.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const Point& a = ring[i];
      const Point& b = ring[j];
      // The one-sided comparison counts a vertex level with p once: at height 5, an edge from 0 to
      // 5 does not cross but one from 5 to 10 does. Horizontal edges fail it too, so the division
      // never sees a zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < b.x + (p.y - b.y) * (a.x - b.x) / (a.y - b.y)) inside = !inside;
    }
  }
  return inside;
}

// Shoelace sum, positive for counter-clockwise rings: the unit square (0,0), (1,0), (1,1), (0,1)
// gives 1.
double SignedArea(const Ring& ring) {
  const size_t n = ring.size();
  if (n < 3) return 0.0;
  double twice = 0.0;
  for (size_t i = 0, j = n - 1; i < n; j = i++) twice += ring[j].x * ring[i].y - ring[i].x * ring[j].y;
  return twice * 0.5;
}

GeometryPtr ComposeEvenOdd(const std::vector<Ring>& rings) {
  GEOSContextHandle_t ctx = Context();
  std::vector<GeometryPtr> lines;
  std::vector<Ring> used;
  for (const Ring& ring : rings) {
    if (ring.size() < 3) continue;
    GeometryPtr line = MakeLineString(ring, true);
    if (!line) return nullptr;
    lines.push_back(std::move(line));
    used.push_back(ring);
  }
  if (lines.empty()) return MakeEmptyPolygon();
  GeometryPtr work = MakeCollection(GEOS_MULTILINESTRING, std::move(lines));
  // The union of the lines with themselves splits them at crossings, merges duplicates and snaps
  // to the unit grid, which is what Polygonize needs.
  GeometryPtr noded(work ? GEOSUnaryUnionPrec_r(ctx, work.get(), 1.0) : nullptr);
  if (!noded) return nullptr;

  std::vector<GeometryPtr> kept;
  for (GeometryPtr& face : Polygonize(noded.get())) {
    Point inside;
    // No ring line passes through the inside of a face, so one interior point decides for the
    // whole face.
    if (InteriorPoint(face.get(), inside) && InsideEvenOdd(used, inside)) kept.push_back(std::move(face));
  }
  if (kept.empty()) return MakeEmptyPolygon();
  if (kept.size() == 1) return std::move(kept.front());
  GeometryPtr faces = MakeCollection(GEOS_MULTIPOLYGON, std::move(kept));
  if (!faces) return nullptr;
  // The faces tile the plane edge to edge, so the cheap coverage union applies.
  GeometryPtr merged(GEOSCoverageUnion_r(ctx, faces.get()));
  // If the coverage union fails, the slower general union is tried; should that fail as well, the
  // caller gets null.
  if (!merged) merged.reset(GEOSUnaryUnionPrec_r(ctx, faces.get(), 1.0));
  return merged;
}

std::vector<Polygon> ExtractPolygons(const GEOSGeometry* geometry) {
  std::vector<Polygon> out;
  if (!geometry) return out;
  CollectPolygons(geometry, out);
  std::stable_sort(out.begin(), out.end(), [](const Polygon& a, const Polygon& b) {
    return LargerFirst(a.front(), b.front());
  });
  return out;
}

}  // namespace engine::geometry::detail
