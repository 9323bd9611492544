/*
 * Finds the border of a triangle mesh by cancelling edges that two triangles share and chaining
 * the rest into closed paths. Edges are matched by vertex index, not position, so two vertices at
 * the same place do not join their triangles. List order decides both the pairing and the tracing,
 * so reordering triangles can change where a loop starts.
 */
#include "engine/geometry/MeshOutline.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "engine/util/Assert.h"

namespace engine::geometry {

namespace {

struct Edge {
  int vert1 = 0, vert2 = 0;
};

}  // namespace

Paths TraceOutline(const std::vector<Vec2>& vertices, const std::vector<int>& triangleIndices) {
  PD_ASSERT(triangleIndices.size() % 3 == 0);
  std::vector<Edge> edges;
  edges.reserve(triangleIndices.size());
  for (size_t t = 0; t + 2 < triangleIndices.size(); t += 3) {
    const int a = triangleIndices[t], b = triangleIndices[t + 1], c = triangleIndices[t + 2];
    for (int v : {a, b, c}) PD_ASSERT(v >= 0 && static_cast<size_t>(v) < vertices.size());
    edges.push_back({a, b});
    edges.push_back({b, c});
    edges.push_back({c, a});
  }

  // Pair each edge with the earliest unpaired edge over the same two vertices.
  std::vector<bool> removed(edges.size(), false);
  // Each list holds at most one index, because a second copy of the edge clears it. Triangles
  // (0,1,2) and (0,2,3) meet on key (0,2): edges 2 and 3 cancel, and 0, 1, 4 and 5 remain.
  std::map<std::pair<int, int>, std::vector<size_t>> unpaired;
  for (size_t i = 0; i < edges.size(); ++i) {
    const std::pair<int, int> key = std::minmax(edges[i].vert1, edges[i].vert2);
    std::vector<size_t>& waiting = unpaired[key];
    if (waiting.empty()) {
      waiting.push_back(i);
    } else {
      removed[waiting.front()] = removed[i] = true;
      waiting.erase(waiting.begin());
    }
  }

  std::set<size_t> remaining;
  std::map<int, std::set<size_t>> byStart;
  for (size_t i = 0; i < edges.size(); ++i) {
    if (removed[i]) continue;
    remaining.insert(i);
    byStart[edges[i].vert1].insert(i);
  }

  Paths paths;
  Path points;
  while (!remaining.empty()) {
    // In that example tracing starts at edge 5 and gives vertices 3, 0, 1, 2. Each step erases its
    // edge from both containers, so the tracing must end.
    size_t current = *remaining.rbegin();
    for (;;) {
      const Edge edge = edges[current];
      points.push_back(vertices[static_cast<size_t>(edge.vert1)]);
      remaining.erase(current);
      byStart[edge.vert1].erase(current);
      auto next = byStart.find(edge.vert2);
      if (next == byStart.end() || next->second.empty()) break;
      current = *next->second.begin();
    }
    paths.push_back(std::move(points));
    points.clear();
  }
  return paths;
}

}  // namespace engine::geometry
