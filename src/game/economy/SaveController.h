#pragma once
#include <cstdint>
#include <memory>

#include "engine/time/DateTime.h"
#include "game/economy/BoosterType.h"
#include "game/economy/ItemType.h"
#include "game/economy/SaveData.h"
#include "game/common/Singleton.h"

namespace game {

// Owns the one in-memory save record. It is loaded from the key-value store on the first
// GetSaveData call and written back at the save points: pause, resume and quit here, the calls below
// that the loading screen, the level controller and the first-open tracking make, every level win,
// and every change the player earns or pays for (currencies, stocks, lives, rewards, unlocks). A
// change made anywhere else waits for the next save point, so whoever grants or takes something calls
// Save right after.
//
// A stored text that cannot be read is kept aside (PersistentValues::KeepUnreadableSave) and the
// player starts from a new record; the next Save then replaces "save" in the same store write. Stored
// values that no play can reach (a level counter below 1 or past LevelSaveData::MaxLevel, a negative
// currency, stock, life or chest count) are brought into range on load, each with a warning.
class SaveController : public Singleton<SaveController> {
 public:
  static constexpr const char* LogPrefix = "[SaveController] ";

  // The record, loaded and completed on first use; later calls return the same record.
  SaveData& GetSaveData();
  // Writes the record under "save" and the store to the disk at once, in one transaction (a few
  // milliseconds: call it at save points, never per frame).
  void Save();

  // Fills what a loaded or new record lacks. Stamina records come from the configuration in force,
  // the built-in one when no GameConfigController exists yet.
  static void CheckData(SaveData& data);

  // End of start-up loading: clears isFirstTime, saves, and returns what it was.
  bool OnStartUpLoadingFinished();
  // First-open stamp: sets day0 and saves when it is still -1; true when it did.
  bool SetDay0IfUnset(int64_t unixSeconds);

  // lastLogedInDate, first set to now while it still holds the minimum date-time. `now` is the game
  // clock's reading.
  engine::DateTime GetLastLoginDate(engine::DateTime now);
  void SetLastLoginDateAsNow(engine::DateTime now);
  // After the remote values are applied: the first-install undo gift, once per install, saved at once.
  void OnFetchRemoteConfigComplete();

  // The amount of an item the player owns (0 for None, and for the remove-nail booster, whose count
  // the booster stock reads).
  int GetItem(ItemType type);
  // Adds to what the player owns, saves at once and raises "OnChangeItemValue" (type, num). An
  // amount below 1 is refused with a log line and false: a grant never takes anything away. A type
  // that keeps no amount (None) changes nothing but still raises the event.
  bool AddItem(ItemType type, int num);
  // Takes `num` away, saves at once and raises "OnChangeItemValue" (type, num) with the amount asked
  // for. Booster stocks and lives stop at 0. Gold, gems, wood and pre-boosters are never driven into
  // debt: taking more than the stock is refused with false, nothing changed and no event, so a price
  // is paid whole or not at all. A negative amount is refused (it would be a grant); 0 takes nothing
  // and raises nothing.
  bool MinusItem(ItemType type, int num);

  // A booster's stock, 0 for None. Adding and taking check nothing, raise nothing and save nothing:
  // the caller saves.
  int GetBoosterRemain(BoosterType type);
  void AddBooster(int num, BoosterType type);
  void MinuBooster(int num, BoosterType type);

  bool IsUnlockedArtMap(int map);
  // Adds the map once, and saves.
  void UnlockArtMap(int map);

 protected:
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  std::unique_ptr<SaveData> saveData;
};

}  // namespace game
