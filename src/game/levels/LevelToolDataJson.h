#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "game/levels/AddOnBombData.h"
#include "game/levels/AddOnFanData.h"
#include "game/levels/AddOnSawData.h"
#include "game/levels/LevelToolData.h"

namespace game {

// Keeps keys in field order, so a stored description reads the way the records are declared.
using LevelJson = nlohmann::ordered_json;

// The JSON form of level descriptions. Keys are the field names; absent records, lists and strings are
// null. Reading fills every field afresh: a missing or null key gives null for records, lists and
// strings and 0 or false for numbers and flags, unknown keys are ignored, and a value of the wrong JSON
// type fails with a message that starts with the path of the value, leaving `out` as it was. Nothing
// here throws.
class LevelToolDataJson {
 public:
  static LevelJson Write(const LevelToolData& data);
  static LevelJson Write(const AddOnSawData& data);
  static LevelJson Write(const AddOnFanData& data);
  static LevelJson Write(const AddOnBombData& data);
  static std::string ToText(const LevelToolData& data);

  static bool Read(const LevelJson& json, LevelToolData& out, std::string* error);
  static bool Read(const LevelJson& json, AddOnSawData& out, std::string* error);
  static bool Read(const LevelJson& json, AddOnFanData& out, std::string* error);
  static bool Read(const LevelJson& json, AddOnBombData& out, std::string* error);
  static bool FromText(std::string_view text, LevelToolData& out, std::string* error);

  // An extra as a plate stores it: the record is serialised on its own with `jsonData` null and that
  // text becomes `jsonData`. The type is stamped from the record's kind.
  static AddOnPlateData Pack(const AddOnSawData& data);
  static AddOnPlateData Pack(const AddOnFanData& data);
  static AddOnPlateData Pack(const AddOnBombData& data);
  // Parses `jsonData` again as the record; a missing or unparsable `jsonData` fails. Messages start
  // with "jsonData".
  static bool Unpack(const AddOnPlateData& addOn, AddOnSawData& out, std::string* error);
  static bool Unpack(const AddOnPlateData& addOn, AddOnFanData& out, std::string* error);
  static bool Unpack(const AddOnPlateData& addOn, AddOnBombData& out, std::string* error);

  // The shortest decimal that reads back as the same float, stored as a JSON number; null when the
  // float is not finite, since JSON has no such numbers.
  static LevelJson Number(float value);
};

}  // namespace game
