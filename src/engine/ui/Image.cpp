/*
 * Draws an interface rectangle as triangles in screen pixels, either as a plain rounded fill or as
 * a textured three-by-three grid. Draw takes the rectangle and colour from the Graphic base,
 * returns early when nothing would show, and picks the path by whether a texture is set. Plain
 * fills go through FillRoundedRect, which is static and keeps no state between calls.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// The outline of a rounded rectangle whose corner circles sit at fixed centres, grown by `grow`.
void RoundedOutline(Vec2 topLeft, Vec2 size, float radius, float grow, int segments, std::vector<Vec2>& out) {
  // Clockwise on the screen from the top-right corner, in step with the start angles below: -90
  // degrees points up because y runs down.
  const Vec2 centres[4] = {{topLeft.x + size.x - radius, topLeft.y + radius},
                           {topLeft.x + size.x - radius, topLeft.y + size.y - radius},
                           {topLeft.x + radius, topLeft.y + size.y - radius},
                           {topLeft.x + radius, topLeft.y + radius}};
  const float r = std::max(radius + grow, 0.0f);
  for (int corner = 0; corner < 4; ++corner) {
    const float start = -math::Pi / 2 + static_cast<float>(corner) * math::Pi / 2;
    // Both ends of each quarter turn are included, giving 4 * (segments + 1) points whatever
    // `grow` is, so two outlines pair up point by point.
    for (int i = 0; i <= segments; ++i) {
      const float a = start + static_cast<float>(i) * (math::Pi / 2) / static_cast<float>(segments);
      out.push_back(centres[corner] + Vec2{std::cos(a), std::sin(a)} * r);
    }
  }
}

}  // namespace

void Image::FillRoundedRect(Renderer2D& renderer, Vec2 topLeft, Vec2 size, float radius, Color color) {
  if (size.x <= 0 || size.y <= 0 || color.a <= 0) return;
  radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
  if (radius < 0.5f) {
    renderer.FillRect(topLeft, size, color);
    return;
  }
  // A radius of 10 gives ceil(3.33) = 4 segments a corner, so 20 points in each outline.
  const int segments = std::clamp(static_cast<int>(std::ceil(radius / 3)), 2, 16);
  std::vector<Vec2> inner, outer;
  RoundedOutline(topLeft, size, radius, -0.5f, segments, inner);
  RoundedOutline(topLeft, size, radius, 0.5f, segments, outer);
  const Color clear{color.r, color.g, color.b, 0};
  std::vector<Renderer2D::Vertex> vertices;
  std::vector<int> indices;
  const int n = static_cast<int>(inner.size());
  for (Vec2 p : inner) vertices.push_back({p, color, {}});
  for (Vec2 p : outer) vertices.push_back({p, clear, {}});
  // The inner outline is convex, so a fan from its first point fills it. The ring that follows
  // joins point i to its partner n + i and carries the fade to clear.
  for (int i = 1; i + 1 < n; ++i) indices.insert(indices.end(), {0, i, i + 1});
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    indices.insert(indices.end(), {i, j, n + j, i, n + j, n + i});
  }
  renderer.DrawTriangles(vertices, indices);
}

void Image::Draw(Renderer2D& renderer, const Canvas& canvas, float alpha) {
  Vec2 topLeft, size;
  ScreenRect(canvas, topLeft, size);
  const Color c = DrawColor(alpha);
  if (c.a <= 0 || size.x <= 0 || size.y <= 0) return;
  const float scale = canvas.ScaleFactor() * rectTransform()->WorldScale().y;

  if (texture == 0) {
    const float radius = cornerRadius * scale;
    const float edge = std::min(bottomEdge * scale, size.y);
    if (edge > 0) {
      const Color shade{c.r * bottomEdgeShade, c.g * bottomEdgeShade, c.b * bottomEdgeShade, c.a};
      // The shade goes first over the full height, then the main colour over it, shorter by
      // `edge`, which leaves the shade uncovered along the bottom.
      FillRoundedRect(renderer, topLeft, size, radius, shade);
      FillRoundedRect(renderer, topLeft, {size.x, size.y - edge}, radius, c);
    } else {
      FillRoundedRect(renderer, topLeft, size, radius, c);
    }
    return;
  }

  // Three bands a side: the borders keep their size, the middle stretches (all of it when simple).
  const Vec2 tex = textureSize.AsVec2();
  // Zero borders collapse the outer bands, so the middle cell alone covers the rectangle with the
  // whole texture.
  const SpriteBorder b = drawMode == DrawMode::Sliced ? border : SpriteBorder{};
  float left = b.left * scale, right = b.right * scale, top = b.top * scale, bottom = b.bottom * scale;
  // Borders that do not fit shrink together: 40 and 20 in a width of 30 become 20 and 10, with no
  // middle left. The texture coordinates still use the full borders.
  const float shrinkX = left + right > size.x && left + right > 0 ? size.x / (left + right) : 1;
  const float shrinkY = top + bottom > size.y && top + bottom > 0 ? size.y / (top + bottom) : 1;
  left *= shrinkX;
  right *= shrinkX;
  top *= shrinkY;
  bottom *= shrinkY;
  const float xs[4] = {topLeft.x, topLeft.x + left, topLeft.x + size.x - right, topLeft.x + size.x};
  const float ys[4] = {topLeft.y, topLeft.y + top, topLeft.y + size.y - bottom, topLeft.y + size.y};
  const float us[4] = {0, tex.x > 0 ? b.left / tex.x : 0, tex.x > 0 ? 1 - b.right / tex.x : 1, 1};
  const float vs[4] = {0, tex.y > 0 ? b.top / tex.y : 0, tex.y > 0 ? 1 - b.bottom / tex.y : 1, 1};
  std::vector<Renderer2D::Vertex> vertices;
  std::vector<int> indices;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) vertices.push_back({{xs[col], ys[row]}, c, {us[col], vs[row]}});
  }
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const int a = row * 4 + col;
      indices.insert(indices.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
    }
  }
  renderer.DrawTriangles(vertices, indices, texture);
}

}  // namespace engine
