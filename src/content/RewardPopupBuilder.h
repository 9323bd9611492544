#pragma once

namespace engine {
class GameObject;
}

namespace game {
class PopupReceiveReward;
}

namespace content {

// The reward reveal, hidden: a panel with its "Title" and the reward tile "RewardItemUi" ("NameText",
// "QuantityText"), confetti, and "TapToContinue" over the whole screen, where each tap reveals the next.
game::PopupReceiveReward* BuildReceiveReward(engine::GameObject* parent);

}  // namespace content
