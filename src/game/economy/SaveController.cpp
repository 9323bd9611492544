/*
 * Loads, completes, repairs and saves the player's record, and changes the item amounts in it.
 * Everything goes through GetSaveData, which on first use reads the stored text, fills absent
 * parts and then brings numbers into range, in that order. Item calls map a type to a field inside
 * that record, so item and booster calls work on the same stocks. AddItem and MinusItem save and
 * then raise the change event, while the booster calls only change memory and leave saving to the
 * caller.
 */
#include "game/economy/SaveController.h"

#include <algorithm>
#include <any>
#include <climits>
#include <limits>
#include <string>

#include "engine/util/Log.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/PersistentValues.h"
#include "game/economy/SaveDataJson.h"

namespace game {
namespace {

// Gives a default record when nothing is stored, the stored one when it reads, and a default one
// again when it does not. It does not return null.
std::unique_ptr<SaveData> LoadStored() {
  auto data = std::make_unique<SaveData>();
  const std::optional<std::string> text = PersistentValues::SaveText();
  if (!text) return data;
  std::string error;
  if (SaveDataJson::FromText(*text, *data, &error)) return data;
  const std::string keptAt = PersistentValues::KeepUnreadableSave(*text);
  engine::Log::Error(std::string(SaveController::LogPrefix) + "The stored save could not be read (" + error +
                     "); it is kept under \"" + keptAt + "\" and a new save is started");
  // A fresh record is made instead of returning `data`, which was handed to the failed read and
  // may hold part of its values.
  return std::make_unique<SaveData>();
}

// Brings a stored value into [low, high] and says so: a value no play could have left is never trusted.
void Repair(int& value, int low, int high, const std::string& name) {
  // A stored highestLevel of 0 with the range 1 to Max becomes 1 and is logged; a value already in
  // range returns below without a log line.
  const int repaired = std::clamp(value, low, high);
  if (repaired == value) return;
  engine::Log::Warning(std::string(SaveController::LogPrefix) + "The stored " + name + " " + std::to_string(value) +
                       " is out of range; it is now " + std::to_string(repaired));
  value = repaired;
}

// Needs CheckData to have run first: the level data, the three stamina records and the chest list
// are dereferenced here without a check.
void RepairRanges(SaveData& data) {
  constexpr int Max = LevelSaveData::MaxLevel;
  LevelSaveData& level = *data.levelSaveData;
  Repair(level.highestLevel, 1, Max, "levelSaveData.highestLevel");
  Repair(level.highestMap, 1, Max, "levelSaveData.highestMap");
  Repair(level.lastTotalMap, 0, Max, "levelSaveData.lastTotalMap");
  // Whether the map exists is known once the levels are counted (LevelController::StartLevel).
  Repair(level.lastLoopMapAsInt, 0, Max, "levelSaveData.lastLoopMapAsInt");
  Repair(level.highestLevelArtMode, 1, Max, "levelSaveData.highestLevelArtMode");
  Repair(level.highestLevelHardMode, 1, Max, "levelSaveData.highestLevelHardMode");

  // Pairs each plain count with the name its warning shows. A new count in SaveData needs a row
  // here, or a negative stored value stays as it is.
  const struct {
    int SaveData::*field;
    const char* name;
  } counts[] = {{&SaveData::gold, "gold"},
                {&SaveData::gem, "gem"},
                {&SaveData::wood, "wood"},
                {&SaveData::undoRemain, "undoRemain"},
                {&SaveData::skipLevelBoostRemain, "skipLevelBoostRemain"},
                {&SaveData::addHoleBoostRemain, "addHoleBoostRemain"},
                {&SaveData::removeNailBoostRemain, "removeNailBoostRemain"},
                {&SaveData::preBooster_Bomb, "preBooster_Bomb"},
                {&SaveData::preBooster_LightningStrike, "preBooster_LightningStrike"}};
  // The upper bound is the largest int, so only negative values change: a stored gem count of -5
  // becomes 0.
  for (const auto& count : counts) Repair(data.*count.field, 0, INT_MAX, count.name);

  Repair(data.artModeStaminaInfo->stamina, 0, INT_MAX, "artModeStaminaInfo.stamina");
  Repair(data.hardModeStaminaInfo->stamina, 0, INT_MAX, "hardModeStaminaInfo.stamina");
  Repair(data.classicModeStaminaInfo->stamina, 0, INT_MAX, "classicModeStaminaInfo.stamina");
  for (std::size_t i = 0; i < data.chestDatas->size(); ++i) {
    ChestData& chest = (*data.chestDatas)[i];
    // The index goes into the name so that a warning points at one chest, as in
    // "chestDatas[1].openedCounter".
    const std::string name = "chestDatas[" + std::to_string(i) + "].";
    Repair(chest.currentCounter, 0, INT_MAX, name + "currentCounter");
    Repair(chest.openedCounter, 0, INT_MAX, name + "openedCounter");
  }
}

}  // namespace

SaveData& SaveController::GetSaveData() {
  // Completing comes before repairing because RepairRanges relies on the parts CheckData fills in.
  // Both work in memory; nothing is written until a Save.
  if (!saveData) {
    saveData = LoadStored();
    CheckData(*saveData);
    RepairRanges(*saveData);
  }
  return *saveData;
}

void SaveController::Save() {
  // Going through GetSaveData means that a Save before any other use loads the stored record
  // first, instead of writing an empty one over it. The text must be set before WriteToDisk, which
  // writes the values changed so far, including those other owners have set.
  PersistentValues::SetSaveText(SaveDataJson::ToText(GetSaveData()));
  PersistentValues::WriteToDisk();
}

// Fills only what is absent and keeps what is there, so running it again on a complete record
// changes nothing.
void SaveController::CheckData(SaveData& data) {
  if (!data.roomData) data.roomData = RoomData{};
  if (!data.settingData) data.settingData = SettingData{};
  if (!data.levelSaveData) data.levelSaveData = LevelSaveData::New();
  // A 0 in these two counters is raised to 1 here without a log line. RepairRanges runs later and
  // would warn about it; it still catches negative values.
  if (data.levelSaveData->highestLevelArtMode == 0) data.levelSaveData->highestLevelArtMode = 1;
  if (data.levelSaveData->highestLevelHardMode == 0) data.levelSaveData->highestLevelHardMode = 1;
  if (!data.unlockedBgs) data.unlockedBgs.emplace();
  // The list and the current nail are set together, so the nail in use is one the player owns. An
  // existing list, even an empty one, is left alone.
  if (!data.unlockedNails) {
    data.unlockedNails = std::vector<std::string>{SaveData::DefaultNailId};
    data.currentNailId = SaveData::DefaultNailId;
  }
  if (!data.chestDatas) data.chestDatas = SaveData::NewChestDatas();
  if (!data.loopMechanicData) data.loopMechanicData = LoopMechanicData{};

  // Null while no configuration controller exists; each stamina record below then starts from the
  // built-in settings. Records already present keep their own values.
  const GameConfigController* config = GameConfigController::Instance();
  if (!data.artModeStaminaInfo) {
    data.artModeStaminaInfo =
        StaminaInfo(config ? config->staminaArtModeConfig : GameConfigController::BuiltInArtStamina());
  }
  if (!data.hardModeStaminaInfo) {
    data.hardModeStaminaInfo =
        StaminaInfo(config ? config->staminaHardModeConfig : GameConfigController::BuiltInHardStamina());
  }
  if (!data.classicModeStaminaInfo) {
    data.classicModeStaminaInfo =
        StaminaInfo(config ? config->staminaClassicModeConfig : GameConfigController::BuiltInClassicStamina());
  }
  // Set on loaded records as well as new ones, so the mode follows from the field that holds the
  // record, whatever the stored text said.
  data.artModeStaminaInfo->gameMode = GameMode::Art;
  data.hardModeStaminaInfo->gameMode = GameMode::Hard;
  data.classicModeStaminaInfo->gameMode = GameMode::Classic;
}

bool SaveController::OnStartUpLoadingFinished() {
  SaveData& data = GetSaveData();
  // Read before the flag is cleared, so the first completed start returns true and later ones,
  // loading the saved false, return false.
  const bool wasFirstTime = data.isFirstTime;
  data.isFirstTime = false;
  Save();
  return wasFirstTime;
}

bool SaveController::SetDay0IfUnset(int64_t unixSeconds) {
  SaveData& data = GetSaveData();
  // -1 marks a stamp not yet set. Once another value is in place, later calls leave it alone and
  // skip the save.
  if (data.day0 != -1) return false;
  data.day0 = unixSeconds;
  Save();
  return true;
}

engine::DateTime SaveController::GetLastLoginDate(engine::DateTime now) {
  SaveData& data = GetSaveData();
  // The first date is put into the record in memory and reaches the disk with a later Save.
  if (data.lastLogedInDate == engine::DateTime::MinValue) data.lastLogedInDate = now;
  return data.lastLogedInDate;
}

// Changes the record in memory; the date is stored at the next Save.
void SaveController::SetLastLoginDateAsNow(engine::DateTime now) { GetSaveData().lastLogedInDate = now; }

void SaveController::OnFetchRemoteConfigComplete() {
  // Only the configuration calls this; without it there is no gift size, so the gift waits.
  const GameConfigController* config = GameConfigController::Instance();
  if (!config) return;
  SaveData& data = GetSaveData();
  // The configuration may complete more than once; the flag makes later calls return before the
  // gift is added.
  if (data.addedUndoFirstInstall) return;
  // The flag and the gift go out in the same Save, so the stored record does not hold one without
  // the other.
  data.addedUndoFirstInstall = true;
  data.undoRemain += config->addUndoFirstInstall;
  Save();
}

bool SaveController::IsUnlockedArtMap(int map) {
  SaveData& data = GetSaveData();
  // An absent list becomes an empty one here, even though this is a query. UnlockArtMap depends on
  // it.
  if (!data.unlockedArtMaps) data.unlockedArtMaps.emplace();
  return std::find(data.unlockedArtMaps->begin(), data.unlockedArtMaps->end(), map) != data.unlockedArtMaps->end();
}

void SaveController::UnlockArtMap(int map) {
  // Besides stopping duplicates, this call makes sure the list exists, so the dereference in the
  // next step is valid.
  if (IsUnlockedArtMap(map)) return;
  GetSaveData().unlockedArtMaps->push_back(map);
  Save();
}

void SaveController::OnApplicationPause(bool /*paused*/) {
  // Saves on pause and on resume alike, since the argument is not looked at. Each controller holds
  // its own record, so a duplicate must not save: its copy would go under the same key.
  if (!IsDuplicate()) Save();
}

void SaveController::OnApplicationQuit() {
  // The same guard as on pause keeps a duplicate's record out of the store.
  if (!IsDuplicate()) Save();
}

}  // namespace game

