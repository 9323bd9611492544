#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "engine/time/DateTime.h"
#include "game/economy/RewardItemData.h"
#include "game/economy/SaveData.h"

namespace game {

// Keys stay in field order, so the stored text lists them as the records declare them.
using SaveJson = nlohmann::ordered_json;

// The stored form of the save record. Keys are the field names; absent records, lists and strings are
// null; enumerations are numbers, except an item type, which is its name; date-times are ISO 8601 text
// with the fraction only as long as needed; every stamina record carries an extra "Stamina".
//
// Reading starts from the constructor values, so a missing key keeps them. A key matches a field by
// its exact name first and ignoring letter case second; keys that match nothing are skipped. A value
// of the wrong type fails with a message naming its path and leaves `out` as it was. Nothing throws.
class SaveDataJson {
 public:
  static SaveJson Write(const SaveData& data);
  static SaveJson Write(const RewardItemData& data);
  // Compact, as stored.
  static std::string ToText(const SaveData& data);

  static bool Read(const SaveJson& json, SaveData& out, std::string* error);
  // The name in any letter case or the number for itemType.
  static bool Read(const SaveJson& json, RewardItemData& out, std::string* error);
  // The record nests three deep; a text nested deeper than this is not a save, and is refused before
  // parsing, since walking it (writing or comparing it) recurses once per level.
  static constexpr int MaxNesting = 64;

  // Text that is not JSON fails as well, and so does text nested more than MaxNesting deep.
  static bool FromText(std::string_view text, SaveData& out, std::string* error);

  // "yyyy-MM-ddTHH:mm:ss", the fraction of the second without trailing zeros (none when zero), then
  // "Z" for UTC, the offset for local time and nothing for an unspecified kind.
  static std::string DateTimeText(engine::DateTime value);
};

}  // namespace game
