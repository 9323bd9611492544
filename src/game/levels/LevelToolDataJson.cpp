/*
 * Converts level records to JSON and back. Reading goes from ReadText, which parses under
 * LevelLimits, into the ReadValue overload for the root; that one calls Field for each key, and
 * Field calls ReadValue again one level deeper, with the path growing along the way for messages.
 * Writing mirrors this with the Write overloads and ends in Dump. A plate's extras carry their
 * record as JSON text inside jsonData, which Pack produces and Unpack parses. A key is spelled out
 * in both a reader and a writer, so a new field must be added to both.
 */
#include "game/levels/LevelToolDataJson.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>
#include <utility>

#include "game/common/JsonRead.h"
#include "game/levels/LevelLimits.h"

namespace game {
namespace {

using Json = LevelJson;

using jsonread::Element;
using jsonread::Fail;
using jsonread::ReadValue;

// The root has an empty path, which would leave a message without a subject.
std::string Name(const std::string& path) { return path.empty() ? "the level description" : path; }
std::string Child(const std::string& path, const char* key) { return jsonread::Child(path, key); }

// Goes through Name, so that a fault at the root still says what is wrong. The result is passed on
// as the caller's own failure.
bool WrongType(const Json& json, const std::string& path, const char* expected, std::string* error) {
  return jsonread::WrongType(json, Name(path), expected, error);
}

// A key that is missing or null both count as absent.
const Json* Find(const Json& object, const char* key) {
  // The pointer leads into the object itself and is good only as long as that object lives
  // unchanged.
  const auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

// Declared up front: the list and field templates below must see every overload.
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

// The number is not compared with the named types. One that is not known stays in the record, and
// the switches over the type send it to their default branch.
bool ReadValue(const Json& json, const std::string& path, AddOnPlateType& out, std::string* error) {
  int value = 0;
  if (!ReadValue(json, path, value, error)) return false;
  out = static_cast<AddOnPlateType>(value);
  return true;
}

// Each entry is created in place and then filled, so after a failure the list holds the entries
// read so far. That does no harm as long as the callers at the top read into a local record.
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
  // Reset first, so nothing from an earlier value remains when the key is absent: a plate without
  // "layerIndex" gets layer 0. A key that is present with the wrong type is still an error.
  out = T{};
  const Json* value = Find(object, key);
  return !value || ReadValue(*value, Child(path, key), out, error);
}

// Chosen over the template above for optional fields. It keeps an absent list apart from an empty
// one, a difference LevelDescriptionCheck needs to report a missing required list.
template <class T>
bool Field(const Json& object, const char* key, const std::string& path, std::optional<T>& out,
           std::string* error) {
  // Needed because a fresh LevelToolData starts with its lists present and empty; without the
  // reset a missing key would look like an empty list.
  out.reset();
  const Json* value = Find(object, key);
  if (!value) return true;
  out.emplace();
  return ReadValue(*value, Child(path, key), *out, error);
}

// Each record reader starts with this, directly or through ReadPlacement, because Field looks keys
// up and needs an object for it.
bool ExpectObject(const Json& json, const std::string& path, std::string* error) {
  return json.is_object() || WrongType(json, path, "an object", error);
}

// The chain stops at the first key that fails, so the message is about that key and later ones
// stay unread. The other record readers work the same way.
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

// Takes the shared base of the placed records, so it fills only their placement; the caller then
// adds the fields of its own type. It also checks for an object, which is why those callers do
// not.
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

// Only the keys named here are looked up, so unknown ones in a stored text are ignored and are
// lost when the level is written again.
bool ReadValue(const Json& json, const std::string& path, LevelToolData& out, std::string* error) {
  return ExpectObject(json, path, error) && Field(json, "plateToolDatas", path, out.plateToolDatas, error) &&
         Field(json, "nailToolDatas", path, out.nailToolDatas, error) &&
         Field(json, "holeToolDatas", path, out.holeToolDatas, error) &&
         Field(json, "holeThroughtToolDatas", path, out.holeThroughtToolDatas, error) &&
         Field(json, "frozenIceToolDatas", path, out.frozenIceToolDatas, error) &&
         Field(json, "tableToolData", path, out.tableToolData, error) &&
         Field(json, "lockedHoleToolData", path, out.lockedHoleToolData, error) &&
         Field(json, "cameraToolData", path, out.cameraToolData, error) &&
         Field(json, "timeLimit", path, out.timeLimit, error);
}

// The parameter's type makes the call pick the reader for the base record. If the readers below
// called ReadValue with their own record instead, they would call themselves without end.
bool ReadAddOnBase(const Json& json, const std::string& path, AddOnPlateData& out, std::string* error) {
  return ReadValue(json, path, out, error);
}

// The record parsed out of jsonData has "type" and "jsonData" keys too, which the base reader
// takes before the saw's own fields.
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

// Parses first and fails before touching `out`, so a caller's record survives bad text.
template <class T>
bool ReadText(std::string_view text, const std::string& path, T& out, std::string* error) {
  // The same limits hold for a whole level and for the text inside an extra's jsonData, since both
  // are parsed here.
  jsonread::ParseLimits limits;
  limits.maxBytes = LevelLimits::kMaxTextBytes;
  limits.maxDepth = LevelLimits::kMaxDepth;
  limits.maxArrayEntries = LevelLimits::kMaxArrayEntries;
  limits.maxObjectKeys = LevelLimits::kMaxObjectKeys;
  Json json;
  if (!jsonread::Parse(text, Name(path), path, limits, json, error)) return false;
  // Filled completely before it is moved out, because the readers leave half-filled records behind
  // when they fail.
  T value;
  if (!ReadValue(json, path, value, error)) return false;
  out = std::move(value);
  return true;
}

Json Write(const std::string& value) { return value; }
// Floats take the way through Number, because a plain conversion to double would bring extra
// digits into the text.
Json Write(float value) { return LevelToolDataJson::Number(value); }
Json Write(int value) { return value; }
Json Write(bool value) { return value; }
Json Write(AddOnPlateType value) { return static_cast<int>(value); }
// Declared before the list and optional templates, whose calls to Write have to see the overload
// for the record they hold.
Json Write(const TransformToolData& data);
Json Write(const ShapeToolData& data);
Json Write(const AddOnPlateData& data);
Json Write(const PlateToolData& data);
Json Write(const NailToolData& data);
Json Write(const HoleToolData& data);
Json Write(const FrozenIceData& data);
Json Write(const TableToolData& data);
Json Write(const CameraToolData& data);

// Starts from an explicit array, so an empty list is written as [] and not as null. The two read
// back differently: null means absent.
template <class T>
Json Write(const std::vector<T>& list) {
  Json json = Json::array();
  for (const T& item : list) json.push_back(Write(item));
  return json;
}

// An absent value is written as null, which Find treats like a missing key, so it comes back
// absent.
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

// Makes the object that the writers of placed records then extend with their own keys.
Json WritePlacement(const HasTransformToolData& data) {
  return Json{{"transformToolData", Write(data.transformToolData)}};
}

// These overloads add just the fields that belong to one kind of extra. They serve both the
// extra's own record and its copy in the plate's element, so the two cannot drift apart.
void WriteFields(Json& json, const AddOnSawData& data) {
  json["edgePoint"] = Write(data.edgePoint);
  json["saw"] = Write(data.saw);
}
void WriteFields(Json& json, const AddOnFanData& data) { json["fanTransformTool"] = Write(data.fanTransformTool); }
void WriteFields(Json& json, const AddOnBombData& data) { json["bombTransformTool"] = Write(data.bombTransformTool); }

// Used for the extra's record itself; the plate's element is built by Write for AddOnPlateData.
template <class T>
Json WriteAddOn(const T& data) {
  Json json{{"type", Write(data.type)}, {"jsonData", Write(data.jsonData)}};
  WriteFields(json, data);
  return json;
}

// Text that cannot be unpacked is no error here: the repeated fields are left out, and jsonData is
// still written as it is.
template <class T>
void WriteFieldsFromText(Json& json, const AddOnPlateData& data) {
  T record;
  if (LevelToolDataJson::Unpack(data, record, nullptr)) WriteFields(json, record);
}

// The plate's element repeats the extra's fields beside the authoritative text. They are taken from
// the parsed text so both copies agree; only known fields are copied, which keeps hostile text out.
Json Write(const AddOnPlateData& data) {
  Json json{{"type", Write(data.type)}, {"jsonData", Write(data.jsonData)}};
  // Unpacking parses the text again for each extra written. An extra of any other type gets its
  // type and text alone.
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
  // Runs through the optional and list templates down to the overload for AddOnPlateData, where
  // the repeated fields are added.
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

// Works on a copy, so the caller's record stays as it is. The type is set before writing, so the
// inner text and the outer element name the same one. jsonData is cleared because a record that
// was unpacked and packed again could otherwise carry older text inside the new one; the inner
// text therefore holds null for that key.
template <class T>
AddOnPlateData PackAs(T data, AddOnPlateType type) {
  data.type = type;
  data.jsonData.reset();
  return AddOnPlateData{type, Dump(WriteAddOn(data))};
}

// Does not compare addOn.type with T; the caller picks the record by type first. The path
// "jsonData" starts the messages about its fields, and LevelDescriptionCheck puts the extra's own
// path before it. On success the type and jsonData in out come from the inner text, not from
// addOn.
template <class T>
bool UnpackAs(const AddOnPlateData& addOn, T& out, std::string* error) {
  if (!addOn.jsonData) return Fail(error, "jsonData is missing; the extra's record is expected");
  return ReadText(*addOn.jsonData, "jsonData", out, error);
}

}  // namespace

// Goes through the shortest text of the float to get a double that prints just as short. Widening
// 0.1f directly would give about 0.10000000149, while reading "0.1" back as a double is written as
// 0.1 again.
LevelJson LevelToolDataJson::Number(float value) {
  // JSON has no form for NaN or infinity. The null written instead reads back as absent, so a
  // plain number becomes 0.
  if (!std::isfinite(value)) return nullptr;
  char text[32];
  const auto printed = std::to_chars(text, text + sizeof text, value);
  double wide = 0;
  std::from_chars(text, printed.ptr, wide);
  return wide;
}

LevelJson LevelToolDataJson::Write(const LevelToolData& data) {
  // The qualified name is needed because the class's own Write functions hide the ones in the
  // namespace.
  Json json{{"plateToolDatas", game::Write(data.plateToolDatas)},
              {"nailToolDatas", game::Write(data.nailToolDatas)},
              {"holeToolDatas", game::Write(data.holeToolDatas)},
              {"holeThroughtToolDatas", game::Write(data.holeThroughtToolDatas)},
              {"frozenIceToolDatas", game::Write(data.frozenIceToolDatas)},
              {"tableToolData", game::Write(data.tableToolData)},
              {"lockedHoleToolData", game::Write(data.lockedHoleToolData)},
              {"cameraToolData", game::Write(data.cameraToolData)}};
  // Only a timed level carries the key, so untimed descriptions are written as they always were.
  if (data.timeLimit) json["timeLimit"] = *data.timeLimit;
  return json;
}

LevelJson LevelToolDataJson::Write(const AddOnSawData& data) { return WriteAddOn(data); }
LevelJson LevelToolDataJson::Write(const AddOnFanData& data) { return WriteAddOn(data); }
LevelJson LevelToolDataJson::Write(const AddOnBombData& data) { return WriteAddOn(data); }
std::string LevelToolDataJson::ToText(const LevelToolData& data) { return Dump(Write(data)); }

namespace {

// For JSON that is already parsed, so the limits of ReadText play no part here. Like ReadText, it
// moves the record out only after all of it was read.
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

// Checks types and parse limits, not the rules for a playable level; LevelDescriptionIO::Decode
// runs LevelDescriptionCheck on the result. The empty path lets messages start at a key, such as
// "plateToolDatas[0]".
bool LevelToolDataJson::FromText(std::string_view text, LevelToolData& out, std::string* error) {
  return ReadText(text, "", out, error);
}

// The overload decides the type that is stored, whatever data.type says.
AddOnPlateData LevelToolDataJson::Pack(const AddOnSawData& data) { return PackAs(data, AddOnPlateType::Saw); }
AddOnPlateData LevelToolDataJson::Pack(const AddOnFanData& data) { return PackAs(data, AddOnPlateType::Fan); }
AddOnPlateData LevelToolDataJson::Pack(const AddOnBombData& data) { return PackAs(data, AddOnPlateType::Bomb); }

// Returns false when jsonData is absent, fails to parse or holds a wrong type, and out then keeps
// its former value.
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
