#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The offer on restarting a map's hard level, "PopupRestart": "WatchAdsButton" and "GemButton" (keep
// the level), "RetryButton" (the free replay when neither can be paid) and "SkipButton" (start the map
// over). Hidden; fits engine::Prefab.
engine::GameObject* BuildRestartPopup(engine::GameObject* parent);

}  // namespace content
