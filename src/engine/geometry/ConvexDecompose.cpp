#include "engine/geometry/ConvexDecompose.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/geometry/Triangulate.h"
#include "engine/util/Assert.h"
#include "engine/util/Log.h"

namespace engine::geometry {

namespace {

// Box2D welds vertices closer than half its linear slop (0.0025); twice that leaves a margin for the
// float round trip.
constexpr double kMinVertexGap = 0.005;
// Sine of the angle below which a corner counts as straight.
constexpr double kStraightSine = 1e-6;

struct Point {
  double x = 0, y = 0;
};

double Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

enum class Turn { Left, Straight, Reflex };

Turn TurnAt(Point prev, Point cur, Point next) {
  const double c = Cross(prev, cur, next);
  const double scale = Distance(prev, cur) * Distance(cur, next);
  if (c > kStraightSine * scale) return Turn::Left;
  if (c < -kStraightSine * scale) return Turn::Reflex;
  // Straight on, or folding back on itself, which no convex piece does.
  const double dot = (cur.x - prev.x) * (next.x - cur.x) + (cur.y - prev.y) * (next.y - cur.y);
  return dot > 0 ? Turn::Straight : Turn::Reflex;
}

std::vector<Point> Corners(const std::vector<Point>& loop) {
  std::vector<Point> out;
  const size_t n = loop.size();
  for (size_t i = 0; i < n; ++i) {
    if (TurnAt(loop[(i + n - 1) % n], loop[i], loop[(i + 1) % n]) != Turn::Straight) out.push_back(loop[i]);
  }
  return out;
}

// Width of a convex polygon: the smallest extent across any of its edges.
double Thickness(const std::vector<Point>& corners) {
  const size_t n = corners.size();
  if (n < 3) return 0.0;
  double thinnest = INFINITY;
  for (size_t i = 0; i < n; ++i) {
    const Point a = corners[i], b = corners[(i + 1) % n];
    const double length = Distance(a, b);
    if (length == 0.0) return 0.0;
    double widest = 0.0;
    for (const Point& p : corners) widest = std::max(widest, Cross(a, b, p) / length);
    thinnest = std::min(thinnest, widest);
  }
  return thinnest;
}

// Drops one vertex of each pair closer than the gap (the one whose removal costs least area), so
// the physics engine has no vertices to weld.
void WeldCloseVertices(std::vector<Point>& corners) {
  for (bool changed = true; changed && corners.size() >= 3;) {
    changed = false;
    const size_t n = corners.size();
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + 1) % n;
      if (Distance(corners[i], corners[j]) >= kMinVertexGap) continue;
      const double costI = std::fabs(Cross(corners[(i + n - 1) % n], corners[i], corners[j]));
      const double costJ = std::fabs(Cross(corners[i], corners[j], corners[(j + 1) % n]));
      corners.erase(corners.begin() + static_cast<std::ptrdiff_t>(costI <= costJ ? i : j));
      changed = true;
      break;
    }
  }
}

class Decomposer {
 public:
  Decomposer(const std::vector<Triangle>& triangles, int maxVertices) : maxVertices_(maxVertices) {
    std::map<std::pair<float, float>, int> index;
    for (const Triangle& t : triangles) {
      std::vector<int>& loop = loops_.emplace_back();
      for (const Vec2& v : t) {
        auto [it, added] = index.try_emplace({v.x, v.y}, static_cast<int>(points_.size()));
        if (added) points_.push_back({v.x, v.y});
        loop.push_back(it->second);
      }
      alive_.push_back(true);
      Claim(static_cast<int>(loops_.size()) - 1);
    }
  }

  // Hertel-Mehlhorn: drop the diagonals between pieces wherever the union stays convex and small
  // enough. Short diagonals go first: around round holes that keeps the fans from a far corner
  // together instead of leaving thin wedges that could no longer join anything.
  void MergeGreedily() {
    std::vector<std::pair<int, int>> diagonals;
    for (const auto& [key, piece] : owner_) {
      const auto [u, v] = Unpack(key);
      if (u < v && owner_.count(Pack(v, u))) diagonals.emplace_back(u, v);
    }
    std::sort(diagonals.begin(), diagonals.end(), [this](const auto& l, const auto& r) {
      const double dl = Distance(points_[l.first], points_[l.second]);
      const double dr = Distance(points_[r.first], points_[r.second]);
      return dl != dr ? dl < dr : l < r;
    });
    for (const auto& [u, v] : diagonals) TryMerge(u, v);
  }

  // A piece thinner than the limit joins a neighbour it stays convex with, or goes.
  void AbsorbSlivers(double minThickness) {
    for (size_t p = 0; p < loops_.size(); ++p) {
      while (alive_[p] && Thickness(Corners(Loop(p))) < minThickness) {
        if (!MergeWithAnyNeighbour(static_cast<int>(p))) Drop(static_cast<int>(p), "thinner than the limit");
      }
    }
  }

