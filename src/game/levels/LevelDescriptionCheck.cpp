/*
 * Judges a parsed level description before a board is built from it, stopping at the first fault
 * and naming the value's path in the message. Check tests the required lists, then the counts and
 * the time limit, and only then the single records. CheckTable comes before the lists because it
 * fills the TableArea that their placements are measured against. CheckList then hands each record
 * to its own check, and nearly all of these end in CheckTransform, where the Use value decides how
 * much of a placement matters. The description is only read, and the area is the one piece of
 * state passed along.
 */
#include "game/levels/LevelDescriptionCheck.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "game/levels/LevelLimits.h"
#include "game/levels/LevelToolDataJson.h"

namespace game {
namespace {

using Limits = LevelLimits;

// The result is false in all cases, so a caller can report and leave in one return statement. A
// null error drops the text but not the refusal.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// Indexes in messages count from 0, so the fourth plate reads as "plateToolDatas[3]".
std::string Element(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// The shortest text that reads back as the same float.
std::string Text(float value) {
  // Values that are not finite get words of their own, since they do turn up in messages about bad
  // input.
  if (!std::isfinite(value)) return std::isnan(value) ? "not a number" : (value > 0 ? "infinite" : "-infinite");
  // The shortest form of a float takes far fewer than 32 characters, so the result's error code
  // need not be looked at. No terminating zero is written; printed.ptr marks the end.
  char text[32];
  const auto printed = std::to_chars(text, text + sizeof text, value);
  return std::string(text, printed.ptr);
}

// The area a placement must lie in: the table's rectangle around its centre, widened by the margin.
struct TableArea {
  // Until CheckTable changes it, the area is that of an unscaled table at the origin: 8 / 2 + 1 =
  // 5 to each side and 11 / 2 + 1 = 6.5 up and down.
  float x = 0, y = 0;
  float halfWidth = Limits::kTableWidth / 2 + Limits::kTableMargin;
  float halfHeight = Limits::kTableHeight / 2 + Limits::kTableMargin;
};

// A lone number cannot be placed; empty or absent arrays mean "origin" and "unit scale".
bool CheckPair(const std::optional<std::vector<float>>& values, const std::string& path, const char* what,
               std::string* error) {
  // Just a count of 1 is refused. Three or more numbers pass, and the readers below use the first
  // two.
  if (!values || values->size() != 1) return true;
  return Fail(error, path + " holds 1 number; a " + what + " needs 2");
}

// Looks at all entries, also those past the second that the placement does not use.
bool CheckFinite(const std::optional<std::vector<float>>& values, const std::string& path, std::string* error) {
  if (!values) return true;
  for (std::size_t i = 0; i < values->size(); ++i) {
    if (!std::isfinite((*values)[i])) return Fail(error, Element(path, i) + " is " + Text((*values)[i]) + "; a finite number is expected");
  }
  return true;
}

// Must hold before [0] or [1] is read from a position or a scale; both an absent array and an
// empty one give false.
bool HasPair(const std::optional<std::vector<float>>& values) { return values && values->size() >= 2; }

// The axis is 0 for x and 1 for y. A missing scale counts as 1, so callers can multiply without
// asking whether there is one.
float ScaleOf(const std::optional<TransformToolData>& data, std::size_t axis) {
  return data && HasPair(data->scale) ? (*data->scale)[axis] : 1.0f;
}

// Expects finite numbers: a NaN makes both comparisons below false, so CheckFinite has to run
// first.
bool CheckScale(const TransformToolData& data, const std::string& path, std::string* error) {
  if (!HasPair(data.scale)) return true;
  for (std::size_t i = 0; i < 2; ++i) {
    const float scale = (*data.scale)[i];
    if (scale <= 0 || scale > Limits::kMaxScale) {
      return Fail(error, Element(path + ".scale", i) + " is " + Text(scale) + "; a scale must be above 0 and at most " +
                             Text(Limits::kMaxScale));
    }
  }
  return true;
}

// A missing position is judged as the origin. The edges belong to the area: on the default table x
// = 5 passes, while x = 5.5 is refused with the range -5 to 5 for x and -6.5 to 6.5 for y.
bool CheckOnTable(const TransformToolData& data, const std::string& path, const TableArea& table, std::string* error) {
  const float x = HasPair(data.position) ? (*data.position)[0] : 0;
  const float y = HasPair(data.position) ? (*data.position)[1] : 0;
  if (std::fabs(x - table.x) <= table.halfWidth && std::fabs(y - table.y) <= table.halfHeight) return true;
  return Fail(error, path + ".position (" + Text(x) + ", " + Text(y) + ") is off the table: x must be " +
                         Text(table.x - table.halfWidth) + " to " + Text(table.x + table.halfWidth) + " and y " +
                         Text(table.y - table.halfHeight) + " to " + Text(table.y + table.halfHeight));
}

// What of a placement the builder uses: a nail only its position, a camera nothing at all.
enum class Use { Nothing, Position, Everything };

// Goes from the cheapest demand to the strictest and leaves as soon as the rest does not matter
// for this use. A null table means that the position is not compared with any area, as for the
// table itself.
bool CheckTransform(const std::optional<TransformToolData>& data, const std::string& path, const TableArea* table,
                    Use use, std::string* error) {
  // Absent, the object stands at the origin.
  if (!data) return !table || CheckOnTable(TransformToolData{}, path, *table, error);
  // The pair counts are checked for every use, so even a placement that is not used is refused
  // when its position or scale holds a lone number.
  if (!CheckPair(data->position, path + ".position", "position", error) ||
      !CheckPair(data->scale, path + ".scale", "scale", error)) {
    return false;
  }
  if (use == Use::Nothing) return true;
  // Finiteness comes before the area, so that a NaN or an infinity is reported by its own entry
  // and not as a position off the table.
  if (!CheckFinite(data->position, path + ".position", error)) return false;
  if (table && !CheckOnTable(*data, path, *table, error)) return false;
  // For a nail the values of rotation and scale are not looked at; only the count of its scale
  // was, above.
  if (use == Use::Position) return true;
  if (!std::isfinite(data->rotationZ)) {
    return Fail(error, path + ".rotationZ is " + Text(data->rotationZ) + "; a finite number is expected");
  }
  return CheckFinite(data->scale, path + ".scale", error) && CheckScale(*data, path, error);
}

// Adds the field's name to the path, so callers pass just the path of the record.
bool CheckPlacement(const HasTransformToolData& data, const std::string& path, const TableArea* table, Use use,
                    std::string* error) {
  return CheckTransform(data.transformToolData, path + ".transformToolData", table, use, error);
}

// A drawn size, on its own and times the object's scale, within what the outline and physics take.
bool CheckSize(const ShapeToolData& shape, const std::optional<TransformToolData>& placement, const std::string& path,
               const char* what, std::string* error) {
  // Reads the scale without judging it, so callers run CheckPlacement on the same record first.
  // Both the bare size and the product have to pass: size 15 with scale 2 gives 30, above the 20
  // allowed, while size 0.05 with scale 4 gives 0.2 and is accepted.
  const float sizes[] = {shape.sizeX, shape.sizeY};
  const char* names[] = {".sizeX", ".sizeY"};
  for (std::size_t axis = 0; axis < 2; ++axis) {
    const float size = sizes[axis];
    const std::string at = path + names[axis];
    if (!std::isfinite(size) || size <= 0) {
      return Fail(error, at + " is " + Text(size) + "; " + what + "'s size must be above 0");
    }
    const float scale = ScaleOf(placement, axis);
    const float scaled = size * scale;
    // Written as a negated range so that a product that is not a number would fail too.
    if (!(scaled >= Limits::kMinPlateSize && scaled <= Limits::kMaxPlateSize)) {
      // The scale is mentioned only when it changed the size. Otherwise the message would blame a
      // scale the description may not even contain.
      const std::string scaledText = scale == 1 ? "" : " and its scale " + Text(scale) + " makes it " + Text(scaled);
      return Fail(error, at + " is " + Text(size) + scaledText + "; " + what + " must measure " +
                             Text(Limits::kMinPlateSize) + " to " + Text(Limits::kMaxPlateSize));
    }
  }
  return true;
}

// An absent list counts as 0 entries, and the message tells it apart from one that is too short.
// Entries beyond the second are accepted but must meet the same rules as the first two.
bool CheckSaw(const AddOnSawData& saw, const std::string& path, const TableArea& table, std::string* error) {
  const std::string edgePath = path + ".edgePoint";
  const std::size_t count = saw.edgePoint ? saw.edgePoint->size() : 0;
  if (count < 2) {
    return Fail(error, edgePath + (saw.edgePoint ? " holds " + std::to_string(count) + (count == 1 ? " entry" : " entries")
                                                 : std::string(" is missing")) +
                           "; a saw needs 2, the start and the end of its cut");
  }
  for (std::size_t i = 0; i < count; ++i) {
    // Only the position of a cut's end is judged, so its rotation and scale may hold odd values.
    if (!CheckTransform((*saw.edgePoint)[i], Element(edgePath, i), &table, Use::Position, error)) return false;
  }
  return CheckTransform(saw.saw, path + ".saw", &table, Use::Everything, error);
}

// Extras are parsed from their own text, the copy the board builder will use.
bool CheckAddOn(const AddOnPlateData& addOn, const std::string& path, const TableArea& table, std::string* error) {
  // Messages from unpacking and from the checks both start at "jsonData". They are gathered here
  // and get the extra's own path at the end, as in "plateToolDatas[3].addOn[0].jsonData.edgePoint
  // is missing; ...".
  std::string reason;
  // Stays true for a type without a case below.
  bool ok = true;
  switch (addOn.type) {
    case AddOnPlateType::Saw: {
      AddOnSawData saw;
      // The order matters: the record is checked only after it was unpacked, since a failed Unpack
      // leaves it at its defaults.
      ok = LevelToolDataJson::Unpack(addOn, saw, &reason) && CheckSaw(saw, "jsonData", table, &reason);
      break;
    }
    case AddOnPlateType::Fan: {
      AddOnFanData fan;
      ok = LevelToolDataJson::Unpack(addOn, fan, &reason) &&
           CheckTransform(fan.fanTransformTool, "jsonData.fanTransformTool", &table, Use::Everything, &reason);
      break;
    }
    case AddOnPlateType::Bomb: {
      AddOnBombData bomb;
      ok = LevelToolDataJson::Unpack(addOn, bomb, &reason) &&
           CheckTransform(bomb.bombTransformTool, "jsonData.bombTransformTool", &table, Use::Everything, &reason);
      break;
    }
    default: break;  // unknown extras are skipped by the builder, so their text does not matter
  }
  return ok || Fail(error, path + "." + reason);
}

// The limit itself is allowed: 100 plates pass and 101 do not. An absent list passes, because
// whether a list must be there is decided by Required.
template <class T>
bool CheckCount(const std::optional<std::vector<T>>& list, const std::string& name, std::size_t most, const char* what,
                std::string* error) {
  if (!list || list->size() <= most) return true;
  return Fail(error, name + " holds " + std::to_string(list->size()) + " " + what + "; at most " + std::to_string(most) +
                         " are allowed");
}

bool CheckPlate(const PlateToolData& plate, const std::string& path, const TableArea& table, std::string* error) {
  if (plate.layerIndex < 0 || plate.layerIndex >= Limits::kLayerCount) {
    return Fail(error, path + ".layerIndex is " + std::to_string(plate.layerIndex) + "; it must be 0 to " +
                           std::to_string(Limits::kLayerCount - 1));
  }
  // The placement goes before the size because CheckSize multiplies by the scale that is checked
  // here.
  if (!CheckPlacement(plate, path, &table, Use::Everything, error)) return false;
  if (plate.shapeToolData &&
      !CheckSize(*plate.shapeToolData, plate.transformToolData, path + ".shapeToolData", "a plate", error)) {
    return false;
  }
  if (!plate.addOn) return true;
  // Counted before the loop, because each extra checked there may have its text parsed.
  if (!CheckCount(plate.addOn, path + ".addOn", Limits::kMaxAddOnsPerPlate, "extras", error)) return false;
  for (std::size_t i = 0; i < plate.addOn->size(); ++i) {
    if (!CheckAddOn((*plate.addOn)[i], Element(path + ".addOn", i), table, error)) return false;
  }
  return true;
}

bool CheckNail(const NailToolData& nail, const std::string& path, const TableArea& table, std::string* error) {
  return CheckPlacement(nail, path, &table, Use::Position, error);
}

// Serves both the plain holes and the through-holes.
bool CheckHole(const HoleToolData& hole, const std::string& path, const TableArea& table, std::string* error) {
  if (!CheckPlacement(hole, path, &table, Use::Everything, error)) return false;
  // The key is placed only for a locked hole.
  return CheckTransform(hole.keyTransformData, path + ".keyTransformData", hole.isLocked ? &table : nullptr,
                        hole.isLocked ? Use::Everything : Use::Nothing, error);
}

// Keeps the order of CheckPlate, placement first and then size, for the same reason. A block
// without a shape is accepted.
bool CheckIce(const FrozenIceData& ice, const std::string& path, const TableArea& table, std::string* error) {
  return CheckPlacement(ice, path, &table, Use::Everything, error) &&
         (!ice.shapeToolData ||
          CheckSize(*ice.shapeToolData, ice.transformToolData, path + ".shapeToolData", "a frozen-ice block", error));
}

// Names each record by list and index before passing it to checkOne, and stops at the first one
// refused. An absent list passes, which is how the optional lists may be left out.
template <class T, class CheckOne>
bool CheckList(const std::optional<std::vector<T>>& list, const char* name, const TableArea& table, CheckOne checkOne,
               std::string* error) {
  if (!list) return true;
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (!checkOne((*list)[i], Element(name, i), table, error)) return false;
  }
  return true;
}

// An empty list counts as present; the plates get a separate test for that in Check.
bool Required(bool present, const char* name, std::string* error) {
  return present || Fail(error, std::string(name) + " is missing; every level description needs it");
}

// The table's own placement, and from it the area every other placement must lie in.
bool CheckTable(const std::optional<TableToolData>& record, TableArea& area, std::string* error) {
  // Without a placement the area keeps its defaults, that is, the table stands unscaled at the
  // origin.
  if (!record || !record->transformToolData) return true;
  const TransformToolData& t = *record->transformToolData;
  const std::string path = "tableToolData.transformToolData";
  // No area is passed, since this placement is what defines it. Past this line the position is
  // finite and any scale lies above 0 and at most 10.
  if (!CheckTransform(t, path, nullptr, Use::Everything, error)) return false;
  if (HasPair(t.position)) {
    area.x = (*t.position)[0];
    area.y = (*t.position)[1];
  }
  // The area may already hold the refused position here, so it must not be used after a false
  // result.
  if (std::fabs(area.x) > Limits::kMaxTableOffset || std::fabs(area.y) > Limits::kMaxTableOffset) {
    return Fail(error, path + ".position (" + Text(area.x) + ", " + Text(area.y) + ") is too far out; the table must sit within " +
                           Text(Limits::kMaxTableOffset) + " of the origin on each axis");
  }
  // The margin is added after scaling and therefore stays 1 unit wide. A table scaled by 2 reaches
  // 4 * 2 + 1 = 9 to each side and 5.5 * 2 + 1 = 12 up and down.
  area.halfWidth = Limits::kTableWidth / 2 * ScaleOf(t, 0) + Limits::kTableMargin;
  area.halfHeight = Limits::kTableHeight / 2 * ScaleOf(t, 1) + Limits::kTableMargin;
  return true;
}

}  // namespace

bool LevelDescriptionCheck::Check(const LevelToolData& data, std::string* error) {
  // Goes first because the plate list is dereferenced further down without another test.
  if (!Required(data.plateToolDatas.has_value(), "plateToolDatas", error) ||
      !Required(data.nailToolDatas.has_value(), "nailToolDatas", error) ||
      !Required(data.holeToolDatas.has_value(), "holeToolDatas", error)) {
    return false;
  }
  // Counted before anything is looked at one by one, so a huge list costs nothing more.
  if (!CheckCount(data.plateToolDatas, "plateToolDatas", Limits::kMaxPlates, "plates", error) ||
      !CheckCount(data.nailToolDatas, "nailToolDatas", Limits::kMaxNails, "nails", error) ||
      !CheckCount(data.holeToolDatas, "holeToolDatas", Limits::kMaxHoles, "holes", error) ||
      !CheckCount(data.holeThroughtToolDatas, "holeThroughtToolDatas", Limits::kMaxHoles, "through-holes", error) ||
      !CheckCount(data.frozenIceToolDatas, "frozenIceToolDatas", Limits::kMaxFrozenIce, "frozen-ice blocks", error)) {
    return false;
  }
  // With nothing to clear, the level could never be won.
  if (data.plateToolDatas->empty()) return Fail(error, "plateToolDatas is empty; a level needs at least 1 plate");

  // Both ends are allowed, so 0 and 3600 pass while -1 and 3601 are refused. An absent limit is
  // not an error.
  if (data.timeLimit && (*data.timeLimit < 0 || *data.timeLimit > Limits::kMaxTimeLimitSeconds)) {
    return Fail(error, "timeLimit is " + std::to_string(*data.timeLimit) + "; a time limit is whole seconds from 0 (untimed) to " +
                           std::to_string(Limits::kMaxTimeLimitSeconds));
  }

  TableArea table;
  if (!CheckTable(data.tableToolData, table, error)) return false;
  // The chain stops at the first list with a fault, so the order here decides which of several
  // faults is reported.
  const bool listsOk = CheckList(data.plateToolDatas, "plateToolDatas", table, CheckPlate, error) &&
                       CheckList(data.nailToolDatas, "nailToolDatas", table, CheckNail, error) &&
                       CheckList(data.holeToolDatas, "holeToolDatas", table, CheckHole, error) &&
                       CheckList(data.holeThroughtToolDatas, "holeThroughtToolDatas", table, CheckHole, error) &&
                       CheckList(data.frozenIceToolDatas, "frozenIceToolDatas", table, CheckIce, error);
  if (!listsOk) return false;
  // The locked extra hole is moved only when its position is given; the camera is kept for reference.
  if (data.lockedHoleToolData) {
    const auto& t = data.lockedHoleToolData->transformToolData;
    // When it is not used, the placement gets no area and Use::Nothing, which leaves just the test
    // for lone numbers.
    const bool used = t && t->IsAvailable();
    if (!CheckTransform(t, "lockedHoleToolData.transformToolData", used ? &table : nullptr,
                        used ? Use::Everything : Use::Nothing, error)) {
      return false;
    }
  }
  return !data.cameraToolData ||
         CheckTransform(data.cameraToolData->transformToolData, "cameraToolData.transformToolData", nullptr, Use::Nothing,
                        error);
}

}  // namespace game
