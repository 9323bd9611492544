/*
 * Exercises the life of the save record: first start, loading old or damaged text, repair of
 * values, save points and the write to disk. NewRun stands for a restart, so a value set on one
 * controller and seen on the next must have gone through the store. LoadStored plants text under
 * "save" before such a restart. Tests about the disk open a store file in a temporary folder, and
 * tests about configuration create the config object before the record is first loaded.
 */
#include "game/economy/SaveController.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Object.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/KeyValueStoreFile.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/PersistentValues.h"
#include "game/economy/SaveDataJson.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace game {
namespace {

using engine::KeyValueStore;

// The stored text of a first start, as the table of new values gives it.
constexpr const char* NewRecordText =
    R"({"isFirstTime":true,"day0":-1,"askedRating":false,)"
    R"("levelSaveData":{"highestLevel":1,"highestMap":1,"lastTotalMap":0,"lastLoopMapAsInt":0,)"
    R"("highestLevelArtMode":1,"highestLevelHardMode":1,"unlockedLastArtLevel":false,"unlockedLastHardLevel":false},)"
    R"("settingData":{"isBgmOn":true,"isSfxOn":true,"isVibrateOn":true},"unlockedArtMaps":null,)"
    R"("isRefilledHeartFreeFirstTime":false,"currentBgId":null,"currentNailId":"Nail_1","unlockedBgs":[],)"
    R"("unlockedNails":["Nail_1"],"chestDatas":[{"chestType":1,"currentCounter":0,"openedCounter":0},)"
    R"({"chestType":2,"currentCounter":0,"openedCounter":0}],"undoRemain":3,"skipLevelBoostRemain":3,)"
    R"("addHoleBoostRemain":3,"removeNailBoostRemain":3,"addedUndoFirstInstall":false,)"
    R"("artModeStaminaInfo":{"stamina":5,"timeToRegainStamina":"1970-01-01T00:00:00","gameMode":1,"Stamina":5},)"
    R"("hardModeStaminaInfo":{"stamina":5,"timeToRegainStamina":"1970-01-01T00:00:00","gameMode":2,"Stamina":5},)"
    R"("classicModeStaminaInfo":{"stamina":5,"timeToRegainStamina":"1970-01-01T00:00:00","gameMode":0,"Stamina":5},)"
    R"("lastLogedInDate":"0001-01-01T00:00:00","gold":0,"gem":0,"wood":0,"preBooster_Bomb":3,)"
    R"("preBooster_LightningStrike":3,"loopMechanicData":{"lastType":0,"lastLevel":0},)"
    R"("roomData":{"currentLevel":1,"boughtIds":[],"canNextLevel":false,"loopCount":0,"totalLevelUp":0}})";

class SaveControllerTest : public testing_support::EngineTest {
 protected:

  // A fresh controller, as a new run of the game has: it loads from the store on first use.
  SaveController* NewRun() {
    // A controller left over would keep its own record in memory, so it goes first. Callers must
    // take the new pointer after a restart.
    if (saveObject) engine::Object::DestroyImmediate(saveObject);
    saveObject = engine::GameObject::Create("save");
    return saveObject->AddComponent<SaveController>();
  }

  // Returns a copy of the loaded record. The controller stays in saveObject, so a test can go on
  // to save what it loaded.
  SaveData LoadStored(const std::string& text) {
    KeyValueStore::SetString("save", text);
    return NewRun()->GetSaveData();
  }

