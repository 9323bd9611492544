#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// Drags its content inside the viewport (by default its own rectangle), kept within the content's
// edges. With paging, the viewport's width (or height, scrolling vertically) is a page, and when a
// drag ends the content eases to the nearest whole page. Give the viewport a raycast target (a clear
// Image will do) so that drags between the children reach it.
class ScrollRect final : public Component, public DragHandler {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = false;
  bool paging = false;
  // Seconds of real time a snap takes.
  float snapDuration = 0.25f;

  UiEvent<int> onPageChanged;

  int PageCount() const;
  // The page the content shows most of now.
  int NearestPage() const;
  int CurrentPage() const { return page_; }
  void GoToPage(int page, bool animate);
  bool IsSnapping() const { return snap_.IsActive(); }

  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

 protected:
  void OnDestroy() override;

 private:
  RectTransform* View() const;
  // How far the content has moved from its start edge, in canvas units (positive scrolls on).
  float Offset() const;
  float PageLength() const;
  // Moves the content so that Offset() is `offset`, clamped to the content's extent.
  void SetOffset(float offset);
  float MaxOffset() const;
  bool PagingAxisHorizontal() const { return horizontal || !vertical; }

  Tween snap_;
  int page_ = 0;
};

}  // namespace engine
