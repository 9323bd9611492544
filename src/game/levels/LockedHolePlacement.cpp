/*
 * Tests whether the extra hole fits at a spot and searches a grid for the best such spot. Both go
 * through FaultWith, which checks the table edge, plates, blocks and round items in turn and
 * returns the first fault as text, or an empty string. FaultAt asks for no spare room, while
 * Choose asks for a wide margin first and a narrow one next, so a chosen spot also passes FaultAt.
 */
#include "game/levels/LockedHolePlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "engine/geometry/PathMath.h"

namespace game {
namespace {

using engine::Vec2;

// Text beyond the buffer, possible with huge coordinates, is cut short.
std::string Named(Vec2 spot) {
  char text[64];
  std::snprintf(text, sizeof text, "Extra hole at (%.2f, %.2f)", spot.x, spot.y);
  return text;
}

// How far the spot lies from the area's wood: 0 inside it or on its rim.
float DistanceTo(const LockedHolePlacement::Area& area, Vec2 spot) {
  if (engine::geometry::PointInPolygon(area.outline, spot)) return 0;
  float nearest = std::numeric_limits<float>::infinity();
  for (const auto& ring : area.outline) nearest = std::min(nearest, engine::geometry::DistanceToEdges(ring, spot));
  return nearest;
}

}  // namespace

std::string LockedHolePlacement::FaultAt(Vec2 spot) const { return FaultWith(spot, 0, 0); }

std::string LockedHolePlacement::FaultWith(Vec2 spot, float gap, float holeGap) const {
  const Vec2 half = tableSize * 0.5f;
  const float reach = Radius + gap;
  // The small slack absorbs float rounding. With a half width of 5 and no gap, a spot 4.35 from
  // the centre just fits, as 4.35 + 0.65 = 5.
  if (std::abs(spot.x - tableCentre.x) + reach > half.x + 1e-3f || std::abs(spot.y - tableCentre.y) + reach > half.y + 1e-3f) {
    return Named(spot) + " is off the table";
  }
  for (const Area& plate : plates) {
    // Touching is allowed, since only a distance below the reach is a fault. An outline without
    // rings is infinitely far away and blocks nothing.
    if (DistanceTo(plate, spot) < reach) return Named(spot) + " lies under " + plate.name + " at the start";
  }
  for (const Area& block : blocks) {
    if (DistanceTo(block, spot) < reach) return Named(spot) + " lies under " + block.name;
  }
  for (const Round& round : taken) {
    if (Vec2::Distance(round.at, spot) < Radius + round.radius + holeGap) return Named(spot) + " is on " + round.name;
  }
  return {};
}

std::optional<Vec2> LockedHolePlacement::Choose(std::string* why) const {
  const int across = static_cast<int>(std::floor(tableSize.x * 0.5f / GridStep));
  const int up = static_cast<int>(std::floor(tableSize.y * 0.5f / GridStep));
  // Nearest the middle first; between equals the one nearer the middle line, then the higher one,
  // so that a mirrored board gets its hole on its axis.
  auto better = [this](Vec2 a, Vec2 b) {
    // Tolerances keep rounding from deciding between mirrored spots. Of (1, 0), (0, -1) and (0, 1)
    // around a centre at the origin, the last wins: all lie 1 away, two are on the middle line,
    // and it is the higher.
    const float da = Vec2::Distance(a, tableCentre), db = Vec2::Distance(b, tableCentre);
    if (std::abs(da - db) > 1e-4f) return da < db;
    const float xa = std::abs(a.x - tableCentre.x), xb = std::abs(b.x - tableCentre.x);
    if (std::abs(xa - xb) > 1e-4f) return xa < xb;
    if (std::abs(a.y - b.y) > 1e-4f) return a.y > b.y;
    return a.x < b.x;
  };
  // The tight margins are tried only after the whole grid has failed with the roomy ones, so a
  // roomy spot far out beats a tight one near the middle.
  for (const auto& [gap, holeGap] : {std::pair{RoomyGap, RoomyHoleGap}, std::pair{TightGap, TightGap}}) {
    std::optional<Vec2> best;
    for (int j = -up; j <= up; ++j) {
      for (int i = -across; i <= across; ++i) {
        const Vec2 spot = tableCentre + Vec2{static_cast<float>(i) * GridStep, static_cast<float>(j) * GridStep};
        // The cheap comparison comes first, so the outline tests are skipped for spots that could
        // not win.
        if (best && !better(spot, *best)) continue;
        if (FaultWith(spot, gap, holeGap).empty()) best = spot;
      }
    }
    if (best) return best;
  }
  if (why) {
    *why = "no spot on the table is clear of the plates, holes and obstacles (" + std::to_string(plates.size()) +
           " plates, " + std::to_string(taken.size()) + " holes and obstacles)";
  }
  return std::nullopt;
}

}  // namespace game
