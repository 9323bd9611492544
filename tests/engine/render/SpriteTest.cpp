/*
 * Checks the arithmetic that fits a sprite and its collider outline to a drawn size. A sliced
 * sprite keeps its borders at their natural size and stretches only the middle, while a uniformly
 * scaled one stretches everywhere. Single points are tested first, then whole outlines, and
 * finally the nine rectangles used for slicing, which must agree with the point mapping.
 */
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kEps = 1e-5f;

// Fixes 100 pixels per unit, so a texture 300 wide measures 3 units. The pivot keeps its default,
// and tests that need another one set it afterwards.
Sprite MakeSprite(std::string name, int width, int height, SpriteBorder border, geometry::Paths shapes = {}) {
  Sprite sprite;
  sprite.name = std::move(name);
  sprite.textureWidth = width;
  sprite.textureHeight = height;
  sprite.pixelsPerUnit = 100;
  sprite.border = border;
  sprite.physicsShapes = std::move(shapes);
  return sprite;
}

void ExpectNear(Vec2 actual, Vec2 expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
}

TEST(Sprite, NaturalSizeAndMarker) {
  const Sprite plank = MakeSprite("Rect_3x1", 300, 100, {});
  ExpectNear(plank.NaturalSize(), {3, 1});
  EXPECT_FALSE(plank.ScalesUniformly());
  EXPECT_TRUE(MakeSprite("Shape_8_Star", 100, 100, {}).ScalesUniformly());
}

// The point and its expected image are in units relative to the pivot, not to a corner of the
// sprite.
struct SliceCase {
  const char* what;
  Vec2 pivot;
  Vec2 drawn;
  Vec2 point;
  Vec2 expected;
};

TEST(Sprite, SlicedPointKeepsBordersAndStretchesTheMiddle) {
  // 1 x 1 unit with 0.2-unit borders on the left and right, 0.1 at the bottom and 0.3 at the top.
  const std::vector<SliceCase> cases = {
      {"natural size maps to itself", {0.5f, 0.5f}, {1, 1}, {0.37f, -0.21f}, {0.37f, -0.21f}},
      {"left edge follows the drawn edge", {0.5f, 0.5f}, {2, 1}, {-0.5f, 0}, {-1, 0}},
      {"left band keeps its distance", {0.5f, 0.5f}, {2, 1}, {-0.4f, 0}, {-0.9f, 0}},
      {"right band keeps its distance", {0.5f, 0.5f}, {2, 1}, {0.35f, 0}, {0.85f, 0}},
      {"middle stretches", {0.5f, 0.5f}, {2, 1}, {0.0f, 0}, {0.0f, 0}},
      {"middle stretches off centre", {0.5f, 0.5f}, {2.2f, 1}, {0.15f, 0}, {0.45f, 0}},
      {"bottom and top bands", {0.5f, 0.5f}, {1, 3}, {0, -0.45f}, {0, -1.45f}},
      {"top band", {0.5f, 0.5f}, {1, 3}, {0, 0.25f}, {0, 1.25f}},
      {"middle in y, borders unequal", {0.5f, 0.5f}, {1, 3}, {0, 0.0f}, {0, 1.0f / 3}},
      {"both axes at once", {0.5f, 0.5f}, {2, 3}, {0.45f, 0.45f}, {0.95f, 1.45f}},
      {"pivot at bottom left", {0, 0}, {2, 2}, {0.1f, 0.05f}, {0.1f, 0.05f}},
      {"pivot at bottom left, far corner", {0, 0}, {2, 2}, {0.9f, 0.9f}, {1.9f, 1.9f}},
      // Borders of 0.4 drawn in 0.2: each border halves and the middle vanishes.
      {"shrunk left band", {0.5f, 0.5f}, {0.2f, 1}, {-0.4f, 0}, {-0.05f, 0}},
      {"shrunk right band", {0.5f, 0.5f}, {0.2f, 1}, {0.45f, 0}, {0.075f, 0}},
      {"shrunk middle collapses", {0.5f, 0.5f}, {0.2f, 1}, {0.1f, 0}, {0.0f, 0}},
  };
  for (const SliceCase& c : cases) {
    SCOPED_TRACE(c.what);
    Sprite sprite = MakeSprite("Plate", 100, 100, {20, 10, 20, 30});
    sprite.pivot = c.pivot;
    // For "middle stretches off centre" the natural middle runs from -0.3 to 0.3 and the drawn one
    // from -0.9 to 0.9, a factor of 3, so 0.15 becomes 0.45. For "shrunk left band" the point is
    // 0.1 from the left edge; halved to 0.05 and measured from the drawn edge at -0.1, it lands at
    // -0.05.
    ExpectNear(SlicedPoint(sprite, c.drawn, c.point), c.expected);
  }
}

// A 1 x 1 rounded square, corner radius 0.25 drawn with 8 points per corner, corners inside 0.3 borders.
geometry::Path RoundedSquare() {
  geometry::Path path;
  // Counter-clockwise from the bottom right, matching the start angle of -90 degrees below.
  const Vec2 centres[4] = {{0.25f, -0.25f}, {0.25f, 0.25f}, {-0.25f, 0.25f}, {-0.25f, -0.25f}};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i < 8; ++i) {
      // Dividing by 7 makes the 8 points include both ends of the quarter turn. One arc therefore
      // ends at the angle where the next begins, and the join between them is a straight edge:
      // point 7 is (0.5, -0.25) and point 8 is (0.5, 0.25).
      const float angle = (-90.0f + 90.0f * static_cast<float>(corner) + 90.0f * static_cast<float>(i) / 7) * math::Deg2Rad;
      path.push_back(centres[corner] + Vec2{std::cos(angle), std::sin(angle)} * 0.25f);
    }
  }
  return path;
}

