#pragma once
#include <optional>
#include <string_view>

namespace game {

// Sound names. The numbers are stable: saved data and templates refer to them.
enum class SoundEnum : int {
  NONE = 0,
  WIN = 1,
  LOSE = 2,
  BUTTON_CLICK = 3,
  DOOR_OPEN = 4,
  START_LEVEL = 5,
  HAND_DRAG = 6,
  HAND_RELEASE = 7,
  BOMB = 8,
  WIN_1 = 9,
  WIN_2 = 10,
  WIN_3 = 11,
  ENEMY_HURT = 12,
  MOVING_PIN = 13,
  ELECTRIC = 14,
  PIN_BLOCKED = 15,
  DRONE_MOVING = 16,
  DRONE_DESTROY = 17,
  COLLECT_EGG = 18,
  SCREW = 19,
  UNSCREW = 20,
  HIT_1 = 21,
  HIT_2 = 22,
  HIT_3 = 23,
  BUILD_ROOM = 24,
  COLLECT_WOOD_1 = 25,
  COLLECT_WOOD_2 = 26,
  COLLECT_WOOD_3 = 27,
  ICE_CRACK = 28,
  ICE_SHATTER = 29,
};

inline constexpr int SoundEnumCount = 30;

std::string_view SoundEnumName(SoundEnum sound);
// The name as written in the enumeration, e.g. "START_LEVEL".
std::optional<SoundEnum> SoundEnumFromName(std::string_view name);

}  // namespace game
