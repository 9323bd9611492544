#pragma once
#include "game/ui/BasePopup.h"

namespace game {

// The waiting panel shown while something loads; it has no behaviour of its own.
class PopupLoading : public BasePopup {};

}  // namespace game
