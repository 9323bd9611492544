/*
 * Names the kinds of chest; ChestData starts out as None.
 */
#pragma once

namespace game {

enum class ChestType : int { None = 0, GemChest = 1, BoosterChest = 2 };

}  // namespace game
