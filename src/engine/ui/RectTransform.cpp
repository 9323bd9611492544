/*
 * Resolves anchors, pivot, offsets and scales into rectangles on the canvas. Each query recurses
 * through ParentRect up to the canvas object, whose own rectangle starts at the origin. Nothing is
 * cached, so a changed field shows in the next call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {};
  sizeDelta = {};
}

RectTransform* RectTransform::ParentRect() const {
  // A canvas object is the root even when it has a parent. Otherwise only the immediate parent
  // counts, so one without a RectTransform ends the chain.
  if (GetComponent<Canvas>()) return nullptr;
  GameObject* parent = gameObject()->parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::Size() const {
  if (const Canvas* canvas = GetComponent<Canvas>()) return canvas->Size();
  const RectTransform* parent = ParentRect();
  const Vec2 parentSize = parent ? parent->Size() : Vec2{};
  return Vec2::Scale(anchorMax - anchorMin, parentSize) + sizeDelta;
}

Vec2 RectTransform::WorldScale() const {
  if (GetComponent<Canvas>()) return {1, 1};
  const RectTransform* parent = ParentRect();
  const Vec2 own = transform()->localScale().xy();
  return parent ? Vec2::Scale(parent->WorldScale(), own) : own;
}

Rect RectTransform::WorldRect() const {
  if (const Canvas* canvas = GetComponent<Canvas>()) return {{0, 0}, canvas->Size()};
  const RectTransform* parent = ParentRect();
  const Rect parentRect = parent ? parent->WorldRect() : Rect{};
  const Vec2 parentScale = parent ? parent->WorldScale() : Vec2{1, 1};
  const Vec2 parentSize = parentRect.Size();
  const Vec2 own = transform()->localScale().xy();
  const Vec2 anchorPoint = parentRect.min + Vec2::Scale(anchorMin + Vec2::Scale(anchorMax - anchorMin, pivot), parentSize);
  const Vec2 pivotAt = anchorPoint + Vec2::Scale(anchoredPosition, parentScale);
  // The parent's size is already in canvas units, while sizeDelta still needs the parent's scale:
  // 100 under scale 2 with an own scale of 0.5 comes out as 100.
  const Vec2 size = Vec2::Scale(Vec2::Scale(anchorMax - anchorMin, parentSize) + Vec2::Scale(sizeDelta, parentScale), own);
  const Vec2 min = pivotAt - Vec2::Scale(pivot, size);
  return {min, min + size};
}

}  // namespace engine
