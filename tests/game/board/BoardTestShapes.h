#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/geometry/Path.h"
#include "engine/render/SpriteLibrary.h"

namespace engine::geometry {

// Readable failures for grid points instead of gtest's byte dump.
inline void PrintTo(const IntPoint& point, std::ostream* os) { *os << "(" << point.x << ", " << point.y << ")"; }

}  // namespace engine::geometry

namespace game::testing {

inline const engine::Sprite& SkinSprite(const std::string& name) {
  const engine::Sprite* sprite = engine::SpriteLibrary::Load("Skins/Skin_1/" + name);
  if (!sprite) throw std::runtime_error("missing sprite " + name);
  return *sprite;
}

// The same points in any order and starting point, each within `tolerance` of its partner.
inline ::testing::AssertionResult SamePoints(const engine::geometry::Path& actual, const engine::geometry::Path& expected,
                                             float tolerance) {
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure() << actual.size() << " points, expected " << expected.size();
  }
  for (const engine::Vec2 e : expected) {
    const bool found = std::any_of(actual.begin(), actual.end(), [&](engine::Vec2 a) {
      return std::abs(a.x - e.x) <= tolerance && std::abs(a.y - e.y) <= tolerance;
    });
    if (!found) return ::testing::AssertionFailure() << "no point near (" << e.x << ", " << e.y << ")";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace game::testing
