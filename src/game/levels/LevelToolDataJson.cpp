#include "game/levels/LevelToolDataJson.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>
#include <utility>

#include "game/levels/LevelLimits.h"

namespace game {
namespace {

using Json = LevelJson;

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

std::string Name(const std::string& path) { return path.empty() ? "the level description" : path; }
std::string Child(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
std::string Element(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

std::string WithArticle(const Json& json) {
  const std::string type = json.type_name();
  if (json.is_null()) return type;
  const bool vowel = !type.empty() && std::string_view("aeiou").find(type[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + type;
}

bool WrongType(const Json& json, const std::string& path, const char* expected, std::string* error) {
  return Fail(error, Name(path) + " is " + WithArticle(json) + "; " + expected + " is expected");
}

// A key that is missing or null both count as absent.
const Json* Find(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

// Declared up front: the list and field templates below must see every overload.
bool ReadValue(const Json& json, const std::string& path, float& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, int& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, bool& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, std::string& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, AddOnPlateType& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, TransformToolData& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, ColorToolData& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, ShapeToolData& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, AddOnPlateData& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, PlateToolData& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, NailToolData& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, HoleToolData& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, FrozenIceData& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, TableToolData& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, CameraToolData& out, std::string* error);

bool ReadValue(const Json& json, const std::string& path, float& out, std::string* error) {
  if (!json.is_number()) return WrongType(json, path, "a number", error);
  const double wide = json.get<double>();
  // The double holds the stored decimal exactly enough to print it back; reading that decimal as a float
  // avoids rounding twice, which would land one ulp off for a few values.
  char text[64];
  const auto printed = std::to_chars(text, text + sizeof text, wide);
  float value = 0;
  const auto parsed = std::from_chars(text, printed.ptr, value);
  if (parsed.ec == std::errc::result_out_of_range && std::fabs(wide) < 1) {
    value = static_cast<float>(wide);
  } else if (parsed.ec != std::errc()) {
    return Fail(error, path + " is " + std::string(text, printed.ptr) + ", out of range for a float");
  }
  out = value;
  return true;
}

bool ReadValue(const Json& json, const std::string& path, int& out, std::string* error) {
  if (json.is_number_integer()) {
    if (json.is_number_unsigned() ? json.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)
                                  : json.get<std::int64_t>() < INT_MIN || json.get<std::int64_t>() > INT_MAX) {
      return Fail(error, path + " is " + json.dump() + ", out of range for a whole number");
    }
    out = static_cast<int>(json.get<std::int64_t>());
    return true;
  }
  if (json.is_number_float()) {
    const double value = json.get<double>();
    if (value != std::trunc(value) || value < INT_MIN || value > INT_MAX) {
      return Fail(error, path + " is " + json.dump() + "; a whole number is expected");
    }
    out = static_cast<int>(value);
    return true;
  }
  return WrongType(json, path, "a whole number", error);
}

bool ReadValue(const Json& json, const std::string& path, bool& out, std::string* error) {
  if (!json.is_boolean()) return WrongType(json, path, "true or false", error);
  out = json.get<bool>();
  return true;
}

bool ReadValue(const Json& json, const std::string& path, std::string& out, std::string* error) {
  if (!json.is_string()) return WrongType(json, path, "a string", error);
  out = json.get<std::string>();
  return true;
}

bool ReadValue(const Json& json, const std::string& path, AddOnPlateType& out, std::string* error) {
  int value = 0;
  if (!ReadValue(json, path, value, error)) return false;
  out = static_cast<AddOnPlateType>(value);
  return true;
}

template <class T>
bool ReadValue(const Json& json, const std::string& path, std::vector<T>& out, std::string* error) {
  if (!json.is_array()) return WrongType(json, path, "an array", error);
  out.clear();
  for (std::size_t i = 0; i < json.size(); ++i) {
    if (!ReadValue(json[i], Element(path, i), out.emplace_back(), error)) return false;
  }
  return true;
}

// Numbers, flags and value records fall back to their zero value when the key is absent.
template <class T>
bool Field(const Json& object, const char* key, const std::string& path, T& out, std::string* error) {
  out = T{};
  const Json* value = Find(object, key);
  return !value || ReadValue(*value, Child(path, key), out, error);
}

template <class T>
bool Field(const Json& object, const char* key, const std::string& path, std::optional<T>& out,
           std::string* error) {
  out.reset();
  const Json* value = Find(object, key);
  if (!value) return true;
  out.emplace();
  return ReadValue(*value, Child(path, key), *out, error);
}

bool ExpectObject(const Json& json, const std::string& path, std::string* error) {
  return json.is_object() || WrongType(json, path, "an object", error);
}

bool ReadValue(const Json& json, const std::string& path, TransformToolData& out, std::string* error) {
  return ExpectObject(json, path, error) && Field(json, "position", path, out.position, error) &&
         Field(json, "rotationZ", path, out.rotationZ, error) && Field(json, "scale", path, out.scale, error);
}

bool ReadValue(const Json& json, const std::string& path, ColorToolData& out, std::string* error) {
  return ExpectObject(json, path, error) && Field(json, "r", path, out.r, error) &&
         Field(json, "g", path, out.g, error) && Field(json, "b", path, out.b, error);
}

bool ReadValue(const Json& json, const std::string& path, ShapeToolData& out, std::string* error) {
  return ExpectObject(json, path, error) && Field(json, "sizeX", path, out.sizeX, error) &&
         Field(json, "sizeY", path, out.sizeY, error) && Field(json, "textureName", path, out.textureName, error) &&
         Field(json, "color", path, out.color, error);
}

bool ReadPlacement(const Json& json, const std::string& path, HasTransformToolData& out, std::string* error) {
  return ExpectObject(json, path, error) && Field(json, "transformToolData", path, out.transformToolData, error);
}

// Only the type and the authoritative text are read; whatever else the element carries is ignored.
bool ReadValue(const Json& json, const std::string& path, AddOnPlateData& out, std::string* error) {
  return ExpectObject(json, path, error) && Field(json, "type", path, out.type, error) &&
         Field(json, "jsonData", path, out.jsonData, error);
}

bool ReadValue(const Json& json, const std::string& path, PlateToolData& out, std::string* error) {
  return ReadPlacement(json, path, out, error) && Field(json, "shapeToolData", path, out.shapeToolData, error) &&
         Field(json, "layerIndex", path, out.layerIndex, error) && Field(json, "addOn", path, out.addOn, error);
}

bool ReadValue(const Json& json, const std::string& path, NailToolData& out, std::string* error) {
  return ReadPlacement(json, path, out, error) && Field(json, "isUnremoveable", path, out.isUnremoveable, error);
}

bool ReadValue(const Json& json, const std::string& path, HoleToolData& out, std::string* error) {
  return ReadPlacement(json, path, out, error) &&
         Field(json, "keyTransformData", path, out.keyTransformData, error) &&
         Field(json, "isLocked", path, out.isLocked, error);
}

bool ReadValue(const Json& json, const std::string& path, FrozenIceData& out, std::string* error) {
  return ReadPlacement(json, path, out, error) && Field(json, "shapeToolData", path, out.shapeToolData, error);
}

bool ReadValue(const Json& json, const std::string& path, TableToolData& out, std::string* error) {
  return ReadPlacement(json, path, out, error);
}

bool ReadValue(const Json& json, const std::string& path, CameraToolData& out, std::string* error) {
  return ReadPlacement(json, path, out, error) && Field(json, "cameraSize", path, out.cameraSize, error);
}

bool ReadValue(const Json& json, const std::string& path, LevelToolData& out, std::string* error) {
  return ExpectObject(json, path, error) && Field(json, "plateToolDatas", path, out.plateToolDatas, error) &&
         Field(json, "nailToolDatas", path, out.nailToolDatas, error) &&
         Field(json, "holeToolDatas", path, out.holeToolDatas, error) &&
         Field(json, "holeThroughtToolDatas", path, out.holeThroughtToolDatas, error) &&
         Field(json, "frozenIceToolDatas", path, out.frozenIceToolDatas, error) &&
         Field(json, "tableToolData", path, out.tableToolData, error) &&
         Field(json, "lockedHoleToolData", path, out.lockedHoleToolData, error) &&
         Field(json, "cameraToolData", path, out.cameraToolData, error);
}

bool ReadAddOnBase(const Json& json, const std::string& path, AddOnPlateData& out, std::string* error) {
  return ReadValue(json, path, out, error);
}

bool ReadValue(const Json& json, const std::string& path, AddOnSawData& out, std::string* error) {
  return ReadAddOnBase(json, path, out, error) && Field(json, "edgePoint", path, out.edgePoint, error) &&
         Field(json, "saw", path, out.saw, error);
}

bool ReadValue(const Json& json, const std::string& path, AddOnFanData& out, std::string* error) {
  return ReadAddOnBase(json, path, out, error) && Field(json, "fanTransformTool", path, out.fanTransformTool, error);
}

bool ReadValue(const Json& json, const std::string& path, AddOnBombData& out, std::string* error) {
  return ReadAddOnBase(json, path, out, error) &&
         Field(json, "bombTransformTool", path, out.bombTransformTool, error);
}

struct LimitExceeded {
  std::string message;
};

// Follows the parser through the text and stops it, by throwing LimitExceeded, at the first container
// that nests too deep or grows too long, so a hostile text costs neither stack nor memory.
class ParseGuard {
 public:
  explicit ParseGuard(std::string root) : root_(std::move(root)) {}

  bool operator()(int, Json::parse_event_t event, Json&) {
    using Event = Json::parse_event_t;
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        Enter();
        if (open_.size() >= static_cast<std::size_t>(LevelLimits::kMaxDepth)) {
          Stop(" nests deeper than " + std::to_string(LevelLimits::kMaxDepth) + " levels", true);
        }
        open_.push_back({event == Event::array_start, 0, {}});
        break;
      case Event::key:
        if (!open_.empty()) {
          Frame& object = open_.back();
          if (++object.entries > LevelLimits::kMaxObjectKeys) {
            Stop(" has more than " + std::to_string(LevelLimits::kMaxObjectKeys) + " keys", false);
          }
        }
        break;
      case Event::value:
        Enter();
        break;
      case Event::object_end:
      case Event::array_end:
        if (!open_.empty()) open_.pop_back();
        break;
    }
    return true;
  }

  // The key event carries the key as its value; it is kept for the path.
  void Key(std::string key) {
    if (!open_.empty()) open_.back().key = std::move(key);
  }

 private:
  struct Frame {
    bool array;
    std::size_t entries;
    std::string key;
  };

  // A value begins: in an array it is the next entry.
  void Enter() {
    if (open_.empty() || !open_.back().array) return;
    if (++open_.back().entries > LevelLimits::kMaxArrayEntries) {
      Stop(" has more than " + std::to_string(LevelLimits::kMaxArrayEntries) + " entries", false);
    }
  }

  // Names the container being opened (withOpening) or the innermost open one.
  [[noreturn]] void Stop(const std::string& what, bool withOpening) const {
    std::string path = root_;
    const std::size_t frames = withOpening ? open_.size() : open_.size() - 1;
    for (std::size_t i = 0; i < frames; ++i) {
      const Frame& frame = open_[i];
      path = frame.array ? Element(path, frame.entries - 1) : Child(path, frame.key.c_str());
    }
    throw LimitExceeded{Name(path) + what};
  }

  std::string root_;
  std::vector<Frame> open_;
};

// Parses first and fails before touching `out`, so a caller's record survives bad text.
template <class T>
bool ReadText(std::string_view text, const std::string& path, T& out, std::string* error) {
  if (text.size() > LevelLimits::kMaxTextBytes) {
    return Fail(error, Name(path) + " is " + std::to_string(text.size()) + " bytes of text; at most " +
                           std::to_string(LevelLimits::kMaxTextBytes) + " are allowed");
  }
  Json json;
  ParseGuard guard(path);
  try {
    json = Json::parse(text, [&guard](int depth, Json::parse_event_t event, Json& parsed) {
      if (event == Json::parse_event_t::key && parsed.is_string()) guard.Key(parsed.get<std::string>());
      return guard(depth, event, parsed);
    });
  } catch (const LimitExceeded& e) {
    return Fail(error, e.message);
  } catch (const Json::exception& e) {
    // The library's message says where the text goes wrong; its bracketed id means nothing to a reader.
    const std::string_view message = e.what();
    const std::size_t tagEnd = message.find("] ");
    return Fail(error, Name(path) + " is not valid JSON: " +
                           std::string(tagEnd == std::string_view::npos ? message : message.substr(tagEnd + 2)));
  }
  T value;
  if (!ReadValue(json, path, value, error)) return false;
  out = std::move(value);
  return true;
}

Json Write(const std::string& value) { return value; }
Json Write(float value) { return LevelToolDataJson::Number(value); }
Json Write(int value) { return value; }
Json Write(bool value) { return value; }
Json Write(AddOnPlateType value) { return static_cast<int>(value); }
Json Write(const TransformToolData& data);
Json Write(const ShapeToolData& data);
Json Write(const AddOnPlateData& data);
Json Write(const PlateToolData& data);
Json Write(const NailToolData& data);
Json Write(const HoleToolData& data);
Json Write(const FrozenIceData& data);
Json Write(const TableToolData& data);
Json Write(const CameraToolData& data);

template <class T>
Json Write(const std::vector<T>& list) {
  Json json = Json::array();
  for (const T& item : list) json.push_back(Write(item));
  return json;
}

template <class T>
Json Write(const std::optional<T>& value) {
  return value ? Write(*value) : Json(nullptr);
}

Json Write(const ColorToolData& data) {
  return Json{{"r", Write(data.r)}, {"g", Write(data.g)}, {"b", Write(data.b)}};
}

Json Write(const TransformToolData& data) {
  return Json{{"position", Write(data.position)}, {"rotationZ", Write(data.rotationZ)}, {"scale", Write(data.scale)}};
}

Json Write(const ShapeToolData& data) {
  return Json{{"sizeX", Write(data.sizeX)},
              {"sizeY", Write(data.sizeY)},
              {"textureName", Write(data.textureName)},
              {"color", Write(data.color)}};
}

Json WritePlacement(const HasTransformToolData& data) {
  return Json{{"transformToolData", Write(data.transformToolData)}};
}

void WriteFields(Json& json, const AddOnSawData& data) {
  json["edgePoint"] = Write(data.edgePoint);
  json["saw"] = Write(data.saw);
}
void WriteFields(Json& json, const AddOnFanData& data) { json["fanTransformTool"] = Write(data.fanTransformTool); }
void WriteFields(Json& json, const AddOnBombData& data) { json["bombTransformTool"] = Write(data.bombTransformTool); }

template <class T>
Json WriteAddOn(const T& data) {
  Json json{{"type", Write(data.type)}, {"jsonData", Write(data.jsonData)}};
  WriteFields(json, data);
  return json;
}

template <class T>
void WriteFieldsFromText(Json& json, const AddOnPlateData& data) {
  T record;
  if (LevelToolDataJson::Unpack(data, record, nullptr)) WriteFields(json, record);
}

// The plate's element repeats the extra's fields beside the authoritative text. They are taken from
// the parsed text so both copies agree; only known fields are copied, which keeps hostile text out.
Json Write(const AddOnPlateData& data) {
  Json json{{"type", Write(data.type)}, {"jsonData", Write(data.jsonData)}};
  switch (data.type) {
    case AddOnPlateType::Saw: WriteFieldsFromText<AddOnSawData>(json, data); break;
    case AddOnPlateType::Fan: WriteFieldsFromText<AddOnFanData>(json, data); break;
    case AddOnPlateType::Bomb: WriteFieldsFromText<AddOnBombData>(json, data); break;
    default: break;
  }
  return json;
}

Json Write(const PlateToolData& data) {
  Json json = WritePlacement(data);
  json["shapeToolData"] = Write(data.shapeToolData);
  json["layerIndex"] = Write(data.layerIndex);
  json["addOn"] = Write(data.addOn);
  return json;
}

Json Write(const NailToolData& data) {
  Json json = WritePlacement(data);
  json["isUnremoveable"] = Write(data.isUnremoveable);
  return json;
}

Json Write(const HoleToolData& data) {
  Json json = WritePlacement(data);
  json["keyTransformData"] = Write(data.keyTransformData);
  json["isLocked"] = Write(data.isLocked);
  return json;
}

Json Write(const FrozenIceData& data) {
  Json json = WritePlacement(data);
  json["shapeToolData"] = Write(data.shapeToolData);
  return json;
}

Json Write(const TableToolData& data) { return WritePlacement(data); }

Json Write(const CameraToolData& data) {
  Json json = WritePlacement(data);
  json["cameraSize"] = Write(data.cameraSize);
  return json;
}

// Bad UTF-8 in a string becomes U+FFFD instead of an exception.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

template <class T>
AddOnPlateData PackAs(T data, AddOnPlateType type) {
  data.type = type;
  data.jsonData.reset();
  return AddOnPlateData{type, Dump(WriteAddOn(data))};
}

template <class T>
bool UnpackAs(const AddOnPlateData& addOn, T& out, std::string* error) {
  if (!addOn.jsonData) return Fail(error, "jsonData is missing; the extra's record is expected");
  return ReadText(*addOn.jsonData, "jsonData", out, error);
}

}  // namespace

LevelJson LevelToolDataJson::Number(float value) {
  if (!std::isfinite(value)) return nullptr;
  char text[32];
  const auto printed = std::to_chars(text, text + sizeof text, value);
  double wide = 0;
  std::from_chars(text, printed.ptr, wide);
  return wide;
}

LevelJson LevelToolDataJson::Write(const LevelToolData& data) {
  return Json{{"plateToolDatas", game::Write(data.plateToolDatas)},
              {"nailToolDatas", game::Write(data.nailToolDatas)},
              {"holeToolDatas", game::Write(data.holeToolDatas)},
              {"holeThroughtToolDatas", game::Write(data.holeThroughtToolDatas)},
              {"frozenIceToolDatas", game::Write(data.frozenIceToolDatas)},
              {"tableToolData", game::Write(data.tableToolData)},
              {"lockedHoleToolData", game::Write(data.lockedHoleToolData)},
              {"cameraToolData", game::Write(data.cameraToolData)}};
}

LevelJson LevelToolDataJson::Write(const AddOnSawData& data) { return WriteAddOn(data); }
LevelJson LevelToolDataJson::Write(const AddOnFanData& data) { return WriteAddOn(data); }
LevelJson LevelToolDataJson::Write(const AddOnBombData& data) { return WriteAddOn(data); }
std::string LevelToolDataJson::ToText(const LevelToolData& data) { return Dump(Write(data)); }

namespace {

template <class T>
bool ReadWhole(const Json& json, T& out, std::string* error) {
  T value;
  if (!ReadValue(json, "", value, error)) return false;
  out = std::move(value);
  return true;
}

}  // namespace

bool LevelToolDataJson::Read(const LevelJson& json, LevelToolData& out, std::string* error) {
  return ReadWhole(json, out, error);
}
bool LevelToolDataJson::Read(const LevelJson& json, AddOnSawData& out, std::string* error) {
  return ReadWhole(json, out, error);
}
bool LevelToolDataJson::Read(const LevelJson& json, AddOnFanData& out, std::string* error) {
  return ReadWhole(json, out, error);
}
bool LevelToolDataJson::Read(const LevelJson& json, AddOnBombData& out, std::string* error) {
  return ReadWhole(json, out, error);
}

bool LevelToolDataJson::FromText(std::string_view text, LevelToolData& out, std::string* error) {
  return ReadText(text, "", out, error);
}

AddOnPlateData LevelToolDataJson::Pack(const AddOnSawData& data) { return PackAs(data, AddOnPlateType::Saw); }
AddOnPlateData LevelToolDataJson::Pack(const AddOnFanData& data) { return PackAs(data, AddOnPlateType::Fan); }
AddOnPlateData LevelToolDataJson::Pack(const AddOnBombData& data) { return PackAs(data, AddOnPlateType::Bomb); }

bool LevelToolDataJson::Unpack(const AddOnPlateData& addOn, AddOnSawData& out, std::string* error) {
  return UnpackAs(addOn, out, error);
}
bool LevelToolDataJson::Unpack(const AddOnPlateData& addOn, AddOnFanData& out, std::string* error) {
  return UnpackAs(addOn, out, error);
}
bool LevelToolDataJson::Unpack(const AddOnPlateData& addOn, AddOnBombData& out, std::string* error) {
  return UnpackAs(addOn, out, error);
}

}  // namespace game
