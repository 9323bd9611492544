/*
 * Animates the layout's preferred width in place of its height, reusing the base class's two size
 * values and sizeTween_, and leaves the rect's own width alone.
 */
#include "game/ui/TabSelectorHorizontal.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutElement.h"

namespace game {

void TabSelectorHorizontal::AnimateTo(bool selected) {
  // The running tween is stopped first, so two tweens never write preferredWidth at once.
  sizeTween_.Kill();
  engine::LayoutElement* element = layout.Get();
  if (!element) return;
  const engine::Handle<engine::LayoutElement> target(element);
  sizeTween_ = engine::Tweens::To([target] { return target ? target->preferredWidth : 0.0f; },
                                  [target](float w) {
                                    if (target) target->preferredWidth = w;
                                  },
                                  selected ? heightSelected : heightDeSelected, animTime)
                   .SetUpdate(true)
                   .SetLink(gameObject());
}

}  // namespace game
