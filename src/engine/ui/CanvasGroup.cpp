/*
 * Combines the canvas groups that apply to an object by climbing from it to the root.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::State CanvasGroup::Effective(const GameObject& object) {
  State state;
  for (const GameObject* go = &object; go; go = go->parent()) {
    const CanvasGroup* group = go->GetComponent<CanvasGroup>();
    // A disabled group adds nothing, and its ignoreParentGroups does not end the climb.
    if (!group || !group->enabled()) continue;
    // Two nested groups at 0.5 give 0.25.
    state.alpha *= group->alpha;
    state.interactable = state.interactable && group->interactable;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    if (group->ignoreParentGroups) break;
  }
  return state;
}

}  // namespace engine
