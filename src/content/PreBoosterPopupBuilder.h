#pragma once

namespace engine {
class GameObject;
}

namespace game {
class PreBoosterController;
}

namespace content {

// The choice before a level, "PopupSelectBoosterPreLevel": "LevelText", one row per pre-level booster
// ("BombRow", "LightningRow", each with "NumberText", "Switch" and "PlusIcon"), "PlayButton" and
// "CloseButton". Hidden; fits engine::Prefab.
engine::GameObject* BuildSelectBoosterPreLevel(engine::GameObject* parent);
// The offer of more of one pre-level booster, "PopupBuyPreBooster": "AdButton", "GemButton" and
// "CloseButton". Hidden; fits engine::Prefab.
engine::GameObject* BuildBuyPreBooster(engine::GameObject* parent);
// The lasting pre-level booster controller with its thunder effect and free bomb template; made once.
game::PreBoosterController* InstallPreBoosters();

}  // namespace content
