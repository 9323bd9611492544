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
    // The game clock: a boundary of the day, the 7-day block or the month was crossed (no
    // arguments), and each second the time left to it (a TimeSpan).
    static constexpr std::string_view OnChangeToNewDay = "OnChangeToNewDay";
    static constexpr std::string_view OnChangeToNewWeek = "OnChangeToNewWeek";
    static constexpr std::string_view OnChangeToNewMonth = "OnChangeToNewMonth";
    static constexpr std::string_view OnClockToNewDay = "OnClockToNewDay";
    static constexpr std::string_view OnClockToNewWeek = "OnClockToNewWeek";
    static constexpr std::string_view OnClockToNewMonth = "OnClockToNewMonth";
    // The board's win of a map's last sub-level: the level screen shows the win screen with its buttons
    // off, and turns them on once the game flow has finished its part of the win.
    static constexpr std::string_view OnShowWinScreen = "OnShowWinScreen";
    static constexpr std::string_view OnEnableWinScreenButtons = "OnEnableWinScreenButtons";

    // In declaration order.
    static constexpr std::array<std::string_view, 24> All = {
        OnLoadLevel,       SwitchSFX,  OnChangeBg,  OnChangeNail,  OnUndoOrRecord,       OnLoadLevelComplete,
        OnChangeItemValue, OnMakeMove, OnAddPlate,  OnRemovePlate, OnChangeMusicSetting, OnNewLevel,
        OnChangeSkin,      OnSkipLevel, OnShowHardLevelWarning, OnShowUpdatePopup,
        OnChangeToNewDay,  OnChangeToNewWeek, OnChangeToNewMonth, OnClockToNewDay, OnClockToNewWeek,
        OnClockToNewMonth, OnShowWinScreen, OnEnableWinScreenButtons};
  };

  // Analytics event and parameter names; each value is its own name but ItemId's.
  struct TrackingKey {
    static constexpr std::string_view d0_first_open = "d0_first_open";
    static constexpr std::string_view level_start = "level_start";
    static constexpr std::string_view level_end = "level_end";
    static constexpr std::string_view use_booster = "use_booster";
    static constexpr std::string_view get_booster = "get_booster";
    static constexpr std::string_view claim_chest_x2 = "claim_chest_x2";
    static constexpr std::string_view get_stamina = "get_stamina";
    static constexpr std::string_view get_more_time = "get_more_time";
    static constexpr std::string_view remote_config_fetch_complete = "remote_config_fetch_complete";
    static constexpr std::string_view buy_pre_booster = "buy_pre_booster";
    static constexpr std::string_view use_pre_booster = "use_pre_booster";
    static constexpr std::string_view purchase_building = "purchase_building";
    static constexpr std::string_view buy_shop_item = "buy_shop_item";
    static constexpr std::string_view unlock_theme = "unlock_theme";
    static constexpr std::string_view equip_theme = "equip_theme";
    static constexpr std::string_view Rate_Box_tap = "Rate_Box_tap";
    // Declared with the others; nothing logs these.
    static constexpr std::string_view d0_tutorial_start = "d0_tutorial_start";
    static constexpr std::string_view d0_tutorial_end = "d0_tutorial_end";
    static constexpr std::string_view unlock_art_map = "unlock_art_map";
    static constexpr std::string_view skip_art_map = "skip_art_map";
    static constexpr std::string_view retry_hard_level_in_classic = "retry_hard_level_in_classic";
    static constexpr std::string_view unlock_level_mode = "unlock_level_mode";

    static constexpr std::string_view level = "level";
    static constexpr std::string_view map = "map";
    static constexpr std::string_view level_mode = "level_mode";
    static constexpr std::string_view playtime = "playtime";
    static constexpr std::string_view success = "success";
    static constexpr std::string_view currency = "currency";
    static constexpr std::string_view rewardType = "rewardType";
    static constexpr std::string_view value = "value";
    static constexpr std::string_view theme_type = "theme_type";
    static constexpr std::string_view id = "id";
    static constexpr std::string_view boosterType = "boosterType";
    static constexpr std::string_view Room = "Room";
    static constexpr std::string_view ItemId = "ItemID";
    static constexpr std::string_view level_phase = "level_phase";
  };
};

}  // namespace game
