#pragma once

namespace game {

// Along which of its own axes a sawn plate's mask moves when the cut completes.
enum class MaskMoveDirection : int { Up = 0, Right = 1 };

}  // namespace game
