/*
 * Maps sound values to text and back through one table indexed by the value's number. An
 * out-of-range value gives an empty name, and an unknown name gives no value.
 */
#include "game/effects/SoundEnum.h"

#include <array>

namespace game {
namespace {

// The order must follow the enumeration's numbers: index 5 is START_LEVEL. A name left out at the
// end compiles and leaves an empty entry.
constexpr std::array<std::string_view, SoundEnumCount> Names = {
    "NONE",         "WIN",           "LOSE",          "BUTTON_CLICK",   "DOOR_OPEN",      "START_LEVEL",
    "HAND_DRAG",    "HAND_RELEASE",  "BOMB",          "WIN_1",          "WIN_2",          "WIN_3",
    "ENEMY_HURT",   "MOVING_PIN",    "ELECTRIC",      "PIN_BLOCKED",    "DRONE_MOVING",   "DRONE_DESTROY",
    "COLLECT_EGG",  "SCREW",         "UNSCREW",       "HIT_1",          "HIT_2",          "HIT_3",
    "BUILD_ROOM",   "COLLECT_WOOD_1", "COLLECT_WOOD_2", "COLLECT_WOOD_3",
    "ICE_CRACK",    "ICE_SHATTER"};

}  // namespace

std::string_view SoundEnumName(SoundEnum sound) {
  const int i = static_cast<int>(sound);
  return i >= 0 && i < SoundEnumCount ? Names[static_cast<size_t>(i)] : std::string_view{};
}

std::optional<SoundEnum> SoundEnumFromName(std::string_view name) {
  for (int i = 0; i < SoundEnumCount; ++i) {
    if (Names[static_cast<size_t>(i)] == name) return static_cast<SoundEnum>(i);
  }
  return std::nullopt;
}

}  // namespace game
