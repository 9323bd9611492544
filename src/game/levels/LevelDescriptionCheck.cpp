#include "game/levels/LevelDescriptionCheck.h"

#include <utility>

#include "game/levels/LevelToolDataJson.h"

namespace game {
namespace {

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

std::string Element(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// A lone number cannot be placed; empty or absent arrays mean "origin" and "unit scale".
bool CheckPair(const std::optional<std::vector<float>>& values, const std::string& path, const char* what,
               std::string* error) {
  if (!values || values->size() != 1) return true;
  return Fail(error, path + " holds 1 number; a " + what + " needs 2");
}

bool CheckTransform(const std::optional<TransformToolData>& data, const std::string& path, std::string* error) {
  if (!data) return true;
  return CheckPair(data->position, path + ".position", "position", error) &&
         CheckPair(data->scale, path + ".scale", "scale", error);
}

bool CheckPlacement(const HasTransformToolData& data, const std::string& path, std::string* error) {
  return CheckTransform(data.transformToolData, path + ".transformToolData", error);
}

bool CheckSaw(const AddOnSawData& saw, const std::string& path, std::string* error) {
  const std::string edgePath = path + ".edgePoint";
  const std::size_t count = saw.edgePoint ? saw.edgePoint->size() : 0;
  if (count < 2) {
    return Fail(error, edgePath + (saw.edgePoint ? " holds " + std::to_string(count) + (count == 1 ? " entry" : " entries")
                                                 : std::string(" is missing")) +
                           "; a saw needs 2, the start and the end of its cut");
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!CheckTransform((*saw.edgePoint)[i], Element(edgePath, i), error)) return false;
  }
  return CheckTransform(saw.saw, path + ".saw", error);
}

// Extras are parsed from their own text, the copy the board builder will use.
bool CheckAddOn(const AddOnPlateData& addOn, const std::string& path, std::string* error) {
  std::string reason;
  bool ok = true;
  switch (addOn.type) {
    case AddOnPlateType::Saw: {
      AddOnSawData saw;
      ok = LevelToolDataJson::Unpack(addOn, saw, &reason) && CheckSaw(saw, "jsonData", &reason);
      break;
    }
    case AddOnPlateType::Fan: {
      AddOnFanData fan;
      ok = LevelToolDataJson::Unpack(addOn, fan, &reason) &&
           CheckTransform(fan.fanTransformTool, "jsonData.fanTransformTool", &reason);
      break;
    }
    case AddOnPlateType::Bomb: {
      AddOnBombData bomb;
      ok = LevelToolDataJson::Unpack(addOn, bomb, &reason) &&
           CheckTransform(bomb.bombTransformTool, "jsonData.bombTransformTool", &reason);
      break;
    }
    default: break;  // unknown extras are skipped by the builder, so their text does not matter
  }
  return ok || Fail(error, path + "." + reason);
}

bool CheckPlate(const PlateToolData& plate, const std::string& path, std::string* error) {
  if (plate.layerIndex < 0 || plate.layerIndex >= LevelDescriptionCheck::kLayerCount) {
    return Fail(error, path + ".layerIndex is " + std::to_string(plate.layerIndex) + "; it must be 0 to " +
                           std::to_string(LevelDescriptionCheck::kLayerCount - 1));
  }
  if (!CheckPlacement(plate, path, error)) return false;
  if (!plate.addOn) return true;
  for (std::size_t i = 0; i < plate.addOn->size(); ++i) {
    if (!CheckAddOn((*plate.addOn)[i], Element(path + ".addOn", i), error)) return false;
  }
  return true;
}

bool CheckHole(const HoleToolData& hole, const std::string& path, std::string* error) {
  return CheckPlacement(hole, path, error) && CheckTransform(hole.keyTransformData, path + ".keyTransformData", error);
}

bool CheckPlacementOnly(const HasTransformToolData& data, const std::string& path, std::string* error) {
  return CheckPlacement(data, path, error);
}

template <class T, class CheckOne>
bool CheckList(const std::optional<std::vector<T>>& list, const char* name, bool required, CheckOne checkOne,
               std::string* error) {
  if (!list) return !required || Fail(error, std::string(name) + " is missing; every level description needs it");
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (!checkOne((*list)[i], Element(name, i), error)) return false;
  }
  return true;
}

template <class T>
bool CheckSingle(const std::optional<T>& record, const char* name, std::string* error) {
  return !record || CheckPlacement(*record, name, error);
}

}  // namespace

bool LevelDescriptionCheck::Check(const LevelToolData& data, std::string* error) {
  return CheckList(data.plateToolDatas, "plateToolDatas", true, CheckPlate, error) &&
         CheckList(data.nailToolDatas, "nailToolDatas", true, CheckPlacementOnly, error) &&
         CheckList(data.holeToolDatas, "holeToolDatas", true, CheckHole, error) &&
         CheckList(data.holeThroughtToolDatas, "holeThroughtToolDatas", false, CheckHole, error) &&
         CheckList(data.frozenIceToolDatas, "frozenIceToolDatas", false, CheckPlacementOnly, error) &&
         CheckSingle(data.tableToolData, "tableToolData", error) &&
         CheckSingle(data.lockedHoleToolData, "lockedHoleToolData", error) &&
         CheckSingle(data.cameraToolData, "cameraToolData", error);
}

}  // namespace game
