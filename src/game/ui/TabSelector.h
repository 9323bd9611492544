#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class GameObject;
class LayoutElement;
class RectTransform;
}  // namespace engine

namespace game {

// One tab of a strip: a selected tab grows taller (and a little wider) and shows its marker.
class TabSelector : public engine::Component {
 public:
  static constexpr float SelectedExtraWidth = 60;

  float heightSelected = 200;
  float heightDeSelected = 100;
  engine::Handle<engine::LayoutElement> layout;
  engine::Handle<engine::GameObject> selectedObject;
  int myIndex = 0;
  std::function<void(int)> onSelectCallback;
  bool isSelected = false;
  float originWidth = 0;
  bool inited = false;
  float animTime = 0.3f;
  engine::UiEvent<> onSelect;
  engine::UiEvent<> onDeSelect;

  // Once: takes the tab's width as it is and sets the deselected height.
  void Init();
  void Init(int index, std::function<void(int)> onSelected);
  void Select();
  void DeSelect(bool force);
  // The tab's own button: asks the strip to select it.
  void SelectFromButton();

 protected:
  void OnDestroy() override;
  // Grows or shrinks the tab to the given state's size.
  virtual void AnimateTo(bool selected);

  engine::Tween sizeTween_;
  engine::Tween widthTween_;
};

}  // namespace game
