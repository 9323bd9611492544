/*
 * Works out the unscaled size from which the world renderer builds a sprite's outline.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Sprite.h"

namespace engine {

Vec2 SpriteRenderer::DrawnSize() const {
  if (drawMode != DrawMode::Simple) return size;
  return sprite ? sprite->NaturalSize() : Vec2{};
}

}  // namespace engine
