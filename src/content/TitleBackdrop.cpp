/*
 * Paints a full-screen gradient, a board and a bobbing screw head straight to the renderer, back
 * to front, keeping no state between frames.
 */
#include "content/TitleBackdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer2D.h"

namespace content {

using engine::Color;
using engine::Vec2;

void DrawTitleBackdrop(engine::Renderer2D& renderer, double seconds) {
  const auto size = renderer.TargetSize();
  const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  renderer.FillVerticalGradient({0, 0}, {w, h}, Color(0.98f, 0.85f, 0.66f), Color(0.91f, 0.62f, 0.44f));

  // A lighter board with a soft edge, as the table will look.
  const float unit = std::min(w, h * 9.0f / 16.0f);
  const Vec2 boardSize{unit * 0.86f, unit * 0.86f};
  const Vec2 boardPos{(w - boardSize.x) * 0.5f, h * 0.5f - boardSize.y * 0.5f};
  renderer.FillRect(boardPos + Vec2{unit * 0.012f, unit * 0.018f}, boardSize, Color(0.45f, 0.25f, 0.12f, 0.18f));
  renderer.FillVerticalGradient(boardPos, boardSize, Color(0.99f, 0.93f, 0.82f), Color(0.95f, 0.86f, 0.72f));

  // The emblem: a screw head that bobs gently.
  const float bob = static_cast<float>(std::sin(seconds * 2.0)) * unit * 0.01f;
  const Vec2 centre{w * 0.5f, h * 0.5f + bob};
  const float r = unit * 0.12f;
  // Shadow, dark rim, face, highlight and cross slot: each covers part of the one before, so the
  // order matters.
  renderer.FillCircle(centre + Vec2{r * 0.12f, r * 0.2f}, r * 1.02f, Color(0.25f, 0.15f, 0.08f, 0.25f));
  renderer.FillCircle(centre, r, Color(0.32f, 0.33f, 0.36f));
  renderer.FillCircle(centre, r * 0.9f, Color(0.72f, 0.74f, 0.78f));
  renderer.FillCircle(centre - Vec2{r * 0.25f, r * 0.3f}, r * 0.45f, Color(0.9f, 0.91f, 0.94f, 0.55f));
  renderer.DrawLine(centre - Vec2{r * 0.55f, 0}, centre + Vec2{r * 0.55f, 0}, r * 0.16f, Color(0.22f, 0.23f, 0.26f));
  renderer.DrawLine(centre - Vec2{0, r * 0.55f}, centre + Vec2{0, r * 0.55f}, r * 0.16f, Color(0.22f, 0.23f, 0.26f));
}

}  // namespace content
