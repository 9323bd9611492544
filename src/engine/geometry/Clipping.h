#pragma once
#include "engine/geometry/Path.h"

namespace engine::geometry {

// Boolean operations on closed paths of the clipping grid (one unit = 0.01 world units). Each operand
// composes its paths even-odd, so rings may nest, touch or cross.
//
// The result is exact on the grid and always valid, in a fixed order: polygons largest outer area
// first; each polygon gives its outer ring (counter-clockwise) and then its holes (clockwise), largest
// first; every ring starts at its lowest vertex, leftmost among equals, and does not repeat it at the
// end. So an outline minus a circle wholly inside it gives [outline, circle ring]: the last path is the
// ring. Vertices that no intersection touches are kept exactly as given.
//
// If the geometry library fails the error is logged and the result is empty.
IntPaths Difference(const IntPaths& subject, const IntPaths& clip);
IntPaths Union(const IntPaths& subject, const IntPaths& clip);
IntPaths Intersection(const IntPaths& subject, const IntPaths& clip);

}  // namespace engine::geometry
