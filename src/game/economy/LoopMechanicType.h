/*
 * Names the looping mechanics, with None as the zero value.
 */
#pragma once

namespace game {

enum class LoopMechanicType : int { None = 0, Bear = 1, LadyBug = 2, RingRain = 3 };

}  // namespace game
