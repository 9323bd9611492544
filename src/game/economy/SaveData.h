#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/economy/ChestData.h"
#include "game/economy/LevelSaveData.h"
#include "game/economy/LoopMechanicData.h"
#include "game/economy/RoomData.h"
#include "game/economy/SettingData.h"
#include "game/economy/StaminaInfo.h"

namespace game {

// All progress of the player, stored whole as one JSON text. The fields are in stored key order.
// Records, lists and strings are optional because a stored record may hold null there; after
// SaveController::CheckData only unlockedArtMaps and currentBgId can still be empty.
struct SaveData {
  static constexpr const char* DefaultNailId = "Nail_1";

  bool isFirstTime = true;
  int64_t day0 = -1;
  bool askedRating = false;
  std::optional<LevelSaveData> levelSaveData;
  std::optional<SettingData> settingData;
  std::optional<std::vector<int>> unlockedArtMaps;
  bool isRefilledHeartFreeFirstTime = false;
  std::optional<std::string> currentBgId;
  std::optional<std::string> currentNailId;
  std::optional<std::vector<std::string>> unlockedBgs;
  std::optional<std::vector<std::string>> unlockedNails;
  std::optional<std::vector<ChestData>> chestDatas;
  int undoRemain = 3;
  int skipLevelBoostRemain = 3;
  int addHoleBoostRemain = 3;
  int removeNailBoostRemain = 3;
  bool addedUndoFirstInstall = false;
  std::optional<StaminaInfo> artModeStaminaInfo;
  std::optional<StaminaInfo> hardModeStaminaInfo;
  std::optional<StaminaInfo> classicModeStaminaInfo;
  engine::DateTime lastLogedInDate = engine::DateTime::MinValue;
  int gold = 0;
  int gem = 0;
  int wood = 0;
  int preBooster_Bomb = 3;
  int preBooster_LightningStrike = 3;
  std::optional<LoopMechanicData> loopMechanicData;
  std::optional<RoomData> roomData;

  // The daily chests a new record starts with, in this order.
  static std::vector<ChestData> NewChestDatas();

  // Field by field; date-times must also agree on their kind, as the stored text keeps it.
  bool operator==(const SaveData& other) const;
};

}  // namespace game
