/*
 * Moves one tab between its selected and deselected look by tweening the layout height and the
 * rect width side by side. Select and DeSelect both run the one-time Init first, so the resting
 * width is read before a tween can change it; then they animate, raise their event and switch the
 * marker object. A press does not change the tab directly: SelectFromButton hands the index to the
 * stored callback, and the look changes when Select is called in turn.
 */
#include "game/ui/TabSelector.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "game/common/Utils.h"

namespace game {

void TabSelector::Init() {
  if (inited) return;
  inited = true;
  // Both target widths come from this one reading: a tab 200 wide grows to 260 and returns to 200.
  // Reading it again during a tween would make the tab drift.
  if (const engine::RectTransform* rect = GetComponent<engine::RectTransform>()) originWidth = rect->sizeDelta.x;
  if (engine::LayoutElement* element = layout.Get()) element->preferredHeight = heightDeSelected;
}

void TabSelector::Init(int index, std::function<void(int)> onSelected) {
  myIndex = index;
  onSelectCallback = std::move(onSelected);
}

void TabSelector::OnDestroy() {
  sizeTween_.Kill();
  widthTween_.Kill();
}

void TabSelector::Select() {
  Init();
  // A tab that is already selected starts no new tween, but onSelect still fires.
  if (!isSelected) AnimateTo(true);
  onSelect.Invoke();
  Quarn::Common::Utils::SetActiveEx(selectedObject.Get(), true);
  isSelected = true;
}

void TabSelector::DeSelect(bool force) {
  Init();
  // With force the tween runs even though isSelected is false, which brings a new tab to its
  // deselected size.
  if (force || isSelected) AnimateTo(false);
  onDeSelect.Invoke();
  Quarn::Common::Utils::SetActiveEx(selectedObject.Get(), false);
  isSelected = false;
}

void TabSelector::SelectFromButton() {
  if (onSelectCallback) onSelectCallback(myIndex);
}

void TabSelector::AnimateTo(bool selected) {
  sizeTween_.Kill();
  widthTween_.Kill();
  if (engine::LayoutElement* element = layout.Get()) {
    const engine::Handle<engine::LayoutElement> target(element);
    sizeTween_ = engine::Tweens::To([target] { return target ? target->preferredHeight : 0.0f; },
                                    [target](float h) {
                                      if (target) target->preferredHeight = h;
                                    },
                                    selected ? heightSelected : heightDeSelected, animTime)
                     .SetUpdate(true)
                     .SetLink(gameObject());
  }
  if (engine::RectTransform* rect = GetComponent<engine::RectTransform>()) {
    const engine::Handle<engine::RectTransform> target(rect);
    widthTween_ = engine::Tweens::To([target] { return target ? target->sizeDelta.x : 0.0f; },
                                     [target](float w) {
                                       if (target) target->sizeDelta.x = w;
                                     },
                                     selected ? originWidth + SelectedExtraWidth : originWidth, animTime)
                      .SetUpdate(true)
                      .SetLink(gameObject());
  }
}

}  // namespace game
