#include "game/ui/SelfReloadUINew.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"

namespace game {

void SelfReloadUINew::OnEnable() {
  engine::LayoutGroup* group = GetComponent<engine::LayoutGroup>();
  if (!group) return;
  group->SetEnabled(false);
  later_.Kill();
  const engine::Handle<engine::LayoutGroup> held(group);
  later_ = engine::Tweens::DelayedCall(
                 HoldSeconds,
                 [held] {
                   if (held) held->SetEnabled(true);
                 })
               .SetLink(gameObject());
}

// Hidden before the moment is up, the row must not stay without its layout.
void SelfReloadUINew::OnDisable() {
  later_.Kill();
  if (engine::LayoutGroup* group = GetComponent<engine::LayoutGroup>()) group->SetEnabled(true);
}

}  // namespace game
