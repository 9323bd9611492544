#pragma once

namespace game {

// The catalogue key of a shop row; an integer in the catalogue's JSON.
enum class ShopPackId {
  None = 0,
  undo_1 = 100,
  undo_2 = 101,
  undo_3 = 102,
  hole_1 = 200,
  hole_2 = 201,
  hole_3 = 202,
  skip_1 = 300,
  skip_2 = 301,
  skip_3 = 302,
  remove_screw_1 = 400,
  remove_screw_2 = 401,
  remove_screw_3 = 402
};

}  // namespace game
