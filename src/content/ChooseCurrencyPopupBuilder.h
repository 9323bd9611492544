#pragma once

namespace engine {
class GameObject;
}

namespace game {
class PopupChooseCurrency;
}

namespace content {

// The offer of one thing for gems or an ad, hidden: "ContentText", the reward badge "RewardItem" (or
// the "Icon"), "GemButton" and "AdButton", the booster's shop rows under "BoosterShop", and a
// "CloseButton".
game::PopupChooseCurrency* BuildChooseCurrency(engine::GameObject* parent);

}  // namespace content
