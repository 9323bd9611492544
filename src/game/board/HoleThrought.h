#pragma once
#include "game/board/NailHole.h"

namespace game {

// A hole that exists only in a level description: the level builder turns it into a generated hole
// with its plates punched through.
class HoleThrought : public NailHole {};

}  // namespace game
