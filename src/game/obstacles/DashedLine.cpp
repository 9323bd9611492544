/*
 * Lays out a centred row of sprite bars between two local points. SetPoints rebuilds the row when
 * an end moves, and SetSorting restyles the existing bars and stores the values for later
 * rebuilds.
 */
#include "game/obstacles/DashedLine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void DashedLine::SetPoints(engine::Vec3 start, engine::Vec3 end) {
  // The same ends keep the existing dashes, so a changed length, gap or colour shows only at the
  // next rebuild.
  if (start == start_ && end == end_ && !dashes_.empty()) return;
  start_ = start;
  end_ = end;
  Rebuild();
}

void DashedLine::SetSorting(const std::string& layer, int order) {
  sortingLayerName = layer;
  sortingOrder = order;
  for (const auto& dash : dashes_) {
    if (!dash) continue;
    dash->sortingLayerName = layer;
    dash->sortingOrder = order;
  }
}

// Dashes are centred on the line so both ends look alike; the row is made afresh on every change.
void DashedLine::Rebuild() {
  for (const auto& dash : dashes_) {
    if (dash) engine::Object::DestroyImmediate(dash->gameObject());
  }
  dashes_.clear();
  const engine::Vec2 along = (end_ - start_).xy();
  const float length = along.Length();
  const float period = dashLength + gapLength;
  // Ends that coincide give no direction, and a period of zero could not be divided by; the line
  // then stays empty.
  if (length < 1e-4f || period <= 0) return;
  const engine::Vec2 direction = along / length;
  const float degrees = std::atan2(direction.y, direction.x) * engine::math::Rad2Deg;
  // A row of n dashes has n - 1 gaps, hence the added gap. Length 2 with 0.22 and 0.14 gives
  // floor(2.14 / 0.36) = 5.
  const int count = std::max(1, static_cast<int>(std::floor((length + gapLength) / period)));
  const float used = static_cast<float>(count) * period - gapLength;
  // Centre of the first dash: here 1.66 is used, so 0.17 + 0.11 = 0.28, and the last lies at 1.72.
  const float first = 0.5f * (length - used) + 0.5f * dashLength;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Dash", gameObject());
    const engine::Vec2 at = start_.xy() + direction * (first + static_cast<float>(i) * period);
    go->transform()->SetLocalPosition({at.x, at.y, start_.z});
    go->transform()->SetLocalRotation(degrees);
    auto* look = go->AddComponent<engine::SpriteRenderer>();
    look->sprite = sprite;
    look->drawMode = engine::DrawMode::Sliced;
    // A line shorter than one dash gets a single bar cut to its length.
    look->size = {std::min(dashLength, length), width};
    look->color = color;
    look->sortingLayerName = sortingLayerName;
    look->sortingOrder = sortingOrder;
    dashes_.emplace_back(look);
  }
}

}  // namespace game
