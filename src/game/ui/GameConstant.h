/*
 * Gives the bus events shared compile-time names, so that raisers and listeners cannot differ in
 * spelling. The list at the end repeats them by hand: a new event needs its own constant, an entry
 * there and a larger array size. Too small a size does not compile, while too large a one leaves
 * empty names at the end.
 */
#pragma once
#include <array>
#include <string_view>

namespace game {

struct GameConstant {
  // Event names of the bus; each value is its own name.
  struct BatchEventName {
    static constexpr std::string_view OnLoadLevel = "OnLoadLevel";
    static constexpr std::string_view SwitchSFX = "SwitchSFX";
    static constexpr std::string_view OnChangeBg = "OnChangeBg";
    static constexpr std::string_view OnChangeNail = "OnChangeNail";
    static constexpr std::string_view OnUndoOrRecord = "OnUndoOrRecord";
    static constexpr std::string_view OnLoadLevelComplete = "OnLoadLevelComplete";
    // GemBar's handler for this event takes an item type and an int amount, and ignores an amount
    // of 0.
    static constexpr std::string_view OnChangeItemValue = "OnChangeItemValue";
    static constexpr std::string_view OnMakeMove = "OnMakeMove";
    static constexpr std::string_view OnAddPlate = "OnAddPlate";
    static constexpr std::string_view OnRemovePlate = "OnRemovePlate";
    static constexpr std::string_view OnChangeMusicSetting = "OnChangeMusicSetting";
    // Declared for completeness; nothing raises or listens to these two.
    static constexpr std::string_view OnNewLevel = "OnNewLevel";
    static constexpr std::string_view OnChangeSkin = "OnChangeSkin";

    // In declaration order.
    static constexpr std::array<std::string_view, 13> All = {
        OnLoadLevel,       SwitchSFX,  OnChangeBg, OnChangeNail,  OnUndoOrRecord,       OnLoadLevelComplete,
        OnChangeItemValue, OnMakeMove, OnAddPlate, OnRemovePlate, OnChangeMusicSetting, OnNewLevel,
        OnChangeSkin};
  };
};

}  // namespace game
