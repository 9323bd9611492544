#pragma once
// Internal to the geometry module: the GEOS C API behind small owning types. GEOS is LGPL and is linked
// as its shared library; nothing outside src/engine/geometry includes this header.
#include <geos_c.h>

#include <memory>
#include <vector>

namespace engine::geometry::detail {

// GEOS runs snap-rounded on the unit grid: integer clipping passes grid units straight through, float
// paths are scaled by this integer first (1e-4 world units) so that results come back valid.
inline constexpr double kFineGridScale = 10000.0;

struct Point {
  double x = 0, y = 0;
};
// An open ring: the last point joins the first, no repeated closing point.
using Ring = std::vector<Point>;
// Outer ring first (counter-clockwise), then its holes (clockwise).
using Polygon = std::vector<Ring>;

// One GEOS context per thread; its error messages go to the log.
GEOSContextHandle_t Context();

struct GeometryDeleter {
  void operator()(GEOSGeometry* geometry) const;
};
using GeometryPtr = std::unique_ptr<GEOSGeometry, GeometryDeleter>;

struct PreparedDeleter {
  void operator()(const GEOSPreparedGeometry* prepared) const;
};
using PreparedPtr = std::unique_ptr<const GEOSPreparedGeometry, PreparedDeleter>;

GeometryPtr MakeLineString(const std::vector<Point>& points, bool closed);
GeometryPtr MakeEmptyPolygon();
// Takes ownership of the parts.
GeometryPtr MakeCollection(int type, std::vector<GeometryPtr> parts);

// The even-odd area of rings that may cross or touch each other and themselves: the rings are noded on
// the unit grid, cut into faces, and each face is kept when a point inside it lies in an odd number of
// rings. The result is valid polygonal geometry with grid coordinates; null when GEOS failed.
GeometryPtr ComposeEvenOdd(const std::vector<Ring>& rings);

// Every polygon of a geometry, normalised: outer ring counter-clockwise and holes clockwise, each ring
// starting at its lowest vertex (then leftmost). Polygons come largest outer area first, holes of each
// largest first; equal areas are ordered by their start vertex.
std::vector<Polygon> ExtractPolygons(const GEOSGeometry* geometry);

// Faces of a noded line work, each an owned polygon.
std::vector<GeometryPtr> Polygonize(const GEOSGeometry* nodedLines);

// A point strictly inside a polygonal geometry.
bool InteriorPoint(const GEOSGeometry* polygon, Point& out);

// Even-odd parity of a point against the rings as given.
bool InsideEvenOdd(const std::vector<Ring>& rings, Point p);

double SignedArea(const Ring& ring);

}  // namespace engine::geometry::detail
