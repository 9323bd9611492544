#pragma once
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace game {
class StaminaUi;
}

namespace content {

// A lives counter "StaminaUi": the mode's badge "Icon", "CurrentText" ("3/5"), "TimeText" (the time to
// the next point) and, over the whole pill, the "AddButton" that opens the lives shop. Loaded by its
// screen for the mode in play.
game::StaminaUi* BuildStaminaUi(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 position,
                                engine::Vec2 size);
// The lives shop "PopupBuyStamina": its own counter, "BuyAdsButton" for one point, "BuyGemButton" for a
// refill (or "FullNote" in its place), "FreeRefillButton" for the classic lives' free refill, and a
// "CloseButton". Hidden; fits engine::Prefab.
engine::GameObject* BuildBuyStamina(engine::GameObject* parent);

}  // namespace content
