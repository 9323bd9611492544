/*
 * Scrolls content by moving its anchoredPosition, along one axis at a time. Positions are measured
 * afresh from the world rectangles of content and view, so no scroll offset is stored. Drags and
 * page snaps both go through SetOffset, which does the clamping. With paging on, the end of a drag
 * leads to GoToPage, which starts a tween that a new drag, another page change or destruction
 * kills.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::View() const { return viewport ? viewport.Get() : GetComponent<RectTransform>(); }

// Horizontal offsets count from the left edges, vertical ones from the top edges.
float ScrollRect::Offset() const {
  const RectTransform* view = View();
  if (!content || !view) return 0;
  const Rect c = content->WorldRect();
  const Rect v = view->WorldRect();
  // Content whose top is at 620 over a view whose top is at 500 has scrolled 120.
  return PagingAxisHorizontal() ? v.min.x - c.min.x : c.max.y - v.max.y;
}

float ScrollRect::MaxOffset() const {
  const RectTransform* view = View();
  if (!content || !view) return 0;
  const Vec2 c = content->WorldRect().Size();
  const Vec2 v = view->WorldRect().Size();
  return std::max(0.0f, PagingAxisHorizontal() ? c.x - v.x : c.y - v.y);
}

float ScrollRect::PageLength() const {
  const RectTransform* view = View();
  if (!view) return 0;
  const Vec2 v = view->WorldRect().Size();
  return PagingAxisHorizontal() ? v.x : v.y;
}

void ScrollRect::SetOffset(float offset) {
  if (!content) return;
  const float clamped = std::clamp(offset, 0.0f, MaxOffset());
  // Scrolling on moves content left or up, hence the opposite signs below. The change is in canvas
  // units but anchoredPosition is in the parent's, so 30 under scale 2 moves it 15.
  const float change = clamped - Offset();
  const RectTransform* parent = content->ParentRect();
  const Vec2 scale = parent ? parent->WorldScale() : Vec2{1, 1};
  if (PagingAxisHorizontal()) {
    if (scale.x != 0) content->anchoredPosition.x -= change / scale.x;
  } else if (scale.y != 0) {
    content->anchoredPosition.y += change / scale.y;
  }
}

int ScrollRect::PageCount() const {
  const float page = PageLength();
  if (page <= 0) return 1;
  // The small slack absorbs rounding: 600.1 over pages of 300 still gives 3 pages, while 450 also
  // gives 3, the last being partial.
  return 1 + static_cast<int>(std::ceil(MaxOffset() / page - 1e-3f));
}

int ScrollRect::NearestPage() const {
  const float page = PageLength();
  if (page <= 0) return 0;
  return std::clamp(static_cast<int>(std::lround(Offset() / page)), 0, PageCount() - 1);
}

void ScrollRect::GoToPage(int page, bool animate) {
  // The old snap must stop first, or it would go on writing offsets against the new target.
  snap_.Kill();
  page = std::clamp(page, 0, PageCount() - 1);
  const float target = static_cast<float>(page) * PageLength();
  if (page != page_) {
    page_ = page;
    // Listeners run before the content moves, so they see the new CurrentPage with the old
    // position. Returning to the same page eases back without an event.
    onPageChanged.Invoke(page_);
  }
  if (!animate || snapDuration <= 0) {
    SetOffset(target);
    return;
  }
  Handle<ScrollRect> self(this);
  snap_ = Tweens::To([self] { return self ? self->Offset() : 0.0f; },
                     [self](float v) {
                       if (self) self->SetOffset(v);
                     },
                     target, snapDuration)
              .SetEase(Ease::OutCubic)
              .SetUpdate(true)
              .SetLink(gameObject());
}

// A running snap would otherwise pull the content away from the finger.
void ScrollRect::OnBeginDrag(const PointerEventData& /*event*/) { snap_.Kill(); }

void ScrollRect::OnDrag(const PointerEventData& event) {
  const Canvas* canvas = Canvas::Of(*gameObject());
  if (!canvas || !content) return;
  // Screen y runs down, canvas y up; dragging the finger left scrolls on, up scrolls on.
  const Vec2 delta = event.delta / canvas->ScaleFactor();
  // With both directions enabled only the horizontal one scrolls; with neither, drags do nothing.
  if (PagingAxisHorizontal()) {
    if (horizontal) SetOffset(Offset() - delta.x);
  } else if (vertical) {
    SetOffset(Offset() - delta.y);
  }
}

void ScrollRect::OnEndDrag(const PointerEventData& /*event*/) {
  if (paging) GoToPage(NearestPage(), true);
}

void ScrollRect::OnDestroy() { snap_.Kill(); }

}  // namespace engine
