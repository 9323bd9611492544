/*
 * Supplies the starting chests and the equality test of the save record. Neither touches anything
 * outside the record, so they can be called in any order.
 */
#include "game/economy/SaveData.h"

namespace game {

std::vector<ChestData> SaveData::NewChestDatas() {
  // Both chests start with their two counters at zero.
  return {ChestData{ChestType::GemChest, 0, 0}, ChestData{ChestType::BoosterChest, 0, 0}};
}

bool SaveData::operator==(const SaveData& other) const {
  // A field left out of this chain would let two differing records compare equal, so a new field
  // must be added here by hand. An absent list and an empty one count as different, matching null
  // and [] in the stored text.
  return isFirstTime == other.isFirstTime && day0 == other.day0 && askedRating == other.askedRating &&
         levelSaveData == other.levelSaveData && settingData == other.settingData &&
         unlockedArtMaps == other.unlockedArtMaps &&
         isRefilledHeartFreeFirstTime == other.isRefilledHeartFreeFirstTime && currentBgId == other.currentBgId &&
         currentNailId == other.currentNailId && unlockedBgs == other.unlockedBgs &&
         unlockedNails == other.unlockedNails && chestDatas == other.chestDatas && undoRemain == other.undoRemain &&
         skipLevelBoostRemain == other.skipLevelBoostRemain && addHoleBoostRemain == other.addHoleBoostRemain &&
         removeNailBoostRemain == other.removeNailBoostRemain &&
         addedUndoFirstInstall == other.addedUndoFirstInstall && artModeStaminaInfo == other.artModeStaminaInfo &&
         hardModeStaminaInfo == other.hardModeStaminaInfo &&
         classicModeStaminaInfo == other.classicModeStaminaInfo && lastLogedInDate == other.lastLogedInDate &&
         lastLogedInDate.Kind() == other.lastLogedInDate.Kind() && gold == other.gold && gem == other.gem &&
         wood == other.wood && preBooster_Bomb == other.preBooster_Bomb &&
         preBooster_LightningStrike == other.preBooster_LightningStrike &&
         loopMechanicData == other.loopMechanicData && roomData == other.roomData;
}

}  // namespace game
