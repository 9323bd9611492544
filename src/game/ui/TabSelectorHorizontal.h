#pragma once
#include "game/ui/TabSelector.h"

namespace game {

// A tab of a row: it grows wider rather than taller, to heightSelected / heightDeSelected as widths.
class TabSelectorHorizontal : public TabSelector {
 protected:
  void AnimateTo(bool selected) override;
};

}  // namespace game
