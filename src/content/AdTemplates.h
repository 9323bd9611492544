#pragma once
#include "game/ui/HouseAdSettings.h"

namespace content {

// How the house ads of the next StartHouseAds fill and fail; full fill and no failures unless set.
void UseAdSettings(const game::HouseAdSettings& settings);
// The ad layer of a run, lasting across scene loads: the house-ad provider with its canvas above every
// screen, its full-screen panel and its banner strip, and the mediation manager with its ad units.
void StartHouseAds();

}  // namespace content
