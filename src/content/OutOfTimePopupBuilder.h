#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The offer of more time when a timed level runs out, "PopupOutOfTime": "BuyButton0" (30 s for 10
// gems) and "BuyButton1" (30 s for an ad), each beside its "Get more 30s" text, "CloseButton" in the
// title band and "RetryButton", shown only when neither offer can be taken. Hidden; fits engine::Prefab.
engine::GameObject* BuildOutOfTime(engine::GameObject* parent);

}  // namespace content
