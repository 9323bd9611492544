#pragma once

#include "engine/math/Vector.h"
#include "game/levels/ColorToolData.h"
#include "game/levels/ShapeToolData.h"
#include "game/levels/TransformToolData.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

// Conversions between scene objects and level description records.
class ToolDataHelper {
 public:
  // Two decimals, a midpoint going to the even neighbour. The float is widened first, so 1.005f (really
  // 1.00499999...) becomes 1.0.
  static float RoundTo2(float value);

  // World x, y and world rotation (0 to 360) and local scale x, y, all rounded; new arrays each call.
  static void ToTransformToolData(const engine::Transform* transform, TransformToolData& result);
  // World position (x, y, 0), world rotation, local scale (x, y, 1); absent or short arrays give the
  // origin and unit scale.
  static void BindFromTransformToolData(engine::Transform* transform, const TransformToolData& data);

  // Where plate sprites live, by the name a description gives.
  static constexpr const char* SkinFolder = "Skins/Skin_1/";

  // Rounded drawn size, the sprite's name and the tint.
  static void ToShapeToolData(const engine::SpriteRenderer* renderer, ShapeToolData& result);
  // Drawn size, the sprite loaded from the skin folder (none for an unknown name) and the tint.
  static void BindFromShapeToolData(engine::SpriteRenderer* renderer, const ShapeToolData& data);

  static ColorToolData ToColorToolData(engine::Color color);  // rounded, alpha dropped
  static engine::Color BindFromColorToolData(const ColorToolData& source);  // alpha 1
};

}  // namespace game
