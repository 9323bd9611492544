#pragma once

namespace game {
class GamePlayCanvas;
class PopupWin;
}  // namespace game

namespace content {

// The level scene's win screen, on its own canvas above the level's display: "PopupWin" (hidden) with
// "WinTitle", "LevelPicture", the chest bars "GemChestBar" and "BoosterChestBar" (each with
// "ChestIcon", "Bar" and "ProgressText"), the opening panel "OpenChestParent" ("OpenChest",
// "RewardItemUi", "ClaimButtons" with "ClaimButton" and "ClaimX2Button") and "NextButton". The
// board's win of a map's last sub-level shows it.
game::PopupWin* BuildWinScreen(game::GamePlayCanvas* hud);

}  // namespace content
