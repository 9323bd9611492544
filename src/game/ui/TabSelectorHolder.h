#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class TabSelector;

// A strip of tabs of which one is selected; tells OnTabChange when the selection moves.
class TabSelectorHolder : public engine::Component {
 public:
  std::function<void(int)> OnTabChange;
  std::vector<engine::Handle<TabSelector>> tabSelectors;
  int selectedTabIndex = -1;
  bool inited = false;

  // Once: numbers the tabs, lets each select itself through SelectTab, and deselects them all.
  void Init();
  void SelectTab(int index);
  void SetCallback(std::function<void(int)> callback);
  // The next selection is reported even when it is the same tab.
  void ResetIndex();

 protected:
  void Start() override { Init(); }
};

}  // namespace game