  engine::GameObject* saveObject = nullptr;
};

TEST_F(SaveControllerTest, FirstStartIsTheNewRecordWithFullBuiltInStamina) {
  SaveController* save = NewRun();
  SaveData& data = save->GetSaveData();
  // Callers hold on to this reference, so a second call must not produce a second record.
  EXPECT_EQ(&save->GetSaveData(), &data) << "one record for the whole run";
  EXPECT_FALSE(KeyValueStore::HasKey("save")) << "loading alone writes nothing";
  save->Save();
  // The whole text is compared, so a new field, a changed default or a different key order needs
  // NewRecordText updated as well.
  EXPECT_EQ(KeyValueStore::GetString("save"), NewRecordText);
  EXPECT_EQ(data.classicModeStaminaInfo->stamina, GameConfigController::BuiltInClassicStamina().maxStamina);
}

TEST_F(SaveControllerTest, NewStaminaRecordsFollowTheConfigurationInForce) {
  // The configuration must exist before the first load, because the counts of new stamina records
  // are taken from it at that point. Without it the built-in values apply, as the first-start test
  // shows.
  GameConfigController* config = engine::GameObject::Create("config")->AddComponent<GameConfigController>();
  config->staminaHardModeConfig.maxStamina = 8;
  const SaveData data = NewRun()->GetSaveData();
  EXPECT_EQ(data.hardModeStaminaInfo->stamina, 8);
  EXPECT_EQ(data.hardModeStaminaInfo->timeToRegainStamina, StaminaInfo::zeroTime);
  EXPECT_EQ(data.artModeStaminaInfo->stamina, config->staminaArtModeConfig.maxStamina);
}

TEST_F(SaveControllerTest, LoadingCompletesOldAndPartialRecords) {
  // The text mixes the gaps a load has to close: keys left out, null for a list and for a record,
  // levels of 0 and a wrong gameMode. undoRemain 0 is a real value and must not be refilled to 3.
  const SaveData data = LoadStored(
      R"({"isFirstTime":false,"levelSaveData":{"highestLevel":14,"highestLevelArtMode":0,"highestLevelHardMode":0},)"
      R"("currentNailId":"Nail_7","unlockedNails":null,"undoRemain":0,"roomData":null,)"
      R"("hardModeStaminaInfo":{"stamina":1,"gameMode":0}})");
  EXPECT_FALSE(data.isFirstTime);
  EXPECT_EQ(data.day0, -1) << "a missing key keeps the constructor's value";
  EXPECT_EQ(data.preBooster_Bomb, 3);
  EXPECT_EQ(data.undoRemain, 0);
  EXPECT_EQ(data.levelSaveData->highestLevel, 14);
  EXPECT_EQ(data.levelSaveData->highestLevelArtMode, 1);
  EXPECT_EQ(data.levelSaveData->highestLevelHardMode, 1);
  EXPECT_EQ(data.unlockedNails, std::vector<std::string>{"Nail_1"});
  EXPECT_EQ(data.currentNailId, "Nail_1") << "the equipped nail goes back with the owned list";
  EXPECT_EQ(data.roomData, RoomData{});
  EXPECT_EQ(data.chestDatas, SaveData::NewChestDatas());
  EXPECT_EQ(data.hardModeStaminaInfo->stamina, 1);
  EXPECT_EQ(data.hardModeStaminaInfo->gameMode, GameMode::Hard) << "every load stamps the mode";
  EXPECT_EQ(data.artModeStaminaInfo->gameMode, GameMode::Art);
  EXPECT_EQ(data.classicModeStaminaInfo->gameMode, GameMode::Classic);
}

TEST_F(SaveControllerTest, AnEquippedNailStaysWhenTheOwnedListIsStored) {
  // Counterpart to the null list in the previous test: with unlockedNails present, the reset to
  // Nail_1 must not happen.
  const SaveData data = LoadStored(R"({"currentNailId":"Nail_7","unlockedNails":["Nail_1","Nail_7"]})");
  EXPECT_EQ(data.currentNailId, "Nail_7");
}

TEST_F(SaveControllerTest, ProgressSurvivesQuitAndRestartThroughTheStoreFile) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(KeyValueStore::Open(folder.String(), nullptr));
  SaveController* save = NewRun();
  save->GetSaveData().gem = 42;
  save->GetSaveData().levelSaveData->highestLevel = 9;
  save->UnlockArtMap(20);
  engine::Lifecycle::SendApplicationQuit();
  // Closing detaches the file and the wipe empties the values in memory, so what the next run sees
  // can come from nowhere but the file. In the opposite order the wipe would be aimed at the open
  // store.
  KeyValueStore::Close();
  KeyValueStore::DeleteAll();

  ASSERT_TRUE(KeyValueStore::Open(folder.String(), nullptr));
  SaveController* next = NewRun();
  EXPECT_EQ(next->GetSaveData().gem, 42);
  EXPECT_EQ(next->GetSaveData().levelSaveData->highestLevel, 9);
  EXPECT_TRUE(next->IsUnlockedArtMap(20));
}

