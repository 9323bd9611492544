/*
 * Copies transforms, colours and sprite looks into description records and back. Values are
 * rounded to two decimals on the way into a record and applied as they stand on the way out.
 * Position is taken in world space but scale in local space, in both directions, so a parent's
 * scale is not part of the record.
 */
#include "game/levels/ToolDataHelper.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Assert.h"

namespace game {

float ToolDataHelper::RoundTo2(float value) {
  // A float times 100 needs at most 31 significant bits, so the scaled double is exact and the midpoint
  // test below sees the true value; the rounding does not depend on the floating-point rounding mode.
  const double scaled = static_cast<double>(value) * 100.0;
  // Infinity and NaN come back unchanged; a finite float times 100 cannot overflow a double.
  if (!std::isfinite(scaled)) return value;
  const double below = std::floor(scaled);
  const double fraction = scaled - below;
  double whole = below;
  // 0.125 scales to 12.5 and stays at 12, giving 0.12, while 0.375 scales to 37.5 and goes up to
  // 38, giving 0.38. For -0.125 the floor is -13 and fmod gives -1, hence the test against 0 and
  // not 1; the result is -0.12.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0)) whole = below + 1;
  return static_cast<float>(whole / 100.0);
}

void ToolDataHelper::ToTransformToolData(const engine::Transform* transform, TransformToolData& result) {
  PD_ASSERT(transform != nullptr);
  const engine::Vec3 position = transform->position();
  const engine::Vec3 scale = transform->localScale();
  result.position = std::vector<float>{RoundTo2(position.x), RoundTo2(position.y)};
  // Rounding can reach the full turn: 359.996 is stored as 360.
  result.rotationZ = RoundTo2(transform->eulerAngles().z);
  result.scale = std::vector<float>{RoundTo2(scale.x), RoundTo2(scale.y)};
}

void ToolDataHelper::BindFromTransformToolData(engine::Transform* transform, const TransformToolData& data) {
  PD_ASSERT(transform != nullptr);
  // Each component falls back on its own, so a scale holding only {2} becomes (2, 1, 1).
  auto pick = [](const std::optional<std::vector<float>>& values, std::size_t index, float fallback) {
    return values && values->size() > index ? (*values)[index] : fallback;
  };
  transform->SetPosition({pick(data.position, 0, 0), pick(data.position, 1, 0), 0});
  transform->SetRotation(data.rotationZ);
  transform->SetLocalScale({pick(data.scale, 0, 1), pick(data.scale, 1, 1), 1});
}

ColorToolData ToolDataHelper::ToColorToolData(engine::Color color) {
  return ColorToolData{RoundTo2(color.r), RoundTo2(color.g), RoundTo2(color.b)};
}

engine::Color ToolDataHelper::BindFromColorToolData(const ColorToolData& source) {
  return engine::Color{source.r, source.g, source.b, 1};
}

void ToolDataHelper::ToShapeToolData(const engine::SpriteRenderer* renderer, ShapeToolData& result) {
  // Without a renderer the record keeps what it held.
  if (!renderer) return;
  const engine::Vec2 size = renderer->DrawnSize();
  result.sizeX = RoundTo2(size.x);
  result.sizeY = RoundTo2(size.y);
  result.textureName = renderer->sprite ? std::optional<std::string>(renderer->sprite->name) : std::nullopt;
  result.color = ToColorToolData(renderer->color);
}

void ToolDataHelper::BindFromShapeToolData(engine::SpriteRenderer* renderer, const ShapeToolData& data) {
  if (!renderer) return;
  renderer->size = {data.sizeX, data.sizeY};
  // A record without a name clears the sprite, matching how ToShapeToolData stores a renderer that
  // has none.
  renderer->sprite = data.textureName ? engine::SpriteLibrary::Load(SkinFolder + *data.textureName) : nullptr;
  renderer->color = BindFromColorToolData(data.color);
}

}  // namespace game