  std::vector<Path> Pieces(double minThickness) const {
    std::vector<Path> out;
    for (size_t p = 0; p < loops_.size(); ++p) {
      if (!alive_[p]) continue;
      std::vector<Point> corners = Corners(Loop(p));
      WeldCloseVertices(corners);
      corners = Corners(corners);
      if (corners.size() < 3 || Thickness(corners) < minThickness || HasClosePair(corners)) {
        Log::Debug("[Geometry] ConvexDecompose: a sliver piece was dropped");
        continue;
      }
      Path& path = out.emplace_back();
      for (const Point& c : corners) path.push_back({static_cast<float>(c.x), static_cast<float>(c.y)});
    }
    return out;
  }

 private:
  static uint64_t Pack(int u, int v) { return (static_cast<uint64_t>(u) << 32) | static_cast<uint32_t>(v); }
  static std::pair<int, int> Unpack(uint64_t key) {
    return {static_cast<int>(key >> 32), static_cast<int>(key & 0xffffffffu)};
  }

  static bool HasClosePair(const std::vector<Point>& corners) {
    for (size_t i = 0; i < corners.size(); ++i) {
      for (size_t j = i + 1; j < corners.size(); ++j) {
        if (Distance(corners[i], corners[j]) < kMinVertexGap) return true;
      }
    }
    return false;
  }

  std::vector<Point> Loop(size_t piece) const {
    std::vector<Point> out;
    for (int v : loops_[piece]) out.push_back(points_[static_cast<size_t>(v)]);
    return out;
  }

  void Claim(int piece) {
    const std::vector<int>& loop = loops_[static_cast<size_t>(piece)];
    for (size_t i = 0; i < loop.size(); ++i) owner_[Pack(loop[i], loop[(i + 1) % loop.size()])] = piece;
  }

  void Drop(int piece, const char* why) {
    const std::vector<int>& loop = loops_[static_cast<size_t>(piece)];
    for (size_t i = 0; i < loop.size(); ++i) owner_.erase(Pack(loop[i], loop[(i + 1) % loop.size()]));
    alive_[static_cast<size_t>(piece)] = false;
    Log::Debug(std::string("[Geometry] ConvexDecompose: a piece was dropped, ") + why);
  }

  bool MergeWithAnyNeighbour(int piece) {
    const std::vector<int> loop = loops_[static_cast<size_t>(piece)];
    for (size_t i = 0; i < loop.size(); ++i) {
      if (TryMerge(loop[i], loop[(i + 1) % loop.size()])) return true;
    }
    return false;
  }

  // Joins the pieces on both sides of the edge u-v when the union is convex with at most
  // maxVertices corners.
  bool TryMerge(int u, int v) {
    auto left = owner_.find(Pack(u, v));
    auto right = owner_.find(Pack(v, u));
    if (left == owner_.end() || right == owner_.end() || left->second == right->second) return false;
    const int p = left->second, q = right->second;
    std::vector<int> merged = Rotated(loops_[static_cast<size_t>(p)], v);
    const std::vector<int> other = Rotated(loops_[static_cast<size_t>(q)], u);
    merged.insert(merged.end(), other.begin() + 1, other.end() - 1);

    std::vector<int> sorted = merged;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
    int corners = 0;
    const size_t n = merged.size();
    for (size_t i = 0; i < n; ++i) {
      const Turn turn = TurnAt(points_[static_cast<size_t>(merged[(i + n - 1) % n])],
                               points_[static_cast<size_t>(merged[i])],
                               points_[static_cast<size_t>(merged[(i + 1) % n])]);
      if (turn == Turn::Reflex) return false;
      if (turn == Turn::Left) ++corners;
    }
    if (corners > maxVertices_) return false;

    owner_.erase(left);
    owner_.erase(Pack(v, u));
    alive_[static_cast<size_t>(q)] = false;
    loops_[static_cast<size_t>(q)].clear();
    loops_[static_cast<size_t>(p)] = std::move(merged);
    Claim(p);
    return true;
  }

  // The loop turned to start at `start`, which it must hold.
  static std::vector<int> Rotated(const std::vector<int>& loop, int start) {
    std::vector<int> out = loop;
    auto it = std::find(out.begin(), out.end(), start);
    PD_ASSERT(it != out.end());
    std::rotate(out.begin(), it, out.end());
    return out;
  }

  int maxVertices_;
  std::vector<Point> points_;
  std::vector<std::vector<int>> loops_;
  std::vector<bool> alive_;
  std::unordered_map<uint64_t, int> owner_;
};

}  // namespace

std::vector<Path> ConvexDecompose(const Paths& paths, int maxVertices, float minThickness) {
  PD_ASSERT(maxVertices >= 3);
  // Detail finer than a tenth of the thinnest allowed piece would only come back as dropped slivers.
  Decomposer decomposer(Triangulate(paths, 0.1f * minThickness), maxVertices);
  decomposer.MergeGreedily();
  decomposer.AbsorbSlivers(minThickness);
  return decomposer.Pieces(minThickness);
}

}  // namespace engine::geometry