TEST(Sprite, SlicedRoundedRectangleKeepsItsCornersAndLengthensItsEdges) {
  const Sprite sprite = MakeSprite("MetalGray", 100, 100, {30, 30, 30, 30}, {RoundedSquare()});
  const Vec2 drawn{2, 1};
  const geometry::Paths sliced = SlicedPhysicsShape(sprite, drawn);
  ASSERT_EQ(sliced.size(), 1u);
  const geometry::Path& before = sprite.physicsShapes[0];
  const geometry::Path& after = sliced[0];
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(i);
    const Vec2 side{before[i].x > 0 ? 1.0f : -1.0f, before[i].y > 0 ? 1.0f : -1.0f};
    // Every point is on a corner arc: its offset from its corner of the rectangle is unchanged.
    ExpectNear(after[i] - Vec2::Scale(side, drawn * 0.5f), before[i] - Vec2::Scale(side, Vec2{0.5f, 0.5f}));
  }
  // Point 7 ends the bottom-right arc, 8 starts the top-right one; 15 and 16 join the top edge.
  EXPECT_NEAR(Vec2::Distance(after[7], after[8]), 0.5f, kEps);
  // The arcs end 0.25 in from each side, so a drawn width of 2 leaves 1.5 between them, against
  // 0.5 at the natural width of 1.
  EXPECT_NEAR(Vec2::Distance(after[15], after[16]), 1.5f, kEps);
  EXPECT_NEAR(Vec2::Distance(before[15], before[16]), 0.5f, kEps);
}

TEST(Sprite, UniformMarkerScalesWhereOthersSlice) {
  const geometry::Paths square = {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.4f, 0.5f}, {-0.5f, 0.5f}}};
  // The two sprites differ in nothing but their name, so it is the name that selects scaling or
  // slicing.
  const Sprite star = MakeSprite("Shape_8_Star", 100, 100, {30, 30, 30, 30}, square);
  const Sprite plate = MakeSprite("Plate", 100, 100, {30, 30, 30, 30}, square);

  const geometry::Paths scaled = DrawnPhysicsShape(star, {2, 1});
  ASSERT_EQ(scaled.size(), 1u);
  for (size_t i = 0; i < square[0].size(); ++i) ExpectNear(scaled[0][i], {square[0][i].x * 2, square[0][i].y});
  // Called directly, scaling ignores the name and the borders: (0.4, 0.5) times (0.5, 3) is (0.2,
  // 1.5).
  ExpectNear(ScaledPhysicsShape(plate, {0.5f, 3})[0][2], {0.2f, 1.5f});

  // The same outline sliced: the point 0.1 inside the right border keeps that distance.
  ExpectNear(DrawnPhysicsShape(plate, {2, 1})[0][2], {0.9f, 0.5f});
}

TEST(Sprite, SliceRectsTileTheDrawnRectangle) {
  // Borders are given as left, bottom, right, top. Drawn 3 x 2 around the centre, the cuts fall at
  // x = -1.5 + 0.1 = -1.4 and 1.5 - 0.3 = 1.2, and at y = -1 + 0.2 = -0.8 and 1 - 0.4 = 0.6.
  Sprite sprite = MakeSprite("Plate", 100, 100, {10, 20, 30, 40});
  const Vec2 drawn{3, 2};
  const std::array<SliceRect, 9> rects = SliceRects(sprite, drawn);
  ExpectNear(rects[0].min, {-1.5f, -1});
  ExpectNear(rects[0].max, {-1.4f, -0.8f});
  ExpectNear(rects[4].min, {-1.4f, -0.8f});
  ExpectNear(rects[4].max, {1.2f, 0.6f});
  ExpectNear(rects[8].min, {1.2f, 0.6f});
  ExpectNear(rects[8].max, {1.5f, 1});
  float area = 0;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Rectangles run row by row from the bottom left, so 0 is the bottom left corner, 4 the
      // middle and 8 the top right corner.
      const SliceRect& r = rects[static_cast<size_t>(row * 3 + column)];
      area += (r.max.x - r.min.x) * (r.max.y - r.min.y);
      if (column < 2) {
        EXPECT_NEAR(r.max.x, rects[static_cast<size_t>(row * 3 + column + 1)].min.x, kEps);
      }
      if (row < 2) {
        EXPECT_NEAR(r.max.y, rects[static_cast<size_t>(row * 3 + column + 3)].min.y, kEps);
      }
    }
  }
  EXPECT_NEAR(area, drawn.x * drawn.y, 1e-4f);

  // The rectangles and the point mapping agree: the natural middle's corners land on the drawn middle's.
  sprite.pivot = {0.25f, 0.75f};
  const SliceRect middle = SliceRects(sprite, drawn)[4];
  // Lower left corner of the natural middle, relative to the pivot: the left and bottom borders
  // less the pivot's offset, (-0.15, -0.55). An off-centre pivot shows that both functions measure
  // from it.
  const Vec2 natural{0.1f - 0.25f, 0.2f - 0.75f};
  ExpectNear(SlicedPoint(sprite, drawn, natural), middle.min);
  // The natural middle is what the borders leave of one unit: 1 - 0.1 - 0.3 = 0.6 wide and 1 - 0.2
  // - 0.4 = 0.4 high.
  ExpectNear(SlicedPoint(sprite, drawn, natural + Vec2{0.6f, 0.4f}), middle.max);
}

}  // namespace
}  // namespace engine
