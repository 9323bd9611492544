/*
 * Checks the translation between save records and JSON in both directions: which keys are written
 * and in what order, how dates and item types are spelled, and what a read accepts or refuses.
 * ToText and FromText deal in whole texts, while Write and Read deal in JSON values, which lets a
 * test inspect or alter a single key. No controller loads the records here, so nulls and negative
 * counts must come through unchanged. A refused read is expected to name the path of the offending
 * value.
 */
#include "game/economy/SaveDataJson.h"

#include <gtest/gtest.h>

#include <string>

#include "game/economy/SaveController.h"

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// A completed record with every field away from what a new record holds.
SaveData ChangedRecord() {
  SaveData data;
  // CheckData fills in the missing nested records, which the stamina assignments below rely on
  // when they write through them.
  SaveController::CheckData(data);
  data.isFirstTime = false;
  // Lies past the 32-bit range, so a narrower type anywhere on the way would lose it.
  data.day0 = 1'717'171'717'171;
  data.askedRating = true;
  data.levelSaveData = LevelSaveData{12, 7, 40, 33, 5, 6, true, true};
  data.settingData = SettingData{false, false, false};
  data.unlockedArtMaps = std::vector<int>{10, 30};
  data.isRefilledHeartFreeFirstTime = true;
  data.currentBgId = "Background_3";
  data.currentNailId = "Nail_4";
  data.unlockedBgs = std::vector<std::string>{"Background_3", "Background_\"q\""};
  data.unlockedNails = std::vector<std::string>{"Nail_1", "Nail_4"};
  data.chestDatas = std::vector<ChestData>{{ChestType::BoosterChest, 4, 2}, {ChestType::GemChest, 9, 1}};
  data.undoRemain = 11;
  data.skipLevelBoostRemain = 12;
  data.addHoleBoostRemain = 13;
  data.removeNailBoostRemain = 0;
  data.addedUndoFirstInstall = true;
  data.artModeStaminaInfo->stamina = 2;
  data.artModeStaminaInfo->timeToRegainStamina = DateTime(2024, 2, 29, 23, 59, 58, 125, DateTimeKind::Utc);
  data.hardModeStaminaInfo->stamina = 9;
  // Three ticks are 300 nanoseconds, finer than milliseconds can show, and Local brings a zone
  // offset into the text.
  data.hardModeStaminaInfo->timeToRegainStamina = DateTime(2025, 7, 1, 12, 0, 0, DateTimeKind::Local).AddTicks(3);
  data.classicModeStaminaInfo->stamina = 0;
  data.classicModeStaminaInfo->timeToRegainStamina = DateTime(2023, 1, 2, 3, 4, 5);
  data.lastLogedInDate = DateTime(2024, 12, 31, 20, 15, 0, 500, DateTimeKind::Unspecified);
  // A negative count is written and read as it is. Raising it to 0 belongs to the controller's
  // load, not to the JSON code.
  data.gold = -5;
  data.gem = 250;
  data.wood = 1'000'000;
  data.preBooster_Bomb = 0;
  data.preBooster_LightningStrike = 8;
  data.loopMechanicData = LoopMechanicData{LoopMechanicType::RingRain, 17};
  data.roomData = RoomData{3, std::vector<std::string>{"sofa", "lamp"}, true, 2, 9};
  return data;
}

SaveData Read(const std::string& text) {
  SaveData data;
  std::string error;
  EXPECT_TRUE(SaveDataJson::FromText(text, data, &error)) << error;
  return data;
}

TEST(SaveDataJsonTest, EveryFieldSurvivesWriteThenRead) {
  const SaveData written = ChangedRecord();
  const SaveData read = Read(SaveDataJson::ToText(written));
  EXPECT_EQ(read, written);
  EXPECT_EQ(read.hardModeStaminaInfo->timeToRegainStamina.Kind(), DateTimeKind::Local);
  EXPECT_EQ(SaveDataJson::ToText(read), SaveDataJson::ToText(written));
}

TEST(SaveDataJsonTest, NullsStayNullThroughWriteThenRead) {
  // A record that has not been through CheckData still has its nulls, and they must not turn into
  // empty lists or default records.
  const SaveData plain;
  const std::string text = SaveDataJson::ToText(plain);
  EXPECT_NE(text.find(R"("levelSaveData":null,"settingData":null,"unlockedArtMaps":null)"), std::string::npos)
      << text;
  EXPECT_EQ(Read(text), plain);
}

