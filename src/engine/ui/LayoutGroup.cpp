/*
 * Arranges child rectangles in a row or column by rewriting their anchors, sizes and positions.
 * ApplyLayout first collects the children that take part with their wanted sizes, then optionally
 * resizes its own rectangle to fit them, and last walks a cursor along the main axis to place each
 * one. Both directions share this code through the `along` and `across` helpers. The sizes must be
 * gathered before placement, which overwrites the values they come from.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Starts from the size the child's rectangle has now, then lets an enabled LayoutElement replace
// each axis separately. A preferred size of zero counts as a wish; only negative values fall
// through.
Vec2 PreferredSize(const GameObject& child, const RectTransform& rect, Vec2 parentSize) {
  Vec2 size = Vec2::Scale(rect.anchorMax - rect.anchorMin, parentSize) + rect.sizeDelta;
  if (const LayoutElement* e = child.GetComponent<LayoutElement>(); e && e->enabled()) {
    if (e->preferredWidth >= 0) size.x = e->preferredWidth;
    if (e->preferredHeight >= 0) size.y = e->preferredHeight;
  }
  return size;
}

}  // namespace

void LayoutGroup::ApplyLayout() {
  RectTransform* self = GetComponent<RectTransform>();
  if (!self) return;
  struct Item {
    RectTransform* rect;
    Vec2 size;
  };
  Vec2 ownSize = self->Size();
  std::vector<Item> items;
  for (const auto& child : gameObject()->children()) {
    if (!child->activeSelf()) continue;
    RectTransform* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    if (const LayoutElement* e = child->GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
    items.push_back({rect, PreferredSize(*child, *rect, ownSize)});
  }

  // Main axis index 0 is x for a row, y for a column (measured downwards from the top).
  const int main = horizontal_ ? 0 : 1;
  auto along = [main](Vec2 v) { return main == 0 ? v.x : v.y; };
  auto across = [main](Vec2 v) { return main == 0 ? v.y : v.x; };
  const float padStart = horizontal_ ? padding.left : padding.top;
  const float padEnd = horizontal_ ? padding.right : padding.bottom;
  const float crossStart = horizontal_ ? padding.top : padding.left;
  const float crossEnd = horizontal_ ? padding.bottom : padding.right;

  float total = 0;
  for (const Item& item : items) total += along(item.size);
  // There is one gap fewer than there are items. The check matters because size() is unsigned and
  // 0 - 1 would wrap to a huge number.
  if (!items.empty()) total += spacing * static_cast<float>(items.size() - 1);

  if (fitToChildren) {
    const float wanted = padStart + total + padEnd;
    // Size() is the anchored span plus sizeDelta, so the span is taken off: wanting 420 while
    // anchored across a 300 wide parent needs a sizeDelta of 120.
    const Vec2 span = Vec2::Scale(self->anchorMax - self->anchorMin, self->ParentRect() ? self->ParentRect()->Size() : Vec2{});
    if (horizontal_) {
      self->sizeDelta.x = wanted - span.x;
    } else {
      self->sizeDelta.y = wanted - span.y;
    }
    ownSize = self->Size();
  }

  const float innerAlong = along(ownSize) - padStart - padEnd;
  const float innerAcross = across(ownSize) - crossStart - crossEnd;
  float mainFraction = 0;  // where the block sits in the leftover room
  float crossFraction = 0;
  const float xFraction = childAlignmentX == HorizontalAlign::Left ? 0 : childAlignmentX == HorizontalAlign::Center ? 0.5f : 1;
  const float yFraction = childAlignmentY == VerticalAlign::Top ? 0 : childAlignmentY == VerticalAlign::Middle ? 0.5f : 1;
  mainFraction = horizontal_ ? xFraction : yFraction;
  crossFraction = horizontal_ ? yFraction : xFraction;

  // The leftover may be negative: with 200 inside, a total of 260 and centring, the block starts
  // 30 before the padding edge and overflows both ends equally.
  float cursor = padStart + (innerAlong - total) * mainFraction;
  for (const Item& item : items) {
    const float length = along(item.size);
    const float thickness = controlCrossSize ? innerAcross : across(item.size);
    const float crossAt = crossStart + (innerAcross - thickness) * crossFraction;
    RectTransform& r = *item.rect;
    // Anchored to the group's top-left corner; offsets run right and down from it.
    r.anchorMin = r.anchorMax = {0, 1};
    const Vec2 size = horizontal_ ? Vec2{length, thickness} : Vec2{thickness, length};
    const Vec2 topLeft = horizontal_ ? Vec2{cursor, crossAt} : Vec2{crossAt, cursor};
    // With equal anchors the size is sizeDelta alone, so the next run reads back the same length
    // along the axis.
    r.sizeDelta = size;
    // Steps from the top-left corner to the pivot and flips y: corner (10, 20), size 100 by 40 and
    // a centred pivot give (60, -40).
    r.anchoredPosition = {topLeft.x + r.pivot.x * size.x, -(topLeft.y + (1 - r.pivot.y) * size.y)};
    cursor += length + spacing;
  }
}

}  // namespace engine
