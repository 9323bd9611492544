#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class Graphic;

// The root of a screen-space interface, drawn after the world. Its units are reference pixels of a
// portrait 1080 x 1920 screen: by default a screen narrower than 9:16 matches the width (the extra
// height is free room) and a wider one matches the height, so the whole reference area always fits.
// Canvases draw by sortingOrder, then in scene order; inside one, in sibling order, children on top.
// Put a Canvas on the top object of an interface tree; one below another canvas is not supported.
class Canvas final : public Component {
 public:
  enum class Match { Width, Height, Fit };

  Vec2 referenceResolution{1080, 1920};
  Match match = Match::Fit;
  int sortingOrder = 0;

  // Screen pixels per canvas unit on a screen of this many pixels.
  float ScaleFactor(Vec2 screen) const;
  // On the screen Camera::ScreenSize reports (the renderer's target once a frame is drawn).
  float ScaleFactor() const;
  // The canvas's extent in its own units.
  Vec2 Size() const;

  // Canvas units (y up) to screen pixels (origin top left, y down) and back.
  Vec2 ToScreen(Vec2 canvasPoint) const;
  Vec2 FromScreen(Vec2 screen) const;

  // Every active, enabled graphic of this canvas in drawing order, back to front.
  std::vector<Graphic*> GraphicsInDrawOrder() const;
  // Runs the layout groups top down, so that a group sizes its children before they place theirs.
  void UpdateLayout() const;

  // Active, enabled canvases of the loaded scenes at the top of their trees, back to front.
  static std::vector<Canvas*> RootCanvases();
  // The canvas an interface object belongs to, or null.
  static Canvas* Of(const GameObject& object);
};

}  // namespace engine
