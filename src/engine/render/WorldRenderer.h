#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Renderer2D;
class SpriteRenderer;

// Draws the scene's sprites as a camera sees them: every active, enabled SpriteRenderer with a sprite,
// painted by its material and the settings the renderer carries (see SpriteMaterial and WoodLook) and
// cut by the sprite masks whose range holds it, and the live particles of every active ParticleSystem.
// Order: sorting layer, then sorting order, then scene order; a SortingGroup draws its object and
// children as one unit at the group's place.
//
// Each sprite is painted once into a picture (a texture in its own frame, at the current pixels per
// unit) and drawn from it as one quad a frame, its shadow as another. Moving or turning a sprite keeps
// its picture; a new sprite, size, flip, tint colour, mask cut, wood look or zoom repaints it. Edge
// light is caught as the sprite stood when painted and turns with it after that. Tint alpha fades the
// finished picture.
class WorldRenderer {
 public:
  // Pictures over the renderer's life: painted anew, drawn again from a kept one, and kept now.
  struct PictureStats {
    long long painted = 0;
    long long reused = 0;
    int kept = 0;
  };

  WorldRenderer();
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Back to front; only "Default" until the game sets its own. Sprites on a layer not listed draw as if
  // on the first one.
  void SetSortingLayers(std::vector<std::string> names);
  const std::vector<std::string>& SortingLayers() const;
  int SortingLayerIndex(const std::string& name) const;

  // The camera's view, background first. Camera::main() in the first form; false when there is none.
  // Tells Camera the target's size first, so that screen and world points agree with what is drawn.
  bool Draw(Renderer2D& renderer);
  void Draw(Renderer2D& renderer, const Camera& camera);

  // The sprites the last Draw painted, in the order it painted them.
  const std::vector<const SpriteRenderer*>& LastDrawOrder() const;
  const PictureStats& Pictures() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace engine
