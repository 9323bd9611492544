/*
 * Selects the tab at a given index and deselects the others, using the position in the vector as
 * the index. A button press comes back through the callback that Init gives each tab and ends in
 * SelectTab, like a direct call.
 */
#include "game/ui/TabSelectorHolder.h"

#include <utility>

#include "engine/core/Handle.h"
#include "game/ui/TabSelector.h"

namespace game {

void TabSelectorHolder::Init() {
  if (inited) return;
  inited = true;
  const engine::Handle<TabSelectorHolder> self(this);
  for (size_t i = 0; i < tabSelectors.size(); ++i) {
    TabSelector* tab = tabSelectors[i].Get();
    if (!tab) continue;
    tab->Init(static_cast<int>(i), [self](int index) {
      if (self) self->SelectTab(index);
    });
    tab->DeSelect(true);
  }
}

void TabSelectorHolder::SelectTab(int index) {
  Init();
  for (size_t i = 0; i < tabSelectors.size(); ++i) {
    TabSelector* tab = tabSelectors[i].Get();
    if (!tab) continue;
    if (static_cast<int>(i) == index) {
      tab->Select();
    } else {
      tab->DeSelect(false);
    }
  }
  // The callback runs before the index is stored, so selectedTabIndex still holds the previous tab
  // while it runs.
  if (index != selectedTabIndex && OnTabChange) OnTabChange(index);
  selectedTabIndex = index;
}

void TabSelectorHolder::SetCallback(std::function<void(int)> callback) { OnTabChange = std::move(callback); }

void TabSelectorHolder::ResetIndex() { selectedTabIndex = -1; }

}  // namespace game