TEST(SaveDataJsonTest, KeysFollowDeclarationOrderWithTheExtraStaminaLast) {
  SaveJson json = SaveDataJson::Write(ChangedRecord());
  std::string keys;
  // Relies on iteration giving the keys in the order they were written, so SaveJson has to be a
  // type that keeps insertion order.
  for (auto it = json.begin(); it != json.end(); ++it) keys += it.key() + " ";
  EXPECT_EQ(keys,
            "isFirstTime day0 askedRating levelSaveData settingData unlockedArtMaps isRefilledHeartFreeFirstTime "
            "currentBgId currentNailId unlockedBgs unlockedNails chestDatas undoRemain skipLevelBoostRemain "
            "addHoleBoostRemain removeNailBoostRemain addedUndoFirstInstall artModeStaminaInfo hardModeStaminaInfo "
            "classicModeStaminaInfo lastLogedInDate gold gem wood preBooster_Bomb preBooster_LightningStrike "
            "loopMechanicData roomData ");
  // The extra Stamina key repeats the stamina count under a second spelling, after the real
  // fields.
  EXPECT_EQ(json["artModeStaminaInfo"].dump(),
            R"({"stamina":2,"timeToRegainStamina":"2024-02-29T23:59:58.125Z","gameMode":1,"Stamina":2})");
  EXPECT_EQ(json["levelSaveData"].dump(),
            R"({"highestLevel":12,"highestMap":7,"lastTotalMap":40,"lastLoopMapAsInt":33,"highestLevelArtMode":5,)"
            R"("highestLevelHardMode":6,"unlockedLastArtLevel":true,"unlockedLastHardLevel":true})");
  EXPECT_EQ(json["settingData"].dump(), R"({"isBgmOn":false,"isSfxOn":false,"isVibrateOn":false})");
  EXPECT_EQ(json["chestDatas"].dump(),
            R"([{"chestType":2,"currentCounter":4,"openedCounter":2},{"chestType":1,"currentCounter":9,"openedCounter":1}])");
  EXPECT_EQ(json["loopMechanicData"].dump(), R"({"lastType":3,"lastLevel":17})");
  EXPECT_EQ(json["roomData"].dump(),
            R"({"currentLevel":3,"boughtIds":["sofa","lamp"],"canNextLevel":true,"loopCount":2,"totalLevelUp":9})");
}

TEST(SaveDataJsonTest, DateTimesAreIsoWithTheShortestFractionAndTheirZone) {
  struct Case {
    DateTime value;
    const char* text;
  };
  // Trailing zeros are dropped, so 120 ms is written as .12, and a whole second has no fraction at
  // all. One tick is the seventh decimal place. Utc adds a Z, while an unspecified kind gets no
  // suffix.
  const Case cases[] = {
      {DateTime::MinValue, "0001-01-01T00:00:00"},
      {DateTime(1970, 1, 1), "1970-01-01T00:00:00"},
      {DateTime(2024, 3, 5, 6, 7, 8, 120), "2024-03-05T06:07:08.12"},
      {DateTime(2024, 3, 5, 6, 7, 8).AddTicks(1), "2024-03-05T06:07:08.0000001"},
      {DateTime(2024, 3, 5, 6, 7, 8).AddTicks(9'999'999), "2024-03-05T06:07:08.9999999"},
      {DateTime(2024, 3, 5, 6, 7, 8, DateTimeKind::Utc), "2024-03-05T06:07:08Z"},
      {DateTime(9999, 12, 31, 23, 59, 59, 100, DateTimeKind::Utc), "9999-12-31T23:59:59.1Z"},
  };
  for (const Case& c : cases) EXPECT_EQ(SaveDataJson::DateTimeText(c.value), c.text);

  // The offset depends on the machine's time zone, so just its shape is checked. The date and time
  // take 19 characters and .5 takes two more, which puts the sign at index 21 and the colon at
  // index 24.
  const std::string local = SaveDataJson::DateTimeText(DateTime(2024, 3, 5, 6, 7, 8, 500, DateTimeKind::Local));
  ASSERT_EQ(local.size(), std::string("2024-03-05T06:07:08.5+hh:mm").size()) << local;
  EXPECT_EQ(local.substr(0, 21), "2024-03-05T06:07:08.5");
  EXPECT_TRUE(local[21] == '+' || local[21] == '-') << local;
  EXPECT_EQ(local[24], ':') << local;
}

TEST(SaveDataJsonTest, KeysMatchExactlyFirstAndIgnoringCaseSecond) {
  // "Gold":2 comes first, yet gold is 1 because the exact key wins; UNDOREMAIN matches because
  // there is no exact key to prefer. Stamina 99 must not fill stamina, and STAMINAX and the key
  // with a trailing blank match nothing.
  const SaveData data = Read(
      R"({"UNDOREMAIN":7,"Gold":2,"gold":1,"gem":4,"GEM":5,"LevelSaveData":{"HIGHESTLEVEL":9},)"
      R"("classicmodestaminainfo":{"Stamina":99,"STAMINAX":1,"Stamina ":2,"stamina":4},"noSuchField":[1,2]})");
  EXPECT_EQ(data.undoRemain, 7);
  EXPECT_EQ(data.gold, 1) << "the exact key wins whatever comes first";
  EXPECT_EQ(data.gem, 4);
  ASSERT_TRUE(data.levelSaveData);
  EXPECT_EQ(data.levelSaveData->highestLevel, 9);
  EXPECT_EQ(data.levelSaveData->highestMap, 1) << "keys left out keep the constructor's value";
  ASSERT_TRUE(data.classicModeStaminaInfo);
  EXPECT_EQ(data.classicModeStaminaInfo->stamina, 4);
}

