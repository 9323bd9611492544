#pragma once
#include <vector>

#include "engine/geometry/Path.h"

namespace engine::geometry {

// Cuts an even-odd polygon (outline plus holes) along the segment a-b, as given and not extended, into
// the pieces it separates. Each piece is its own even-odd Paths: outer ring counter-clockwise first,
// then its holes clockwise. Pieces left of a->b (by their centroid) come first, each side largest
// first.
//
// A segment that separates nothing (it misses the polygon, only touches it, or stops inside it) gives
// the polygon back unchanged as one piece. An empty polygon gives no pieces. The cut runs on a 1e-4
// grid, so the pieces' vertices may move by up to half of that.
std::vector<Paths> CutAlongSegment(const Paths& polygon, Vec2 a, Vec2 b);

}  // namespace engine::geometry
