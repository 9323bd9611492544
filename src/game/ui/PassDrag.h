#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class DragEventDistributer;

// On a vertical list inside a pager: hands the list's drags to the distributer as well, so a
// sideways drag that starts on the list still turns the page.
class PassDrag : public engine::Component, public engine::DragHandler {
 public:
  engine::Handle<DragEventDistributer> distributer;

  void OnBeginDrag(const engine::PointerEventData& event) override;
  void OnDrag(const engine::PointerEventData& event) override;
  void OnEndDrag(const engine::PointerEventData& event) override;

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