namespace game {
namespace {

// The stored amount behind an item type; null for None and for types that keep no plain count.
int* ItemCount(SaveData& data, ItemType type) {
  // The pointer leads into the record itself, so a write through it changes the save. Life types
  // fall to null here and are then looked up by StaminaOf.
  switch (type) {
    case ItemType::Gold: return &data.gold;
    case ItemType::Gem: return &data.gem;
    case ItemType::Undo_Booster: return &data.undoRemain;
    case ItemType::SkipLevel_Booster: return &data.skipLevelBoostRemain;
    case ItemType::AddHole_Bosster: return &data.addHoleBoostRemain;
    case ItemType::RemoveNail_Booster: return &data.removeNailBoostRemain;
    case ItemType::Wood: return &data.wood;
    case ItemType::PreBooster_Bomb: return &data.preBooster_Bomb;
    case ItemType::PreBooster_Lightning_Strike: return &data.preBooster_LightningStrike;
    default: return nullptr;
  }
}

// Null means the type is not a kind of life. A non-null result can still point at an empty
// optional, so callers test both before using it.
std::optional<StaminaInfo>* StaminaOf(SaveData& data, ItemType type) {
  switch (type) {
    case ItemType::Stamina_Art: return &data.artModeStaminaInfo;
    case ItemType::Stamina_Hard: return &data.hardModeStaminaInfo;
    case ItemType::Stamina_Classic: return &data.classicModeStaminaInfo;
    default: return nullptr;
  }
}

// The in-level booster stocks, which stop at 0 rather than refuse.
bool IsBooster(ItemType type) {
  // Pre-boosters are left out on purpose of the rule: MinusItem refuses to take more of them than
  // are owned, as with gold.
  return type == ItemType::Undo_Booster || type == ItemType::SkipLevel_Booster || type == ItemType::AddHole_Bosster ||
         type == ItemType::RemoveNail_Booster;
}

// Points at the same four fields that ItemCount gives for the matching item types, so AddBooster
// and AddItem add to one shared stock.
int* BoosterCount(SaveData& data, BoosterType type) {
  switch (type) {
    case BoosterType::Undo: return &data.undoRemain;
    case BoosterType::SkipLevel: return &data.skipLevelBoostRemain;
    case BoosterType::AddHole: return &data.addHoleBoostRemain;
    case BoosterType::RemoveNail: return &data.removeNailBoostRemain;
    case BoosterType::None: return nullptr;
  }
  return nullptr;
}

}  // namespace

int SaveController::GetBoosterRemain(BoosterType type) {
  const int* count = BoosterCount(GetSaveData(), type);
  return count ? *count : 0;
}

void SaveController::AddBooster(int num, BoosterType type) {
  // A type without a stock is ignored. The sum is not capped as it is in AddItem, so the caller
  // must keep it within int.
  if (int* count = BoosterCount(GetSaveData(), type)) *count += num;
}

// Taking 5 from a stock of 3 leaves 0, and the caller is not told that less was taken.
void SaveController::MinuBooster(int num, BoosterType type) {
  // A stock never goes below nothing.
  if (int* count = BoosterCount(GetSaveData(), type)) *count = std::max(0, *count - num);
}

int SaveController::GetItem(ItemType type) {
  SaveData& data = GetSaveData();
  // Must come before ItemCount, which does have a field for this type. AddItem and MinusItem still
  // change that stock; GetBoosterRemain reads it.
  if (type == ItemType::RemoveNail_Booster) return 0;
  if (int* count = ItemCount(data, type)) return *count;
  if (std::optional<StaminaInfo>* stamina = StaminaOf(data, type); stamina && *stamina) return (*stamina)->Stamina();
  return 0;
}

bool SaveController::AddItem(ItemType type, int num) {
  if (num < 1) {
    engine::Log::Warning(std::string(LogPrefix) + "AddItem refused " + std::to_string(num) + " of " +
                         std::string(ItemTypeName(type)));
    return false;
  }
  SaveData& data = GetSaveData();
  // The comparison subtracts from the maximum so that the check itself cannot overflow, which
  // holds because num is at least 1 here. With 2147483640 owned and 10 added, the limit is
  // 2147483637, so the amount stops at 2147483647.
  if (int* count = ItemCount(data, type)) {
    // No upper limit, but an amount never wraps round into a debt.
    *count = *count > std::numeric_limits<int>::max() - num ? std::numeric_limits<int>::max() : *count + num;
    Save();
  } else if (std::optional<StaminaInfo>* stamina = StaminaOf(data, type); stamina && *stamina) {
    (*stamina)->Add(num);
    Save();
  }
  // Raised after the change and the save, so a listener that calls GetItem sees the new amount.
  // Listeners must unpack the values as an ItemType and an int, in that order.
  EventSystemServiceStatic::DispatchAll(GameConstant::BatchEventName::OnChangeItemValue, {std::any(type), std::any(num)});
  return true;
}

bool SaveController::MinusItem(ItemType type, int num) {
  if (num < 0) {
    engine::Log::Warning(std::string(LogPrefix) + "MinusItem refused " + std::to_string(num) + " of " +
                         std::string(ItemTypeName(type)));
    return false;
  }
  // Returns before the save and the event, so a price of 0 counts as paid and listeners hear
  // nothing.
  if (num == 0) return true;
  SaveData& data = GetSaveData();
  if (int* count = ItemCount(data, type)) {
    // Boosters are cut off at 0, so taking 5 from 3 succeeds. For the other counts, a price of 30
    // with 20 owned returns false before anything is changed or saved.
    if (IsBooster(type)) {
      *count = std::max(0, *count - num);
    } else if (*count < num) {
      engine::Log::Warning(std::string(LogPrefix) + "MinusItem refused " + std::to_string(num) + " of " +
                           std::string(ItemTypeName(type)) + ": only " + std::to_string(*count) + " owned");
      return false;
    } else {
      *count -= num;
    }
    Save();
  } else if (std::optional<StaminaInfo>* stamina = StaminaOf(data, type); stamina && *stamina) {
    (*stamina)->Minus(num);
    Save();
  }
  // A refused purchase has already returned, so listeners hear only of accepted calls. The number
  // sent is positive, as it is in AddItem, so the event alone does not tell a gain from a loss.
  EventSystemServiceStatic::DispatchAll(GameConstant::BatchEventName::OnChangeItemValue, {std::any(type), std::any(num)});
  return true;
}

}  // namespace game
