#pragma once

namespace engine {

class Renderer2D;

// Draws every root canvas of the loaded scenes over whatever is on the target already (call it after
// the world). Layout groups run first; each graphic draws with the alpha of the canvas groups above it.
class UiRenderer {
 public:
  // Tells Camera the target's size first, as the world renderer does, so canvas units map to it.
  static void Draw(Renderer2D& renderer);
};

}  // namespace engine