TEST_F(SaveControllerTest, UnreadableSaveIsKeptAsideAndTheGameStartsFresh) {
  // The text ends in the middle of a value. Its gem of 500 comes before the break and must still
  // not leak into the new record.
  const std::string broken = R"({"gem":500,"levelSaveData":{"highestLevel":)";
  const SaveData data = LoadStored(broken);
  EXPECT_EQ(data.gem, 0);
  EXPECT_TRUE(data.isFirstTime);
  EXPECT_EQ(KeyValueStore::GetString("save.unreadable.1"), broken);
  const std::string opening = "[SaveController] The stored save could not be read (save is not valid JSON: ";
  const std::string closing = "); it is kept under \"save.unreadable.1\" and a new save is started";
  // The middle of the message is the JSON parser's own wording, so the fixed opening and closing
  // are matched separately. The size test has to come before the subtraction, which would wrap
  // around for a shorter message and make compare throw.
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                          [&](const Entry& e) {
                            return e.level == engine::LogLevel::Error && e.message.rfind(opening, 0) == 0 &&
                                   e.message.size() > closing.size() &&
                                   e.message.compare(e.message.size() - closing.size(), closing.size(), closing) == 0;
                          }),
            1);
  EXPECT_EQ(KeyValueStore::GetString("save"), broken) << "nothing is replaced before the next save";

  // Valid JSON with a value of the wrong type is set aside in the same way as text that does not
  // parse.
  const std::string mistyped = R"({"gem":"lots"})";
  LoadStored(mistyped);
  EXPECT_EQ(KeyValueStore::GetString("save.unreadable.1"), broken) << "a second failure keeps the first";
  EXPECT_EQ(KeyValueStore::GetString("save.unreadable.2"), mistyped);

  // This save replaces the unreadable text with a complete new record.
  saveObject->GetComponent<SaveController>()->Save();
  EXPECT_EQ(KeyValueStore::GetString("save"), NewRecordText);
}

