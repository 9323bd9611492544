#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>

namespace game {

// One plate layer: its name is both the drawing layer of its sprites and its physics layer.
struct LayerData {
  std::string sortingLayer;
};

// Tables and names shared across the game.
struct GameConstant {
  static constexpr int PlateLayerCount = 10;
  // Entry k - 1 is plate layer k, "PlateLayer1" to "PlateLayer10".
  static const std::array<LayerData, PlateLayerCount>& layerDatas();
  // Plate layers are 1 to 10; anything else is a programming error.
  static const LayerData& GetLayer(int layer);
  // The board's physics layers by number; always looked up by name.
  static const std::map<std::string, int, std::less<>>& customLayerIndex();

  struct Tag {
    static constexpr std::string_view Nail = "Nail";
    static constexpr std::string_view NailHole = "NailHole";
    static constexpr std::string_view Plate = "Plate";
    static constexpr std::string_view FrozenIce = "FrozenIce";
  };
  // Child objects of a plate on this physics layer keep it when the plate changes layer.
  static constexpr std::string_view ObstacleLayerName = "Obstacle";

  // Event names of the bus; each value is its own name.
  struct BatchEventName {
    static constexpr std::string_view OnLoadLevel = "OnLoadLevel";
    static constexpr std::string_view SwitchSFX = "SwitchSFX";
    static constexpr std::string_view OnChangeBg = "OnChangeBg";
    static constexpr std::string_view OnChangeNail = "OnChangeNail";
    static constexpr std::string_view OnUndoOrRecord = "OnUndoOrRecord";
    static constexpr std::string_view OnLoadLevelComplete = "OnLoadLevelComplete";
    static constexpr std::string_view OnChangeItemValue = "OnChangeItemValue";
    static constexpr std::string_view OnMakeMove = "OnMakeMove";
    static constexpr std::string_view OnAddPlate = "OnAddPlate";
    static constexpr std::string_view OnRemovePlate = "OnRemovePlate";
    static constexpr std::string_view OnChangeMusicSetting = "OnChangeMusicSetting";
    // Declared for completeness; nothing raises or listens to these two.
    static constexpr std::string_view OnNewLevel = "OnNewLevel";
    static constexpr std::string_view OnChangeSkin = "OnChangeSkin";
    // The game's own: the skip booster asks the live board to win; the board asks the level screen
    // to warn of a map's hard level; the configuration asks the screens to offer a newer version.
    static constexpr std::string_view OnSkipLevel = "OnSkipLevel";
    static constexpr std::string_view OnShowHardLevelWarning = "OnShowHardLevelWarning";
    static constexpr std::string_view OnShowUpdatePopup = "OnShowUpdatePopup";

    // In declaration order.
    static constexpr std::array<std::string_view, 16> All = {
        OnLoadLevel,       SwitchSFX,  OnChangeBg,  OnChangeNail,  OnUndoOrRecord,       OnLoadLevelComplete,
        OnChangeItemValue, OnMakeMove, OnAddPlate,  OnRemovePlate, OnChangeMusicSetting, OnNewLevel,
        OnChangeSkin,      OnSkipLevel, OnShowHardLevelWarning, OnShowUpdatePopup};
  };
};

}  // namespace game
