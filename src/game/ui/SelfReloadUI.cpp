/*
 * Each enable schedules one delayed layout pass and each disable cancels it, so quick hiding and
 * showing leaves a single pass pending.
 */
#include "game/ui/SelfReloadUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"

namespace game {

void SelfReloadUI::ForceRefresh() {
  if (engine::LayoutGroup* group = GetComponent<engine::LayoutGroup>()) group->ApplyLayout();
}

void SelfReloadUI::OnEnable() {
  later_.Kill();
  const engine::Handle<SelfReloadUI> self(this);
  later_ = engine::Tweens::DelayedCall(
                 delay,
                 [self] {
                   // The handle is tested because the component can go while the object its tween
                   // is linked to remains.
                   if (self) self->ForceRefresh();
                 },
                 true)
               .SetLink(gameObject());
}

void SelfReloadUI::OnDisable() { later_.Kill(); }

}  // namespace game
