#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Renderer2D;
class SpriteRenderer;

// Draws the scene's sprites as a camera sees them: every active, enabled SpriteRenderer with a sprite,
// painted by its material (wood plates, metal screw heads, hole recesses, the table, plain fills) and
// cut by the sprite masks whose range holds it. Order: sorting layer, then sorting order, then scene
// order; a SortingGroup draws its object and children as one unit at the group's place. Geometry is
// cached per renderer while its sprite, size and masks stay the same.
class WorldRenderer {
 public:
  WorldRenderer();
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // "Default", "Table", "PlateLayer1" to "PlateLayer10", "Nail", "UI".
  static std::vector<std::string> DefaultSortingLayers();
  // Back to front. Sprites on a layer not listed draw as if on the first one.
  void SetSortingLayers(std::vector<std::string> names);
  const std::vector<std::string>& SortingLayers() const;
  int SortingLayerIndex(const std::string& name) const;

  // The camera's view, background first. Camera::main() in the first form; false when there is none.
  // Tells Camera the target's size first, so that screen and world points agree with what is drawn.
  bool Draw(Renderer2D& renderer);
  void Draw(Renderer2D& renderer, const Camera& camera);

  // The sprites the last Draw painted, in the order it painted them.
  const std::vector<const SpriteRenderer*>& LastDrawOrder() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace engine
