/*
 * Keys for the effect table; their numbers also form pool names.
 */
#pragma once

namespace game {

enum class ParticleType : int { None = 0, Plate_Complete = 1 };

}  // namespace game