TEST_F(SaveControllerTest, SavePointsWriteTheRecord) {
  SaveController* save = NewRun();
  save->GetSaveData().wood = 5;
  // The wood set above reaches the next run through the pause event alone, with no call to Save.
  engine::Lifecycle::SendApplicationPause(true);
  EXPECT_EQ(NewRun()->GetSaveData().wood, 5);

  save = NewRun();
  // Finishing the startup loading clears isFirstTime and saves, which the next run confirms.
  EXPECT_TRUE(save->OnStartUpLoadingFinished());
  EXPECT_FALSE(NewRun()->GetSaveData().isFirstTime);

  save = NewRun();
  // day0 is -1 until it is set. The first call takes its time and saves it; the second is refused
  // and leaves 1,700,000,000 in place.
  EXPECT_TRUE(save->SetDay0IfUnset(1'700'000'000));
  EXPECT_FALSE(save->SetDay0IfUnset(1'800'000'000));
  EXPECT_EQ(NewRun()->GetSaveData().day0, 1'700'000'000);
}

TEST_F(SaveControllerTest, FirstInstallUndoGiftIsGrantedOnce) {
  GameConfigController* config = engine::GameObject::Create("config")->AddComponent<GameConfigController>();
  config->addUndoFirstInstall = 2;
  SaveController* save = NewRun();
  // The event is sent twice on purpose: 3 from the new record plus one gift of 2 gives 5, where a
  // repeated gift would give 7. addedUndoFirstInstall is the mark that blocks the second one, and
  // it is part of the stored record.
  save->OnFetchRemoteConfigComplete();
  save->OnFetchRemoteConfigComplete();
  EXPECT_EQ(save->GetSaveData().undoRemain, 5);
  EXPECT_TRUE(save->GetSaveData().addedUndoFirstInstall);
}

TEST_F(SaveControllerTest, LastLoginDateStartsAtTheFirstReading) {
  SaveController* save = NewRun();
  const engine::DateTime first(2024, 5, 1, 8, 0, 0);
  // An unset date takes the reading passed in, so the later date in the next call changes nothing.
  // SetLastLoginDateAsNow is what moves it afterwards.
  EXPECT_EQ(save->GetLastLoginDate(first), first);
  EXPECT_EQ(save->GetLastLoginDate(engine::DateTime(2024, 5, 2)), first);
  save->SetLastLoginDateAsNow(engine::DateTime(2024, 5, 3));
  EXPECT_EQ(save->GetLastLoginDate(first), engine::DateTime(2024, 5, 3));
}

TEST_F(SaveControllerTest, ArtMapsAreUnlockedOnce) {
  SaveController* save = NewRun();
  // unlockedArtMaps is null in a new record, and merely asking about a map turns it into an empty
  // list.
  EXPECT_FALSE(save->IsUnlockedArtMap(10));
  EXPECT_EQ(save->GetSaveData().unlockedArtMaps, std::vector<int>{}) << "first use makes the list";
  save->UnlockArtMap(10);
  save->UnlockArtMap(10);
  EXPECT_EQ(save->GetSaveData().unlockedArtMaps, std::vector<int>{10});
}

// A save point is on the disk when it returns: a second reader of the file sees it at once.
TEST_F(SaveControllerTest, SavePointsReachTheDiskAtOnce) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(KeyValueStore::Open(folder.String(), nullptr));
  GameConfigController* config = engine::GameObject::Create("config")->AddComponent<GameConfigController>();
  config->addUndoFirstInstall = 2;
  // Opens its own KeyValueStoreFile on each call, so it sees what the file holds at that moment
  // and not the values KeyValueStore has in memory.
  auto onDisk = [&folder] {
    engine::KeyValueStoreFile file;
    SaveData data;
    EXPECT_TRUE(file.Open(folder.String(), nullptr));
    EXPECT_TRUE(SaveDataJson::FromText(file.GetString("save"), data, nullptr));
    return data;
  };
  SaveController* save = NewRun();
  save->GetSaveData().gem = 7;
  save->Save();
  EXPECT_EQ(onDisk().gem, 7);

  save->UnlockArtMap(4);
  EXPECT_EQ(onDisk().unlockedArtMaps, std::vector<int>{4}) << "an unlock is saved";
  save->OnFetchRemoteConfigComplete();
  EXPECT_EQ(onDisk().undoRemain, 5) << "a gift is saved";
  EXPECT_TRUE(onDisk().addedUndoFirstInstall);
}

// Values no play leaves behind are brought into range on load, each with a warning, and the repaired
// record is what the next save writes.
TEST_F(SaveControllerTest, OutOfRangeStoredValuesAreRepairedOnLoad) {
  struct Case {
    const char* stored;
    // Picks the field under test out of a record, so one row can check both the loaded record and
    // the one written back.
    std::function<int(const SaveData&)> read;
    int repaired;
    const char* warning;  // null when the value is in range and stays
  };
  // The member pointer is captured by value, because the returned reader runs after this call has
  // ended.
  auto level = [](int LevelSaveData::*field) {
    return [field](const SaveData& d) { return (*d.levelSaveData).*field; };
  };
  auto count = [](int SaveData::*field) { return [field](const SaveData& d) { return d.*field; }; };
  // highestLevel and highestMap are held between 1 and 1,000,000, while the two last-map fields
  // and the counts may go down to 0: highestLevel 2147483647 becomes 1000000 and gold -10 becomes
  // 0. gem has no such ceiling, so 2147483647 stays. The rows with a null warning check that a
  // value at its limit passes in silence.
  const Case cases[] = {
      {R"({"levelSaveData":{"highestLevel":0}})", level(&LevelSaveData::highestLevel), 1,
       "levelSaveData.highestLevel 0 is out of range; it is now 1"},
      {R"({"levelSaveData":{"highestLevel":-5}})", level(&LevelSaveData::highestLevel), 1,
       "levelSaveData.highestLevel -5 is out of range; it is now 1"},
      {R"({"levelSaveData":{"highestLevel":2147483647}})", level(&LevelSaveData::highestLevel), 1'000'000,
       "levelSaveData.highestLevel 2147483647 is out of range; it is now 1000000"},
      {R"({"levelSaveData":{"highestLevel":1000000}})", level(&LevelSaveData::highestLevel), 1'000'000, nullptr},
      {R"({"levelSaveData":{"highestLevel":3,"highestMap":2147483000}})", level(&LevelSaveData::highestMap), 1'000'000,
       "levelSaveData.highestMap 2147483000 is out of range; it is now 1000000"},
      {R"({"levelSaveData":{"highestLevel":3,"highestMap":-1}})", level(&LevelSaveData::highestMap), 1,
       "levelSaveData.highestMap -1 is out of range; it is now 1"},
      {R"({"levelSaveData":{"highestLevel":3,"lastTotalMap":-3}})", level(&LevelSaveData::lastTotalMap), 0,
       "levelSaveData.lastTotalMap -3 is out of range; it is now 0"},
      {R"({"levelSaveData":{"highestLevel":3,"lastLoopMapAsInt":-2}})", level(&LevelSaveData::lastLoopMapAsInt), 0,
       "levelSaveData.lastLoopMapAsInt -2 is out of range; it is now 0"},
      {R"({"levelSaveData":{"highestLevel":3,"highestLevelArtMode":-1}})",
       level(&LevelSaveData::highestLevelArtMode), 1, "levelSaveData.highestLevelArtMode -1 is out of range; it is now 1"},
      {R"({"levelSaveData":{"highestLevel":3,"highestLevelHardMode":2147483647}})",
       level(&LevelSaveData::highestLevelHardMode), 1'000'000,
       "levelSaveData.highestLevelHardMode 2147483647 is out of range; it is now 1000000"},
      {R"({"gold":-10})", count(&SaveData::gold), 0, "gold -10 is out of range; it is now 0"},
      {R"({"gem":-1})", count(&SaveData::gem), 0, "gem -1 is out of range; it is now 0"},
      {R"({"wood":-2147483648})", count(&SaveData::wood), 0, "wood -2147483648 is out of range; it is now 0"},
      {R"({"gem":2147483647})", count(&SaveData::gem), 2147483647, nullptr},
      {R"({"undoRemain":-1})", count(&SaveData::undoRemain), 0, "undoRemain -1 is out of range; it is now 0"},
      {R"({"preBooster_Bomb":-4})", count(&SaveData::preBooster_Bomb), 0,
       "preBooster_Bomb -4 is out of range; it is now 0"},
      {R"({"classicModeStaminaInfo":{"stamina":-2}})",
       [](const SaveData& d) { return d.classicModeStaminaInfo->stamina; }, 0,
       "classicModeStaminaInfo.stamina -2 is out of range; it is now 0"},
      {R"({"chestDatas":[{"chestType":1},{"chestType":2,"currentCounter":-7}]})",
       [](const SaveData& d) { return (*d.chestDatas)[1].currentCounter; }, 0,
       "chestDatas[1].currentCounter -7 is out of range; it is now 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Drops the messages of the previous row, since the total number is checked below and not just
    // the expected warning.
    logged.clear();
    const SaveData data = LoadStored(c.stored);
    EXPECT_EQ(c.read(data), c.repaired);
    if (c.warning) {
      EXPECT_EQ(CountLogged(engine::LogLevel::Warning, std::string("[SaveController] The stored ") + c.warning), 1);
    }
    EXPECT_EQ(logged.size(), c.warning ? 1u : 0u) << "nothing else is repaired or said";
    saveObject->GetComponent<SaveController>()->Save();
    SaveData written;
    ASSERT_TRUE(SaveDataJson::FromText(KeyValueStore::GetString("save"), written, nullptr));
    EXPECT_EQ(c.read(written), c.repaired) << "the next save writes the repaired value";
  }
}

// "[0]" n times: where a nested array lies.
std::string Brackets(int n) {
  std::string where;
  for (int i = 0; i < n; ++i) where += "[0]";
  return where;
}

TEST_F(SaveControllerTest, ARecordNestedThousandsOfLevelsDeepIsKeptAside) {
  // A reader that recurses once per level could run out of stack at this depth, so the nesting
  // limit has to end the read with an ordinary error.
  const int depth = 100'000;
  const std::string deep = R"({"gem":9,"extra":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
  const SaveData data = LoadStored(deep);
  EXPECT_EQ(data.gem, 0) << "a new record is started";
  EXPECT_EQ(KeyValueStore::GetString("save.unreadable.1"), deep);
  // Counting the record itself as level 1, save.extra is level 2, and 63 further [0] steps reach
  // level 65, the first one past the limit of 64.
  EXPECT_EQ(CountLogged(engine::LogLevel::Error,
                        "[SaveController] The stored save could not be read (save.extra" + Brackets(63) +
                            " nests deeper than 64 levels); it is kept under \"save.unreadable.1\" and a new save "
                            "is started"),
            1);
}

}  // namespace
}  // namespace game