TEST(SaveDataJsonTest, TheExtraStaminaKeyIsNeverReadBack) {
  SaveJson json = SaveDataJson::Write(ChangedRecord());
  json["artModeStaminaInfo"]["Stamina"] = 99;
  SaveJson withoutField = json;
  // The real key is gone but Stamina still holds 9 here, so a reader falling back on it would give
  // 9 instead of 0.
  withoutField["hardModeStaminaInfo"].erase("stamina");
  SaveData data;
  ASSERT_TRUE(SaveDataJson::Read(withoutField, data, nullptr));
  EXPECT_EQ(data.artModeStaminaInfo->stamina, 2);
  EXPECT_EQ(data.hardModeStaminaInfo->stamina, 0) << "\"Stamina\" must not stand in for a missing \"stamina\"";
}

TEST(SaveDataJsonTest, AValueOfTheWrongTypeFailsWithItsPathAndLeavesTheRecord) {
  struct Case {
    const char* text;
    const char* error;
  };
  // 4294967296 is 2 to the power of 32, a whole number but too large for gem. The last text is 10
  // characters long, so the parser reports its end at column 11.
  const Case cases[] = {
      {R"({"gold":"many"})", "save.gold is a string; a whole number is expected"},
      {R"({"day0":1.5})", "save.day0 is 1.5; a whole number is expected"},
      {R"({"gem":4294967296})", "save.gem is 4294967296, out of range for a whole number"},
      {R"({"unlockedNails":["Nail_1",null]})", "save.unlockedNails[1] is null; a string is expected"},
      {R"({"roomData":{"boughtIds":{}}})", "save.roomData.boughtIds is an object; an array is expected"},
      {R"({"lastLogedInDate":"31/12/24 10:00:00"})",
       R"(save.lastLogedInDate is "31/12/24 10:00:00", not an ISO 8601 date-time)"},
      {R"([1,2])", "save is an array; an object is expected"},
      {R"({"gold":1,)",
       "save is not valid JSON: parse error at line 1, column 11: syntax error while parsing object key - unexpected "
       "end of input; expected string literal"},
  };
  for (const Case& c : cases) {
    SaveData data;
    // 77 appears in none of the texts, so finding it afterwards shows that the failed read left
    // gold alone.
    data.gold = 77;
    std::string error;
    EXPECT_FALSE(SaveDataJson::FromText(c.text, data, &error)) << c.text;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(data.gold, 77) << c.text;
  }
}

TEST(SaveDataJsonTest, ItemTypeIsWrittenByNameAndReadByNameInAnyCaseOrNumber) {
  EXPECT_EQ(SaveDataJson::Write(RewardItemData{ItemType::AddHole_Bosster, 2, std::nullopt}).dump(),
            R"({"itemType":"AddHole_Bosster","value":2,"extendData":null})");
  struct Case {
    const char* text;
    ItemType type;
  };
  // A name matches in any case, as does the key itself, and a plain 12 is taken as the enum's
  // number.
  const Case cases[] = {{R"({"itemType":"Gem"})", ItemType::Gem},
                        {R"({"itemType":"undo_booster"})", ItemType::Undo_Booster},
                        {R"({"itemType":12})", ItemType::Stamina_Classic},
                        {R"({"ITEMTYPE":"WOOD"})", ItemType::Wood}};
  for (const Case& c : cases) {
    RewardItemData reward;
    std::string error;
    ASSERT_TRUE(SaveDataJson::Read(SaveJson::parse(c.text), reward, &error)) << error;
    EXPECT_EQ(reward.itemType, c.type) << c.text;
  }
  RewardItemData reward;
  std::string error;
  // An unknown name is an error and does not fall back to None. The path starts with reward
  // because the item is read on its own, not inside a save.
  EXPECT_FALSE(SaveDataJson::Read(SaveJson::parse(R"({"itemType":"Diamond"})"), reward, &error));
  EXPECT_EQ(error, R"(reward.itemType is "Diamond", not an item type)");

  const RewardItemData full{ItemType::PreBooster_Lightning_Strike, -3, "chest"};
  RewardItemData back;
  ASSERT_TRUE(SaveDataJson::Read(SaveDataJson::Write(full), back, nullptr));
  EXPECT_EQ(back, full);
}

TEST(SaveDataJsonTest, BracketsInAStringAreNoNesting) {
  SaveData data;
  // 200 brackets are well past the limit of 64 levels, so a depth count over raw characters that
  // did not skip strings would refuse this text.
  data.currentBgId = std::string(200, '[');
  SaveData read;
  std::string error;
  EXPECT_TRUE(SaveDataJson::FromText(SaveDataJson::ToText(data), read, &error)) << error;
  EXPECT_EQ(read.currentBgId, data.currentBgId);
}

}  // namespace
}  // namespace game
