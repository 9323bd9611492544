/*
 * Turns the save record and single rewards into JSON and back. Reading runs from FromText through
 * the parser into the ReadValue overloads, which call one another for nested records, lists and
 * optional values, while Field ties a key to a member. A record is filled in a fresh local and
 * handed over only after its last field has been read, so a failure deep inside leaves the
 * caller's record alone. Writing mirrors this with the Write overloads and the helpers that put
 * null for absent values. No state is kept between calls.
 */
#include "game/economy/SaveDataJson.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "game/common/JsonRead.h"

namespace game {
namespace {

using Json = SaveJson;

using jsonread::Child;
using jsonread::Element;
using jsonread::Fail;
using jsonread::Members;
using jsonread::ReadValue;
using jsonread::WrongType;

// Only text is taken as a date-time, so a number or a null fails here with the path and never
// reaches the parser.
bool ReadValue(const Json& json, const std::string& path, engine::DateTime& out, std::string* error) {
  if (!json.is_string()) return WrongType(json, path, "an ISO 8601 date-time", error);
  if (!engine::DateTime::TryParseIso8601(json.get<std::string>(), out)) {
    return Fail(error, path + " is " + json.dump() + ", not an ISO 8601 date-time");
  }
  return true;
}

// The number is cast without a check against the declared values. An undeclared number therefore
// survives reading and is written back unchanged, and code that needs a declared value must check
// for it, as the shop reader does for reward items.
template <class E>
bool ReadEnum(const Json& json, const std::string& path, E& out, std::string* error) {
  int value = 0;
  if (!ReadValue(json, path, value, error)) return false;
  out = static_cast<E>(value);
  return true;
}

bool ReadValue(const Json& json, const std::string& path, ChestType& out, std::string* error) {
  return ReadEnum(json, path, out, error);
}
bool ReadValue(const Json& json, const std::string& path, LoopMechanicType& out, std::string* error) {
  return ReadEnum(json, path, out, error);
}
bool ReadValue(const Json& json, const std::string& path, GameMode& out, std::string* error) {
  return ReadEnum(json, path, out, error);
}

// Takes both forms that the reward writer can produce: the name, or the bare number of a value
// without a name. Text that names no item fails at once and is not tried as a number.
bool ReadValue(const Json& json, const std::string& path, ItemType& out, std::string* error) {
  if (json.is_string()) {
    const auto type = ItemTypeFromName(json.get<std::string>());
    if (!type) return Fail(error, path + " is " + json.dump() + ", not an item type");
    out = *type;
    return true;
  }
  return ReadEnum(json, path, out, error);
}

// These declarations must stay above the templates below. A template's call to ReadValue finds
// overloads in this unnamed namespace only if they are declared before the template, because
// argument-dependent lookup does not search unnamed namespaces. For the same reason the list
// template stands before the optional one, which has to read optional lists.
bool ReadValue(const Json& json, const std::string& path, LevelSaveData& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, SettingData& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, ChestData& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, StaminaInfo& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, LoopMechanicData& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, RoomData& out, std::string* error);

template <class T>
bool ReadValue(const Json& json, const std::string& path, std::vector<T>& out, std::string* error) {
  if (!json.is_array()) return WrongType(json, path, "an array", error);
  // Elements gather in a local list, so when the third of five is bad the call fails and the first
  // two are dropped along with it; the list in out stays as it was.
  std::vector<T> values;
  values.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    // A fresh value per element makes keys missing from one record fall back to the constructor
    // values, not to those of the element before it.
    T value{};
    if (!ReadValue(json[i], Element(path, i), value, error)) return false;
    values.push_back(std::move(value));
  }
  out = std::move(values);
  return true;
}

// A null reads as an absent record, list or string.
template <class T>
bool ReadValue(const Json& json, const std::string& path, std::optional<T>& out, std::string* error) {
  if (json.is_null()) {
    out.reset();
    return true;
  }
  // The value is built anew instead of on top of what the optional holds. A stored settingData
  // with just isBgmOn false gives false, true, true, whatever the field held before.
  T value{};
  if (!ReadValue(json, path, value, error)) return false;
  out = std::move(value);
  return true;
}

// Reads the member's value into the field when the key is there.
template <class T>
bool Field(const Members& members, const std::string& path, std::string_view name, T& field,
           std::string* error) {
  // A missing key counts as success and leaves the field untouched. A null is not a missing key:
  // it goes on to the reader of the field's type, which empties an optional but fails for a
  // date-time.
  const Json* value = members.Get(name);
  return !value || ReadValue(*value, Child(path, name), field, error);
}

bool IsObject(const Json& json, const std::string& path, std::string* error) {
  // WrongType reports the error and gives the failing result, so callers can return straight away.
  return json.is_object() || WrongType(json, path, "an object", error);
}

bool ReadValue(const Json& json, const std::string& path, LevelSaveData& out, std::string* error) {
  if (!IsObject(json, path, error)) return false;
  // The names listed here and those asked for in the Field calls below must stay the same set; a
  // field added to the record needs an entry in both places.
  const Members m(json, {"highestLevel", "highestMap", "lastTotalMap", "lastLoopMapAsInt", "highestLevelArtMode",
                         "highestLevelHardMode", "unlockedLastArtLevel", "unlockedLastHardLevel"});
  LevelSaveData data;
  // The chain stops at the first field that fails, so the error describes that one and later
  // fields are not looked at.
  if (!Field(m, path, "highestLevel", data.highestLevel, error) ||
      !Field(m, path, "highestMap", data.highestMap, error) ||
      !Field(m, path, "lastTotalMap", data.lastTotalMap, error) ||
      !Field(m, path, "lastLoopMapAsInt", data.lastLoopMapAsInt, error) ||
      !Field(m, path, "highestLevelArtMode", data.highestLevelArtMode, error) ||
      !Field(m, path, "highestLevelHardMode", data.highestLevelHardMode, error) ||
      !Field(m, path, "unlockedLastArtLevel", data.unlockedLastArtLevel, error) ||
      !Field(m, path, "unlockedLastHardLevel", data.unlockedLastHardLevel, error)) {
    return false;
  }
  out = data;
  return true;
}

bool ReadValue(const Json& json, const std::string& path, SettingData& out, std::string* error) {
  if (!IsObject(json, path, error)) return false;
  const Members m(json, {"isBgmOn", "isSfxOn", "isVibrateOn"});
  SettingData data;
  if (!Field(m, path, "isBgmOn", data.isBgmOn, error) || !Field(m, path, "isSfxOn", data.isSfxOn, error) ||
      !Field(m, path, "isVibrateOn", data.isVibrateOn, error)) {
    return false;
  }
  out = data;
  return true;
}

bool ReadValue(const Json& json, const std::string& path, ChestData& out, std::string* error) {
  if (!IsObject(json, path, error)) return false;
  const Members m(json, {"chestType", "currentCounter", "openedCounter"});
  // An entry without counters is accepted and keeps the constructor values for them; no range is
  // checked here.
  ChestData data;
  if (!Field(m, path, "chestType", data.chestType, error) ||
      !Field(m, path, "currentCounter", data.currentCounter, error) ||
      !Field(m, path, "openedCounter", data.openedCounter, error)) {
    return false;
  }
  out = data;
  return true;
}

bool ReadValue(const Json& json, const std::string& path, StaminaInfo& out, std::string* error) {
  if (!IsObject(json, path, error)) return false;
  // "Stamina" is the read-only property written for outside readers; it is never read back.
  const Members m(json, {"stamina", "timeToRegainStamina", "gameMode", "Stamina"});
  // Listing "Stamina" above gives that key an exact match of its own. Without it, matching by
  // letter case could take it for "stamina". From {"stamina": 3, "Stamina": 5} the field gets 3.
  StaminaInfo data;
  if (!Field(m, path, "stamina", data.stamina, error) ||
      !Field(m, path, "timeToRegainStamina", data.timeToRegainStamina, error) ||
      !Field(m, path, "gameMode", data.gameMode, error)) {
    return false;
  }
  out = data;
  return true;
}

bool ReadValue(const Json& json, const std::string& path, LoopMechanicData& out, std::string* error) {
  if (!IsObject(json, path, error)) return false;
  const Members m(json, {"lastType", "lastLevel"});
  LoopMechanicData data;
  if (!Field(m, path, "lastType", data.lastType, error) || !Field(m, path, "lastLevel", data.lastLevel, error)) {
    return false;
  }
  out = data;
  return true;
}

bool ReadValue(const Json& json, const std::string& path, RoomData& out, std::string* error) {
  if (!IsObject(json, path, error)) return false;
  const Members m(json, {"currentLevel", "boughtIds", "canNextLevel", "loopCount", "totalLevelUp"});
  // The bought ids may be null in the text, which leaves them absent, while [] gives a list that
  // is present but empty.
  RoomData data;
  if (!Field(m, path, "currentLevel", data.currentLevel, error) ||
      !Field(m, path, "boughtIds", data.boughtIds, error) ||
      !Field(m, path, "canNextLevel", data.canNextLevel, error) ||
      !Field(m, path, "loopCount", data.loopCount, error) ||
      !Field(m, path, "totalLevelUp", data.totalLevelUp, error)) {
    return false;
  }
  // Moved rather than copied because the record can own a list.
  out = std::move(data);
  return true;
}

bool ReadValue(const Json& json, const std::string& path, SaveData& out, std::string* error) {
  if (!IsObject(json, path, error)) return false;
  // A new field of the save record has to be added to this list, to the chain below, to
  // SaveDataJson::Write and to SaveData::operator==. Missing one of them means the value is lost
  // on reading, lost on writing or ignored in comparisons.
  const Members m(json, {"isFirstTime",
                         "day0",
                         "askedRating",
                         "levelSaveData",
                         "settingData",
                         "unlockedArtMaps",
                         "isRefilledHeartFreeFirstTime",
                         "currentBgId",
                         "currentNailId",
                         "unlockedBgs",
                         "unlockedNails",
                         "chestDatas",
                         "undoRemain",
                         "skipLevelBoostRemain",
                         "addHoleBoostRemain",
                         "removeNailBoostRemain",
                         "addedUndoFirstInstall",
                         "artModeStaminaInfo",
                         "hardModeStaminaInfo",
                         "classicModeStaminaInfo",
                         "lastLogedInDate",
                         "gold",
                         "gem",
                         "wood",
                         "preBooster_Bomb",
                         "preBooster_LightningStrike",
                         "loopMechanicData",
                         "roomData"});
  // Starting from a new record is what lets older or shorter texts load: without an undoRemain key
  // the count is 3, and without chestDatas the list is absent, the same as for a stored null.
  SaveData d;
  // Evaluation ends at the first false, after which d is thrown away, so values read before the
  // bad one never reach the caller.
  const bool ok = Field(m, path, "isFirstTime", d.isFirstTime, error) && Field(m, path, "day0", d.day0, error) &&
                  Field(m, path, "askedRating", d.askedRating, error) &&
                  Field(m, path, "levelSaveData", d.levelSaveData, error) &&
                  Field(m, path, "settingData", d.settingData, error) &&
                  Field(m, path, "unlockedArtMaps", d.unlockedArtMaps, error) &&
                  Field(m, path, "isRefilledHeartFreeFirstTime", d.isRefilledHeartFreeFirstTime, error) &&
                  Field(m, path, "currentBgId", d.currentBgId, error) &&
                  Field(m, path, "currentNailId", d.currentNailId, error) &&
                  Field(m, path, "unlockedBgs", d.unlockedBgs, error) &&
                  Field(m, path, "unlockedNails", d.unlockedNails, error) &&
                  Field(m, path, "chestDatas", d.chestDatas, error) &&
                  Field(m, path, "undoRemain", d.undoRemain, error) &&
                  Field(m, path, "skipLevelBoostRemain", d.skipLevelBoostRemain, error) &&
                  Field(m, path, "addHoleBoostRemain", d.addHoleBoostRemain, error) &&
                  Field(m, path, "removeNailBoostRemain", d.removeNailBoostRemain, error) &&
                  Field(m, path, "addedUndoFirstInstall", d.addedUndoFirstInstall, error) &&
                  Field(m, path, "artModeStaminaInfo", d.artModeStaminaInfo, error) &&
                  Field(m, path, "hardModeStaminaInfo", d.hardModeStaminaInfo, error) &&
                  Field(m, path, "classicModeStaminaInfo", d.classicModeStaminaInfo, error) &&
                  Field(m, path, "lastLogedInDate", d.lastLogedInDate, error) &&
                  Field(m, path, "gold", d.gold, error) && Field(m, path, "gem", d.gem, error) &&
                  Field(m, path, "wood", d.wood, error) &&
                  Field(m, path, "preBooster_Bomb", d.preBooster_Bomb, error) &&
                  Field(m, path, "preBooster_LightningStrike", d.preBooster_LightningStrike, error) &&
                  Field(m, path, "loopMechanicData", d.loopMechanicData, error) &&
                  Field(m, path, "roomData", d.roomData, error);
  if (!ok) return false;
  out = std::move(d);
  return true;
}

// Serves values that the JSON library converts by itself, such as strings and lists of strings or
// numbers. The records have no such conversion here and go through OptionalRecord.
template <class T>
Json Optional(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

Json Write(const LevelSaveData& data) {
  // The ordered JSON type keeps keys in the order they are first assigned, so moving these lines
  // changes the stored text.
  Json json = Json::object();
  json["highestLevel"] = data.highestLevel;
  json["highestMap"] = data.highestMap;
  json["lastTotalMap"] = data.lastTotalMap;
  json["lastLoopMapAsInt"] = data.lastLoopMapAsInt;
  json["highestLevelArtMode"] = data.highestLevelArtMode;
  json["highestLevelHardMode"] = data.highestLevelHardMode;
  json["unlockedLastArtLevel"] = data.unlockedLastArtLevel;
  json["unlockedLastHardLevel"] = data.unlockedLastHardLevel;
  return json;
}

Json Write(const SettingData& data) {
  Json json = Json::object();
  json["isBgmOn"] = data.isBgmOn;
  json["isSfxOn"] = data.isSfxOn;
  json["isVibrateOn"] = data.isVibrateOn;
  return json;
}

Json Write(const ChestData& data) {
  Json json = Json::object();
  // Stored as a number, which is the form ReadEnum expects back; renumbering the enumeration would
  // change the meaning of saves already written.
  json["chestType"] = static_cast<int>(data.chestType);
  json["currentCounter"] = data.currentCounter;
  json["openedCounter"] = data.openedCounter;
  return json;
}

Json Write(const StaminaInfo& data) {
  Json json = Json::object();
  json["stamina"] = data.stamina;
  // Uses the same text form as the login date, so both are read back by the one date-time
  // overload.
  json["timeToRegainStamina"] = SaveDataJson::DateTimeText(data.timeToRegainStamina);
  json["gameMode"] = static_cast<int>(data.gameMode);
  // A second key that differs from "stamina" only in its first letter. JSON keys are
  // case-sensitive, so the two stand side by side; this one holds the result of the method, the
  // other the raw field.
  json["Stamina"] = data.Stamina();
  return json;
}

Json Write(const LoopMechanicData& data) {
  Json json = Json::object();
  json["lastType"] = static_cast<int>(data.lastType);
  json["lastLevel"] = data.lastLevel;
  return json;
}

Json Write(const RoomData& data) {
  Json json = Json::object();
  json["currentLevel"] = data.currentLevel;
  // Keeps the difference between no list (null) and an empty list ([]), so both come back as they
  // were.
  json["boughtIds"] = Optional(data.boughtIds);
  json["canNextLevel"] = data.canNextLevel;
  json["loopCount"] = data.loopCount;
  json["totalLevelUp"] = data.totalLevelUp;
  return json;
}

// The record overloads of Write must stay above this template, since it finds them by the same
// lookup rule as the ReadValue templates.
template <class T>
Json OptionalRecord(const std::optional<T>& value) {
  return value ? Write(*value) : Json(nullptr);
}

// A list of records fits neither helper: Optional needs a conversion by the library and
// OptionalRecord a single record. An absent list becomes null and an empty one [].
Json WriteChests(const std::optional<std::vector<ChestData>>& chests) {
  if (!chests) return nullptr;
  Json json = Json::array();
  for (const ChestData& chest : *chests) json.push_back(Write(chest));
  return json;
}

}  // namespace

std::string SaveDataJson::DateTimeText(engine::DateTime value) {
  std::string text = value.ToIso8601();
  // The round-trip form always has seven fraction digits after the seconds; trim what is not needed.
  constexpr std::size_t dot = 19;
  // The date and time up to the seconds fill indexes 0 to 18, the point is at 19 and the seven
  // digits at 20 to 26. So end starts at 27, where the "Z" or offset begins, if there is one.
  std::size_t end = dot + 8;
  while (end > dot + 1 && text[end - 1] == '0') --end;
  // When all seven digits are zero the loop stops just after the point, and stepping back to 19
  // removes the point too: "05.0000000Z" becomes "05Z".
  if (end == dot + 1) end = dot;
  // Cuts from the last digit kept up to index 27 and leaves the suffix alone. For "05.1200000Z"
  // the loop ends at 22, five characters go, and "05.12Z" remains.
  text.erase(end, dot + 8 - end);
  return text;
}

SaveJson SaveDataJson::Write(const SaveData& data) {
  // The assignments follow the declaration order of SaveData, which fixes the key order of the
  // stored text. Absent optionals are written as null instead of being left out.
  Json json = Json::object();
  json["isFirstTime"] = data.isFirstTime;
  json["day0"] = data.day0;
  json["askedRating"] = data.askedRating;
  json["levelSaveData"] = OptionalRecord(data.levelSaveData);
  json["settingData"] = OptionalRecord(data.settingData);
  json["unlockedArtMaps"] = Optional(data.unlockedArtMaps);
  json["isRefilledHeartFreeFirstTime"] = data.isRefilledHeartFreeFirstTime;
  json["currentBgId"] = Optional(data.currentBgId);
  json["currentNailId"] = Optional(data.currentNailId);
  json["unlockedBgs"] = Optional(data.unlockedBgs);
  json["unlockedNails"] = Optional(data.unlockedNails);
  json["chestDatas"] = WriteChests(data.chestDatas);
  json["undoRemain"] = data.undoRemain;
  json["skipLevelBoostRemain"] = data.skipLevelBoostRemain;
  json["addHoleBoostRemain"] = data.addHoleBoostRemain;
  json["removeNailBoostRemain"] = data.removeNailBoostRemain;
  json["addedUndoFirstInstall"] = data.addedUndoFirstInstall;
  json["artModeStaminaInfo"] = OptionalRecord(data.artModeStaminaInfo);
  json["hardModeStaminaInfo"] = OptionalRecord(data.hardModeStaminaInfo);
  json["classicModeStaminaInfo"] = OptionalRecord(data.classicModeStaminaInfo);
  json["lastLogedInDate"] = DateTimeText(data.lastLogedInDate);
  json["gold"] = data.gold;
  json["gem"] = data.gem;
  json["wood"] = data.wood;
  json["preBooster_Bomb"] = data.preBooster_Bomb;
  json["preBooster_LightningStrike"] = data.preBooster_LightningStrike;
  json["loopMechanicData"] = OptionalRecord(data.loopMechanicData);
  json["roomData"] = OptionalRecord(data.roomData);
  return json;
}

SaveJson SaveDataJson::Write(const RewardItemData& data) {
  Json json = Json::object();
  // The name is preferred because it stays valid if the enumeration is renumbered; ReadValue for
  // ItemType accepts either form.
  const std::string_view name = ItemTypeName(data.itemType);
  // A value the enumeration does not declare has no name; its number still reads back.
  json["itemType"] = name.empty() ? Json(static_cast<int>(data.itemType)) : Json(std::string(name));
  json["value"] = data.value;
  json["extendData"] = Optional(data.extendData);
  return json;
}

std::string SaveDataJson::ToText(const SaveData& data) {
  // Text that is not UTF-8 is replaced rather than thrown on: a save must always be written.
  return Write(data).dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

bool SaveDataJson::Read(const SaveJson& json, SaveData& out, std::string* error) {
  // "save" is the root of the path that error messages name.
  return ReadValue(json, "save", out, error);
}

// Checks types but not ranges: an undeclared item number or a negative value passes. The shop
// reader adds those limits itself. Paths start at "reward", so a caller reading several rewards
// should prefix its own position.
bool SaveDataJson::Read(const SaveJson& json, RewardItemData& out, std::string* error) {
  if (!IsObject(json, "reward", error)) return false;
  const Members m(json, {"itemType", "value", "extendData"});
  RewardItemData data;
  if (!Field(m, "reward", "itemType", data.itemType, error) || !Field(m, "reward", "value", data.value, error) ||
      !Field(m, "reward", "extendData", data.extendData, error)) {
    return false;
  }
  out = std::move(data);
  return true;
}

bool SaveDataJson::FromText(std::string_view text, SaveData& out, std::string* error) {
  jsonread::ParseLimits limits;
  // Must be set before Parse, which enforces it; the reading and writing that follow can then
  // recurse without a depth check of their own.
  limits.maxDepth = MaxNesting;
  Json json;
  if (!jsonread::Parse(text, "save", "save", limits, json, error)) return false;
  // Only this step can change out, so a text that fails to parse leaves the record as it was.
  return Read(json, out, error);
}

}  // namespace game
